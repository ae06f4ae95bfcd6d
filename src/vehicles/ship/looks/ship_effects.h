// The particles and lights that ships give off.
#pragma once

#include <array>

#include "core/maths/vec3.h"
#include "vehicles/tuning/tuning.h"
#include "world/objects/world_object.h"

class OEmeter;
class OLight;
class PFrame;
class ShipLooks;

// A short shower of sparks, with the sound of scraping. A negative intensity gives a flat, dark and silent spray.
void SpawnSparks(const Vec3& point, float intensity);

class ShipEffects {
public:
    ShipEffects();
    ~ShipEffects();

    // The yellow trails that a boss has in place of flames.
    void StartExhaustTrails(const ShipLooks& looks);

    // The smoke of a wreck.
    void StartSmoke(PFrame& hull);
    void StopSmoke();

private:
    std::array<OwnedObject<OEmeter>, kBoosterCount> exhausts_;
    OwnedObject<OEmeter> smoke_;
};

// Flashes at a cannon's mouth when it fires with triple damage.
class MuzzleLight {
public:
    MuzzleLight();
    ~MuzzleLight();

    void Flash(PFrame& mount, const Vec3& hotpoint);

private:
    OwnedObject<OLight> light_;  // made for the first flash
};
