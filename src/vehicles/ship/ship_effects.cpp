#include "vehicles/ship/ship_effects.h"

void SpawnSparks(const Vec3&, float) {}

ShipEffects::ShipEffects() = default;
ShipEffects::~ShipEffects() = default;
void ShipEffects::StartExhaustTrails(const ShipLooks&) {}
void ShipEffects::StartSmoke(PFrame&) {}
void ShipEffects::StopSmoke() {}

MuzzleLight::MuzzleLight() = default;
MuzzleLight::~MuzzleLight() = default;
void MuzzleLight::Flash(PFrame&, const Vec3&) {}
