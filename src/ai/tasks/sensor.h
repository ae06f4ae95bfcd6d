// How tasks learn about the world: sensors measure it, and evaluators say when a measurement is worth a new decision.
#pragma once

#include <optional>

class AISensor {
public:
    virtual ~AISensor() = default;

    // Whether the readings are valid. Only the first call after Expire takes them anew.
    bool Refresh() {
        if (!valid_) valid_ = Update();
        return *valid_;
    }

    // The readings stay as they are until the next Refresh.
    void Expire() { valid_.reset(); }

private:
    virtual bool Update() = 0;

    std::optional<bool> valid_;
};

// A task's condition. This plain one remembers nothing: it fails with its sensor, and otherwise always has news.
class AIEvaluator {
public:
    explicit AIEvaluator(AISensor& sensor) : sensor_(sensor) {}
    virtual ~AIEvaluator() = default;

    bool IsUsable() { return sensor_.Refresh() || Holds(); }

    // Whether the tasks that depend on the sensor must be rated again. A true answer is followed by TakeNews.
    virtual bool HasNews() { return true; }
    virtual void TakeNews() {}

private:
    // Whether invalid readings will do after all. It may repair them.
    virtual bool Holds() { return false; }

    AISensor& sensor_;
};
