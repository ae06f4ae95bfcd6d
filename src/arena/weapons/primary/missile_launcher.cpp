// The big truck's primary weapon: a missile, or when charged a spinning ring of four.
#include <array>

#include "arena/effects/blasts/debris_cloud.h"
#include "arena/effects/blasts/explosion.h"
#include "arena/weapons/carried_sound.h"
#include "arena/weapons/primary/primary_shot.h"
#include "arena/weapons/primary/primary_weapon.h"
#include "arena/weapons/shot_looks.h"
#include "core/clock.h"

namespace {

constexpr const char* kMissileMesh = "NMisSil";

SharedParticleType MakeSmoke() { return MakeTrail(Rising(5, 50, 3), Falling(Vec3::All(90), Vec3Zero, 6)); }

// What a missile's body drags behind it.
struct Motor {
    Motor() = default;
    Motor(PFrame& body, SharedParticleType smokeType)
        : flame(AttachMesh("MISSIREA", &body)), smoke(AttachExhaust(body, {0, 0, -100}, std::move(smokeType))) {
        flame->SetFlags(RenderFlags::kAdditive, 0);
    }

    Ref<PMesh> flame;
    OwnedObject<OEmeter> smoke;
};

class Missile : public PrimaryShot {
protected:
    Missile(const Shot& shot, const ShotRating& rating, const char* mesh)
        : PrimaryShot(ShotKind::kMissile, shot, rating, SoundId::kMissileOnTower) {
        SetMesh(mesh, shot.origin);
        roar_.Play(*Model(), shot.origin, Motion().Velocity());
    }

private:
    void Impact() final { OExplosion::Spawn(Position(), {.sequence = "metal_s"}); }

    void Detonate() final {
        constexpr float kDebrisSpread = 200;
        ODebrisCloud::Spawn(Position(), kDebrisSpread, kDebrisSpecks);
        Blast(kMissileSplash);
        PlaySound(SoundId::kMissileImpact, Position());
        SpawnEarthShower(Position());
    }

    CarriedSound roar_{SoundId::kMissileLaunch};
};

class OMissile2 final : public Missile {
public:
    OMissile2(const Shot& shot, const ShotRating& rating)
        : Missile(shot, rating, kMissileMesh), motor_(*Model(), MakeSmoke()) {
        SetPathBounds();
        EnableCollision(CollisionKind::kPassive);
    }

private:
    void Fly() override {
        Sweep();
        FaceVelocity();
        LandOrAge();
    }

    Motor motor_;
};

// The model is only the ring's hub.
class OChargedMissile2 final : public Missile {
public:
    OChargedMissile2(const Shot& shot, const ShotRating& rating) : Missile(shot, rating, "null") {
        const SharedParticleType smoke = MakeSmoke();
        for (Member& member : ring_) {
            member.body = AttachMesh(kMissileMesh, Model());
            member.motor = Motor{*member.body, smoke};
        }
        PlaceRing(kLaunchRadius);
    }

private:
    static constexpr float kLaunchRadius = 30;
    static constexpr float kFlightRadius = 40;
    static constexpr float kRingSpin = kFullTurn / 24.0f;

    struct Member {
        Ref<PMesh> body;
        Motor motor;
    };

    void Fly() override {
        ArmWhenClear();
        Sweep();
        FaceVelocity();
        ringAngle_ += ToBinAngle(FrameStep * kRingSpin);
        PlaceRing(kFlightRadius);
        LandOrAge();
    }

    void PlaceRing(float radius) {
        int angle = ringAngle_;
        for (Member& member : ring_) {
            member.body->Position() = Vec3{Sin(angle), Cos(angle), 0} * radius;
            angle += kQuarterTurn;
        }
    }

    std::array<Member, 4> ring_;
    BinAngle ringAngle_ = 0;
};

class PrimaryWeapon2 final : public PrimaryWeapon {
public:
    explicit PrimaryWeapon2(OWeaponMount& mount) : PrimaryWeapon(mount) {}

private:
    // The ring hits harder, but flies no faster or further.
    bool Launch(const Shot& shot, bool charged) override {
        ShotRating rating = Ratings().primary;
        if (charged) {
            rating.power = Ratings().combo.power;
            new OChargedMissile2(shot, rating);
        } else {
            new OMissile2(shot, rating);
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<Weapon> CreateMissileLauncher(OWeaponMount& mount) { return std::make_unique<PrimaryWeapon2>(mount); }
