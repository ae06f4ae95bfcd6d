// What a computer pilot knows of itself, the opponent and the arena. Readings are those of a sensor's last update,
// which only a task with its evaluator as a condition brings about. Stores are cut to whole numbers.
#pragma once

#include <cstdint>
#include <optional>

#include "ai/tasks/sensor.h"
#include "core/maths/vec3.h"

class AIPersonality;

// Shields are compared unsigned, so one that has been shot below zero counts as more than any other.
constexpr bool IsShieldBelow(int shield, int other) {
    return static_cast<std::uint32_t>(shield) < static_cast<std::uint32_t>(other);
}

class PilotSensor : public AISensor {
public:
    explicit PilotSensor(AIPersonality& pilot) : pilot_(pilot) {}

protected:
    AIPersonality& pilot_;
};

// Its readings are invalid while the opponent jams the radar and is out of sight.
class OpponentSensor final : public PilotSensor {
public:
    using PilotSensor::PilotSensor;

    bool IsHidden() const { return radarJam && !seen; }

    Vec3 position;          // while it is hidden, where it was last known to be
    double distanceSq = 0;  // horizontal, and true even while it is hidden
    bool seen = false;
    bool near = false;
    bool far = false;
    bool alive = true;

    int shield = 0;
    bool shieldDropped = false;
    std::uint8_t missCount = 0;  // updates without a drop; it wraps, and the firing behaviours clear it
    double powerRatio = 0;       // how many times over its ammunition could destroy this ship

    bool superShield = false;
    bool tripleDamage = false;
    bool radarJam = false;

private:
    bool Update() override;
};

class SelfStateSensor final : public PilotSensor {
public:
    using PilotSensor::PilotSensor;

    static constexpr int kFullThreat = 3;

    int shield = 0;
    bool shieldDropped = false;
    bool inLineOfFire = false;
    int threat = 0;  // one each for being in the line of fire, locked on to, and hit
    int secondary = 0;
    double powerRatio = 0;      // how many times over its ammunition could destroy the opponent
    bool tripleDamage = false;  // the opponent's

private:
    bool Update() override;
};

class SelfPositionSensor final : public PilotSensor {
public:
    using PilotSensor::PilotSensor;

    Vec3 position;
    int threat = 0;  // as the SelfStateSensor last had it

private:
    bool Update() override;
};

// Where protection is to be had. Distances are horizontal.
class PathSensor final : public PilotSensor {
public:
    using PilotSensor::PilotSensor;

    double shieldBonusDistSq = 0;
    double shieldZoneDistSq = 0;
    double superShieldDistSq = 0;
    bool ownSuperShield = false;

private:
    bool Update() override;
};

// Remembers where the opponent was, and goes by that while it is hidden.
class OpponentEvaluator final : public AIEvaluator {
public:
    explicit OpponentEvaluator(OpponentSensor& sensor) : AIEvaluator(sensor), view_(sensor) {}

    void TakeNews() override { lastKnown_ = view_.position; }

private:
    bool Holds() override;

    OpponentSensor& view_;
    std::optional<Vec3> lastKnown_;
};

// Notes a place to fall back to: the first, and then every few seconds the present one if the ship is under threat.
class SelfPositionEvaluator final : public AIEvaluator {
public:
    // `nextLook` is the tick before which there is no news, or 0. It outlives the evaluator.
    SelfPositionEvaluator(SelfPositionSensor& sensor, std::int32_t& nextLook)
        : AIEvaluator(sensor), view_(sensor), nextLook_(nextLook) {}

    const std::optional<Vec3>& NotedPosition() const { return noted_; }

    bool HasNews() override;
    void TakeNews() override { noted_ = view_.position; }

private:
    const SelfPositionSensor& view_;
    std::int32_t& nextLook_;
    std::optional<Vec3> noted_;
};
