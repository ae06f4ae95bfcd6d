// The two lists of the arena's targets. An object is in a list for as long as it lives.
#pragma once

#include <span>

#include "core/maths/vec3.h"

class P3DObject;

// Something that a weapon may lock on to: a ship or a tower.
class AimTarget {
public:
    // The order changes when a target leaves: the last takes its place.
    static std::span<AimTarget* const> All();

    AimTarget(const AimTarget&) = delete;
    AimTarget& operator=(const AimTarget&) = delete;

    // The node whose world position is aimed at. A target without one is never chosen.
    const P3DObject* AimNode() const { return node_; }
    void SetAimNode(const P3DObject* node) { node_ = node; }

    // Set whenever an aim chooses this target; whoever watches it clears it.
    bool IsTargeted() const { return targeted_; }
    void SetTargeted(bool targeted) { targeted_ = targeted; }

protected:
    explicit AimTarget(const P3DObject* node = nullptr);
    ~AimTarget();

private:
    const P3DObject* node_;
    bool targeted_ = false;
};

// Something other than a ship that blasts and shots wear down: a tower. Its owner watches the energy.
class BlastTarget {
public:
    static std::span<BlastTarget* const> All();

    BlastTarget(const BlastTarget&) = delete;
    BlastTarget& operator=(const BlastTarget&) = delete;

    const Vec3& BlastPosition() const { return position_; }

    float Energy() const { return energy_; }
    float InitialEnergy() const { return initialEnergy_; }
    void Drain(float amount) { energy_ -= amount; }

protected:
    BlastTarget(float energy, const Vec3& position);
    ~BlastTarget();

private:
    float energy_;
    float initialEnergy_;
    Vec3 position_;
};
