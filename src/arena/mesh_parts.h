// For putting ships, weapons and fixtures together from meshes.
#pragma once

#include <cstdint>
#include <string_view>

#include "scene/mesh/mesh.h"

inline constexpr std::uint32_t kShadingFlags = RenderFlags::kLit | RenderFlags::kGouraud;

// Never null: a mesh that draws nothing stands in for a missing one, so that its node can still carry others.
Ref<PMesh> FindMeshOrBlank(std::string_view name, bool shared = true);

// The same, hung on `parent`.
[[nodiscard]] Ref<PMesh> AttachMesh(std::string_view name, PFrame* parent, const Vec3& position = {});

// Keeps a mesh out of the scene that is held only so that others can take copies of it.
void ShelvePattern(PMesh& pattern);

void SetShown(P3DObject& object, bool shown, int view = kMainView);
