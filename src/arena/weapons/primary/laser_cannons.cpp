// The medium's primary weapon: two cannons that recoil in turn. A charged bolt fans out into five.
#include <algorithm>

#include "arena/effects/blasts/explosion.h"
#include "arena/weapons/carried_sound.h"
#include "arena/weapons/primary/primary_shot.h"
#include "arena/weapons/primary/primary_weapon.h"
#include "arena/weapons/shot_looks.h"
#include "core/clock.h"
#include "match/net_state.h"
#include "scene/scene_root.h"
#include "scene/sprite.h"

namespace {

constexpr const char* kBoltSequence = "lase3_s";
constexpr const char* kSparkSequence = "spark_s";

class OLaserBolt final : public PrimaryShot {
public:
    OLaserBolt(const Shot& shot, const ShotRating& rating, bool splits)
        : PrimaryShot(ShotKind::kLaserBolt, shot, rating, SoundId::kLaserOnTower), splits_(splits) {
        SetModelObject(MakeSprite());
        SetPosition(shot.origin);
        SetPathBounds();
        Motion().SetMass(0);
        Motion().SetGroundClearance(0);
        trail_ = AttachStreak(*Model(), kBoltSequence, MakeTrail(10, Falling(Vec3::All(200), Vec3Zero, 20)));
        EnableCollision(CollisionKind::kPassive);
        whine_.Play(*Model(), shot.origin, Motion().Velocity());
    }

    void Reveal() override {
        PrimaryShot::Reveal();
        Model()->ShowInView(kMainView);
    }

    void Conceal() override {
        if (IsServer()) return;
        PrimaryShot::Conceal();
        Model()->HideInView(kMainView);
    }

private:
    static constexpr float kSplitAge = 1280;
    static constexpr Splash kSplash{.radius = 20, .force = 8};

    static std::unique_ptr<OSprite> MakeSprite() {
        auto sprite = std::make_unique<OSprite>(CurrentSceneRoot);
        sprite->Play(FindBitmapSequence(kBoltSequence), PlayMode::kLoop);
        sprite->table = Ref<PColorLut>::Share(AlphaMix);
        sprite->rotationMode = RotationMode::kLocalMatrix;
        return sprite;
    }

    // A new bolt stands still for a frame, so that it is seen at the muzzle and its trail starts there.
    void Fly() override {
        if (std::exchange(isNew_, false)) return;
        const Vec3 before = Position();
        Sweep();
        FaceVelocity();
        if (splits_ && Age() > kSplitAge) Split(before);
        LandOrAge();
    }

    void Split(const Vec3& origin) {
        constexpr Vec3 kFan[] = {{25, 0, 100}, {-25, 0, 100}, {12.5f, 0, 100}, {-12.5f, 0, 100}};
        for (const Vec3& branch : kFan) {
            const Vec3 direction = Vec3Rotate(branch, Model()->local).Normalized();
            new OLaserBolt({.origin = origin, .direction = direction, .owner = Owner()}, Rating(), false);
        }
        splits_ = false;
    }

    void Impact() override {
        OExplosion::Spawn(Position(), {.sequence = kSparkSequence});
        SpawnSparkShower(Position(), {.sequence = kSparkSequence});
    }

    void Detonate() override {
        Blast(kSplash);
        SpawnSparkShower(Position(), {.sequence = kSparkSequence});
        OExplosion::Spawn(Position(), {.sequence = "flash_s"});
        PlaySound(SoundId::kLaserImpact, Position());
    }

    bool splits_;
    bool isNew_ = true;
    OwnedObject<OEmeter> trail_;
    CarriedSound whine_{SoundId::kLaserFlight, CarriedSound::Voice::kOwn};
};

class Cannon {
public:
    explicit Cannon(Ref<PMesh> barrel) : barrel_(std::move(barrel)) {}

    void Kick() { recoil_ = kRecoil; }

    void RunOut() {
        recoil_ = std::max(recoil_ - FrameStep * kRunOutSpeed, 0.0f);
        barrel_->Position().z = -recoil_;
    }

private:
    static constexpr float kRecoil = 30;
    static constexpr float kRunOutSpeed = 3;

    Ref<PMesh> barrel_;
    float recoil_ = 0;
};

class PrimaryWeapon3 final : public PrimaryWeapon {
public:
    explicit PrimaryWeapon3(OWeaponMount& mount) : PrimaryWeapon(mount) {}

    void Tick() override {
        left_.RunOut();
        right_.RunOut();
    }

private:
    // A charged bolt is a normal one in everything but its splitting.
    bool Launch(const Shot& shot, bool charged) override {
        Cannon& cannon = shot.hotpoint == 0 ? right_ : left_;
        cannon.Kick();
        if (shot.power != kNormalShot && shot.power != kChargedShot) return false;
        new OLaserBolt(shot, Ratings().primary, charged);
        return true;
    }

    Cannon left_{AddMesh("Canonl")};
    Cannon right_{AddMesh("Canonr")};
};

}  // namespace

std::unique_ptr<Weapon> CreateLaserCannons(OWeaponMount& mount) { return std::make_unique<PrimaryWeapon3>(mount); }
