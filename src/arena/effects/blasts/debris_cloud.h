#pragma once

#include <cstdint>
#include <vector>

#include "scene/render_object.h"
#include "world/objects/object.h"

// A burst of earth-coloured specks that fly apart and are gone in 0.8 s. They are plotted straight into the frame,
// which is far cheaper than a particle for each.
class ODebrisCloud final : public P3DObject, public OObject {
public:
    // The cloud hangs under the current scene root and releases itself. A server has its clients show one too.
    static ODebrisCloud& Spawn(const Vec3& centre, float spread, int count);

    using OObject::Position;
    using P3DObject::Dump;
    void Show() override { Enable(); }
    void Hide() override { Disable(); }
    void Update() override;
    void Update(PFrame* parent) override;
    void Draw() override;

private:
    struct Speck {
        Vec3 offset;
        std::uint8_t colour;
    };

    ODebrisCloud(const Vec3& centre, float spread, int count);

    std::vector<Speck> specks_;
    float expansion_ = 0;
    float expansionSpeed_;
    std::int32_t endTick_;
};
