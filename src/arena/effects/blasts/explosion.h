#pragma once

#include <cstdint>
#include <memory>

#include "arena/effects/blasts/pyrotechnics.h"
#include "scene/frame.h"
#include "world/objects/object.h"

class OSprite;

struct ExplosionSetup {
    String sequence;  // the fireball; may be empty
    SizeClass size = SizeClass::kSmall;
    String debrisName;  // see SpawnFlameDebris; empty for none
    int debrisCount = 0;
    Smoke smoke = Smoke::kNone;  // rises after 0.4 s, unless the fireball is over by then
};

// A fireball that plays once where it is put, with burning fragments and smoke if asked. It hurts nothing.
//
//     OExplosion::Spawn(position, {.sequence = "flash_s"});
class OExplosion final : public PFrame, public OObject {
public:
    // The explosion releases itself.
    static OExplosion& Spawn(const Vec3& position, const ExplosionSetup& setup);

    ~OExplosion() override;

    using OObject::Position;
    using PFrame::Dump;
    using PFrame::Update;
    void Show() override;
    void Hide() override;
    void Deactivate() override;
    void Update() override;
    P3DObject* Model() const override;

private:
    OExplosion(const Vec3& position, const ExplosionSetup& setup);

    void LightFireball(const String& sequenceName);

    std::unique_ptr<OSprite> fireball_;
    SizeClass size_;
    Smoke pendingSmoke_;
    std::int32_t startTick_;
};
