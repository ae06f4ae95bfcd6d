#pragma once

#include "datagen/models/liveries.h"

// The four vehicles, as the separate meshes that the game hangs together. It sorts those by their origins alone, and of
// two in one place draws the child first, so each piece keeps clear of where its parent would wrongly cover it.
namespace datagen {

Model VehicleHull(const Livery& livery);
Model Booster(const Livery& livery);

// The collar in which a booster swings.
Model BoosterLink(Chassis chassis);

// Those two are the size for the back. At the front they are scaled by this.
float FrontBoosterScale(Chassis chassis);

Model Turret();
Model RightCannon();
Model WaveEmitter();
Model Gatling();

// Boosters, links and guns, each in its place round the hull.
Model VehicleGear(const Livery& livery);

// The middles of the four boosters' mouths.
std::vector<Vec3> Nozzles(Chassis chassis);

// For pictures. The paint and its light stay on the model when it is turned.
inline Model WholeVehicle(const Livery& livery) { return VehicleHull(livery) + VehicleGear(livery); }

}  // namespace datagen
