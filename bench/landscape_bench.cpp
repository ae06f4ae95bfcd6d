// A low flight over hilly terrain at 320 × 240, at each detail level. `median_ms` is the median time of one frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "frame_times.h"
#include "imaging/colour/color_tables.h"
#include "landscape/detail_levels.h"
#include "landscape/renderer.h"
#include "platform/display/memory_screen.h"
#include "scene/camera.h"
#include "support/terrain.h"

namespace {

constexpr int kTiles = 24;  // enough for no ray of the flight to leave the grid
constexpr int kFramesPerLap = 600;
constexpr float kLapRadius = 2500;
constexpr float kFlyingHeight = 150;

// Smooth noise between 0 and 1, with one bump to the unit.
double Noise(double x, double y) {
    const auto corner = [&](unsigned right, unsigned down) {
        unsigned hash =
            (static_cast<unsigned>(x) + right) * 0x9E3779B1u ^ (static_cast<unsigned>(y) + down) * 0x85EBCA77u;
        hash = (hash ^ hash >> 15) * 0xC2B2AE3Du;
        return (hash >> 16) / 65535.0;
    };
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    const double across = ease(x - std::floor(x));
    return std::lerp(std::lerp(corner(0, 0), corner(1, 0), across), std::lerp(corner(0, 1), corner(1, 1), across),
                     ease(y - std::floor(y)));
}

// In steps of 4 world units.
double Hills(int column, int row) {
    return 170 * Noise(column / 190.0, row / 190.0) + 65 * Noise(column / 53.0, row / 53.0) +
           14 * Noise(column / 11.0, row / 11.0);
}

Voxel LitHills(int column, int row) {
    const double altitude = Hills(column, row);
    const double light = 130 + 45 * (altitude - Hills(column + 1, row + 1));
    return {std::clamp(static_cast<int>(light), 16, 255), static_cast<int>(altitude)};
}

Ref<PLandscape> MakeHills() {
    Ref<PLandscape> landscape = MakeLandscape(kTiles, nullptr);
    for (int row = 0; row < kTiles; ++row) {
        for (int column = 0; column < kTiles; ++column) {
            Ref<PTile>& tile = landscape->map.At(column, row).tile;
            tile =
                MakeColouredTile([=](int x, int z) { return LitHills(column * kTileCells + x, row * kTileCells + z); });
            tile->SetAltShift(1);
        }
    }
    landscape->sky = MakePicture(1920, 200, [](int, int y) { return 255 - y / 4; });
    return landscape;
}

void Fly(PCamera& camera, const PLandscape& landscape, int frame) {
    const double turns = static_cast<double>(frame) / kFramesPerLap;
    const auto x = static_cast<float>(-kLapRadius * std::cos(turns * 2 * std::numbers::pi));
    const auto z = static_cast<float>(kLapRadius * std::sin(turns * 2 * std::numbers::pi));
    camera.Position() = {x, landscape.AltitudeAt(x, z) + kFlyingHeight, z};
    camera.SetAngleY(ToBinAngle(turns * kFullTurn));
}

void FlyOver(benchmark::State& state) {
    static const Ref<PLandscape> landscape = MakeHills();
    static const Ref<PColorLut> average = MakeMixTable([](int first, int second) { return (first + second) / 2; });
    AverageCC = average.Get();
    MemoryScreen screen{320, 240};
    PCamera camera{1, 6400, 0};
    PLandscapeRenderer renderer{camera, landscape.Get(), screen};
    ApplyDetailLevel(renderer, static_cast<int>(state.range(0)), false);

    FrameTimes times{state};
    for ([[maybe_unused]] auto iteration : state) {
        Fly(camera, *landscape, times.Count());
        times.Measure([&] { renderer.DrawFrame(); });
    }
    times.Report();
    AverageCC = nullptr;
}

BENCHMARK(FlyOver)
    ->ArgName("detail")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(3 * kFramesPerLap)
    ->Unit(benchmark::kMillisecond);

}  // namespace
