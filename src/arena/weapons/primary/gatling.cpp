// The handy's primary weapon: a barrel that spins up with every shot, spits flame and throws out its cases.
#include <algorithm>

#include "arena/effects/blasts/explosion.h"
#include "arena/weapons/carried_sound.h"
#include "arena/weapons/primary/primary_shot.h"
#include "arena/weapons/primary/primary_weapon.h"
#include "arena/weapons/shot_looks.h"
#include "core/clock.h"
#include "core/maths/random.h"
#include "vehicles/ship/slots.h"

namespace {

struct Calibre {
    const char* mesh;
    SizeClass groundBurst;
    int cases;
    int barrelSpin;
};

constexpr Calibre kLight{.mesh = "pballe", .groundBurst = SizeClass::kLarge, .cases = 1, .barrelSpin = 0x800};
constexpr Calibre kHeavy{.mesh = "ptriball", .groundBurst = SizeClass::kHuge, .cases = 3, .barrelSpin = 0xAAA};

class OGatlingBullet final : public PrimaryShot {
public:
    OGatlingBullet(const Shot& shot, const ShotRating& rating, const Calibre& calibre)
        : PrimaryShot(ShotKind::kBullet, shot, rating, SoundId::kGatlingOnTower), groundBurst_(calibre.groundBurst) {
        SetMesh(calibre.mesh, shot.origin);
        SetPathBounds();
        report_.Play(*Model(), shot.origin);
    }

private:
    static constexpr const char* kBurstSequence = "gata_s";
    static constexpr const char* kOtherBurstSequence = "gatb_s";

    void Fly() override {
        ArmWhenClear();
        lastPosition_ = Position();
        Sweep();
        FaceVelocity();
        LandOrAge();
    }

    // A bullet bursts on anything, but harms only ships.
    void Touch(PWorldObject& other) override {
        if (AsShip(other)) {
            PrimaryShot::Touch(other);
            return;
        }
        PlaySound(SoundId::kGatlingOnTower, Position());
        OExplosion::Spawn(Position(), {.sequence = kBurstSequence});
        Expire();
    }

    void Impact() override { OExplosion::Spawn(Position(), {.sequence = kBurstSequence, .size = SizeClass::kLarge}); }

    void Detonate() override {
        const char* sequence = RandomFraction() > 0.5f ? kBurstSequence : kOtherBurstSequence;
        OExplosion::Spawn(lastPosition_, {.sequence = sequence, .size = groundBurst_});
        PlaySound(SoundId::kGatlingImpact, Position());
    }

    SizeClass groundBurst_;
    Vec3 lastPosition_;
    CarriedSound report_{SoundId::kGatlingShot};
};

// Flies up and back, tumbling, and touches nothing but the ground.
class OCartridgeCase final : public Projectile {
public:
    explicit OCartridgeCase(const Shot& shot) : Projectile(shot.owner, kCartridgeCaseTag) {
        constexpr Vec3 kToss{0, 10, 0};
        constexpr float kKickBack = 5;
        constexpr float kScatter = 10;

        SetMesh("pdouille", shot.origin);
        Motion().SetMass(13);
        Motion().SetBounce(0.8f);
        Motion().SetGroundClearance(10);
        const float alongZ = RandomFraction() - 0.5f;
        const float alongX = RandomFraction() - 0.5f;
        Motion().SetVelocity(kToss - shot.direction * kKickBack + Vec3{alongX, 0, alongZ} * kScatter);
    }

private:
    static constexpr float kTumble = 1024;

    void Fly() override {
        Sweep();
        Model()->SetAnglesXYZ(2 * tumble_, tumble_, 4 * tumble_);
        tumble_ += ToBinAngle(FrameStep * kTumble);
        if (IsOnGround() && --contactsLeft_ == 0) Expire();
    }

    BinAngle tumble_ = 0;
    int contactsLeft_ = 2;
};

class PrimaryWeapon5 final : public PrimaryWeapon {
public:
    // The flame hangs beside the barrel, not on it, so that it does not spin.
    explicit PrimaryWeapon5(OWeaponMount& mount)
        : PrimaryWeapon(mount), flame_(AttachMesh("pflamgat", Barrel().Parent(), Barrel().Position() + kFlameOffset)) {
        flame_->HideInView(kMainView);
        flame_->SetFlags(RenderFlags::kAdditive, kShadingFlags);
    }

    void Tick() override {
        SetShown(*flame_, flameFrames_ > 0);
        flameFrames_ = std::max(flameFrames_ - FrameStep, 0.0f);

        spin_ = std::max(ToInt(static_cast<float>(spin_) - FrameStep * kFriction), 0);
        barrelAngle_ += ToBinAngle(static_cast<float>(spin_) * FrameStep);
        Barrel().SetAngleZ(barrelAngle_);
    }

private:
    static constexpr Vec3 kFlameOffset{0, 9, 30};
    static constexpr float kFriction = 32;

    P3DObject& Barrel() const { return *Mount().Model(); }

    bool Launch(const Shot& shot, bool charged) override {
        const Calibre& calibre = charged ? kHeavy : kLight;
        new OGatlingBullet(shot, Rating(charged), calibre);
        for (int i = 0; i < calibre.cases; ++i) new OCartridgeCase(shot);
        flameFrames_ = 1;
        spin_ = calibre.barrelSpin;
        return true;
    }

    Ref<PMesh> flame_;
    float flameFrames_ = 0;
    BinAngle barrelAngle_ = 0;
    int spin_ = 0;  // angle units a frame
};

}  // namespace

std::unique_ptr<Weapon> CreateGatling(OWeaponMount& mount) { return std::make_unique<PrimaryWeapon5>(mount); }
