#pragma once

#include <cstdint>

#include "core/resources/resource.h"
#include "scene/mesh/mesh.h"
#include "world/objects/world_object.h"

struct DecorationEntry;

// A mesh that stands still in a world. It is a member of the cell under it, but neither collides nor follows the
// cell's visibility.
class PDecoration final : public PResource, public PWorldObject {
public:
    static ResourceClass<PDecoration> Class;

    PDecoration() : PResource{Class} {}

    // Takes the entry's mesh, if it has one, and places it.
    void Attach(const DecorationEntry& entry);

    // Does nothing unless the entry's mesh is the decoration's.
    void Place(const DecorationEntry& entry);

    void Reveal() override;
    void Conceal() override;
    const Vec3& Position() const override;

private:
    Ref<PMesh> mesh_;
};

inline Ref<PDecoration> CreateDecoration() { return PDecoration::Class.Create(); }

// A decoration as a world's file describes it.
struct DecorationEntry {
    static constexpr std::uint32_t kLit = 1;

    Ref<PMesh> mesh;
    Vec3 position;
    AngleTriple angles;
    float scaling = 0;  // 0 stands for 1
    std::uint32_t flags = 0;
    Ref<PDecoration> object;  // made when the world is built
};
