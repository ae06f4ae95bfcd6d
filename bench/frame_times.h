#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Times one piece of each iteration, for a benchmark with UseManualTime. A mean hides the stutters that a player
// notices, so it also reports the median and the 99th percentile.
class FrameTimes {
public:
    explicit FrameTimes(benchmark::State& state) : state_(state) {}

    void Measure(auto work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
        state_.SetIterationTime(time.count());
        milliseconds_.push_back(time.count() * 1000);
    }

    int Count() const { return static_cast<int>(milliseconds_.size()); }

    void Report() {
        std::ranges::sort(milliseconds_);
        state_.counters["median_ms"] = milliseconds_[milliseconds_.size() / 2];
        state_.counters["p99_ms"] = milliseconds_[milliseconds_.size() * 99 / 100];
    }

private:
    benchmark::State& state_;
    std::vector<double> milliseconds_;
};
