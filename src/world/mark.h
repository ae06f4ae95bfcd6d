#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/containers/array.h"
#include "core/maths/bin_angle.h"
#include "core/resources/resource.h"
#include "scene/mesh/mesh.h"

// What a mark stands for. The arena's set-up tells marks apart by name.
class PMark final : public PResource {
public:
    static ResourceClass<PMark> Class;

    // Runs of marks of this type form the world's mark groups.
    static constexpr int kGroupedType = 2;

    PMark() : PResource{Class} {}

    // Keeps the mesh out of the picture.
    void AfterLoad() override;

    Ref<PMesh> mesh;
    std::int32_t type = 0;
};

// A mark's place in a world.
struct MarkPlacement {
    Vec3 position;
    AngleTriple angles;
    std::int32_t group = 0;  // 0 continues the group of the entry before
    Ref<PMark> mark;         // may be null
    Ref<PMesh> mesh;         // an entry that has one belongs to no group
};

struct MarkGroup {
    PArray<Vec3> positions;
    Vec3 centre;
};

// Gathers each run of like entries whose marks are of the grouped type.
std::vector<MarkGroup> BuildMarkGroups(std::span<const MarkPlacement> marks);
