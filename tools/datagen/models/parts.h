#pragma once

#include <string_view>
#include <vector>

#include "datagen/kit/saving/meshes.h"
#include "datagen/models/coat.h"

// What the game's machines are put together from, and how they are saved.
namespace datagen {

// Cross-sections for `Hull`, reaching 1 each way.
inline const std::vector<Point> kBevelled{{-0.72f, 1}, {0.72f, 1},   {1, 0.6f},   {1, -0.6f},
                                          {0.72f, -1}, {-0.72f, -1}, {-1, -0.6f}, {-1, 0.6f}};
inline const std::vector<Point> kKeeled{{-0.5f, 1}, {0.5f, 1}, {1, 0}, {0.6f, -1}, {-0.6f, -1}, {-1, 0}};
inline const std::vector<Point> kArched{{-0.45f, 1}, {0.45f, 1}, {1, 0}, {-1, 0}};
inline const std::vector<Point> kSquare{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

// A profile of (radius, z) turned about the z axis, and shaded round.
Model Barrel(const std::vector<Point>& profile, int sides, Ends ends = Ends::kClosed);

// A profile of (radius, y) turned about the y axis, and shaded round.
Model Drum(const std::vector<Point>& profile, int sides, Ends ends = Ends::kClosed);

// An outline of (x, z) between two heights.
Model Plate(const std::vector<Point>& outline, float fromY, float toY);

// An outline of (z, y), upright about x = 0.
Model Fin(const std::vector<Point>& outline, float thickness);

// A jet pipe that opens backwards at z = 0, with fire in it.
Model Exhaust(float radius, float length, const Gradient& fire, int sides = 8);

// A coated model in its own texture. The game's lighting leaves it as it is.
MeshPart Coated(std::string_view name, const Model& model, int textureSize);
void SaveCoatedMesh(std::string_view name, const Model& model, int textureSize);

// A mesh that the game adds to the picture, with the first of the textures that it may swap in.
void SaveGlowingMesh(std::string_view name, const Model& model, std::string_view texture);

// Sheets that cross along the y axis and show the whole texture, its top at `fromY`: a flame that is soft from any
// side.
Model Plume(float halfWidth, float fromY, float toY);

}  // namespace datagen
