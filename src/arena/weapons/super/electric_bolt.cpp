// The medium's super weapon: a ball that is charged at the muzzle while the trigger is held, and flies off on its
// release to burst into an electric wave.
#include <algorithm>
#include <array>
#include <optional>

#include "arena/effects/blasts/electric_wave.h"
#include "arena/effects/blasts/explosion.h"
#include "arena/weapons/carried_sound.h"
#include "arena/weapons/projectile.h"
#include "arena/weapons/shot_looks.h"
#include "arena/weapons/super/super_weapon.h"
#include "core/clock.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "scene/scene_root.h"
#include "scene/sprite.h"

namespace {

// The two sparks that circle the ball. The faster they go, the stronger the charge.
class Orbit {
public:
    explicit Orbit(PFrame& ball) : trailType_(MakeTrail(20, Falling(Vec3Zero, Vec3Zero, 5))) {
        constexpr const char* kSequence = "oshld_s";
        for (Orbiter& orbiter : orbiters_) {
            orbiter.sprite = std::make_unique<OSprite>(&ball);
            orbiter.sprite->Play(FindBitmapSequence(kSequence), PlayMode::kLoop);
            orbiter.sprite->table = Ref<PColorLut>::Share(AlphaMix);
            orbiter.trail = AttachStreak(*orbiter.sprite, kSequence, trailType_);
        }
        SetRate(0);
        Place(kFirstRadius);
    }

    float Rate() const { return rate_; }

    // In angle units a frame. The sparks grow with it.
    void SetRate(float rate) {
        rate_ = rate;
        for (Orbiter& orbiter : orbiters_) orbiter.sprite->scale = rate * kScalePerRate;
    }

    // Of the trails, from 0 to 1.
    void SetBrightness(float brightness) {
        std::get<TrailLook>(trailType_->look).colour.max = kTrailColour * brightness;
    }

    void Turn() {
        phase_ += ToBinAngle(rate_ * FrameStep);
        Place(kRadius);
    }

private:
    static constexpr float kFirstRadius = 60;
    static constexpr float kRadius = 80;
    static constexpr float kScalePerRate = 0.0005f;
    static constexpr Vec3 kTrailColour{130, 130, 180};

    struct Orbiter {
        std::unique_ptr<OSprite> sprite;
        OwnedObject<OEmeter> trail;
    };

    void Place(float radius) {
        const Vec3 arm = Vec3{Cos(phase_), Sin(phase_), 0} * radius;
        orbiters_[0].sprite->Position() = arm;
        orbiters_[1].sprite->Position() = -arm;
    }

    SharedParticleType trailType_;
    std::array<Orbiter, 2> orbiters_;
    BinAngle phase_ = 0;
    float rate_ = 0;
};

// What the weapon builds, and the bolt takes over.
struct Charge {
    explicit Charge(const Vec3& position) : ball(std::make_unique<OSprite>(CurrentSceneRoot)), orbit(*ball) {
        ball->bitmap = FindRlcBitmap("ewave08");
        ball->table = Ref<PColorLut>::Share(Adder);
        ball->rotationMode = RotationMode::kLocalMatrix;
        ball->Position() = position;
        ball->SetBoundingSegment({0, 0, 150}, Vec3Zero, 20);
    }

    std::unique_ptr<OSprite> ball;
    Orbit orbit;
};

class OElectricBolt final : public Projectile {
public:
    OElectricBolt(const Shot& shot, const ShotRating& rating, Charge charge, float strength)
        : Projectile(shot.owner, ShotTag(ShotKind::kElectricBolt, shot.owner)),
          orbit_(std::move(charge.orbit)),
          strength_(strength),
          lifetime_(rating.lifetime) {
        constexpr float kHeardSpeed = 50;
        SetModelObject(std::move(charge.ball));
        SetPosition(shot.origin);
        Motion().SetMass(kShotMass);
        Motion().SetVelocity(shot.direction * rating.speed);
        crackle_.Play(*Model(), shot.origin, shot.direction * kHeardSpeed);
    }

private:
    void Fly() override {
        ArmWhenClear();
        Move();
        FaceVelocity();
        orbit_.Turn();
        if (IsOnGround()) Detonate();
        ExpireAfter(lifetime_);
    }

    void Touch(PWorldObject& /*other*/) override { Detonate(); }

    void Detonate() {
        OExplosion::Spawn(Position(), {.sequence = "flash_s"});
        OElectricWave::Spawn(Owner(), Position(),
                             {
                                 .count = ToInt(4 + 8 * strength_),
                                 .duration = ToInt(4096 + 4096 * strength_),
                                 .speed = 10 + 20 * strength_,
                                 .acceleration = -0.09f * strength_,
                                 .size = strength_,
                             });
        PlaySound(SoundId::kElectricBurst, Position());
        Expire();
    }

    Orbit orbit_;
    float strength_;
    float lifetime_;
    CarriedSound crackle_{SoundId::kElectricBoltFlight, CarriedSound::Voice::kOwn};
};

// The wait counts from a release, so a charge that could begin can also be finished.
class SuperWeapon2 final : public SuperWeapon {
public:
    explicit SuperWeapon2(OWeaponMount& mount) : SuperWeapon(mount) {}

    void Fire(const Shot& trigger) override {
        const Shot shot = Aimed(trigger);
        if (TicksSince(lastShotTick_) < 0) lastShotTick_ = TickCount;
        if (shot.power == 0) return;

        if (shot.power == kTriggerReleased) {
            if (charge_) Release(shot, *charge_);
        } else if (charge_) {
            Feed(shot, *charge_);
        } else {
            Kindle(shot);
        }
    }

    void Stop() override {
        if (!charge_) return;
        EndCharge();
        lastShotTick_ = 0;
    }

private:
    static constexpr float kStrengthPerPower = 0.01f;
    static constexpr float kLeastShare = 0.3f;  // of the ceiling: what a mere tap gives
    static constexpr float kRatePerTickHeld = 0.1f;
    static constexpr float kTopRate = 2730;  // at a ceiling of 1
    static constexpr float kRatePerStrength = 3000;
    static constexpr float kTicksToFullGlow = 30000;

    float Ceiling() const { return Rating().power * kStrengthPerPower; }

    void Kindle(const Shot& shot) {
        PFrame& ball = *charge_.emplace(shot.origin).ball;
        hum_.Loop(ball, shot.origin);
        surge_.Play(ball, shot.origin);
    }

    void Feed(const Shot& shot, Charge& charge) const {
        Orbit& orbit = charge.orbit;
        orbit.SetRate(std::min(shot.power * kRatePerTickHeld, Ceiling() * kTopRate));
        orbit.SetBrightness(std::min(shot.power / kTicksToFullGlow, 1.0f));
        orbit.Turn();
        charge.ball->SetAngles(Vec3ToAngles(shot.direction.Normalized()));
        charge.ball->Position() = shot.origin;
    }

    void Release(const Shot& shot, Charge& charge) {
        const float gathered = std::min(charge.orbit.Rate() / kRatePerStrength, Ceiling());
        new OElectricBolt(shot, Rating(), std::move(charge), std::max(gathered, kLeastShare * Ceiling()));
        EndCharge();
        Pay();
        lastShotTick_ = TickCount;
    }

    void EndCharge() {
        hum_.Stop();
        surge_.Stop();
        charge_.reset();
    }

    std::optional<Charge> charge_;
    CarriedSound hum_{SoundId::kElectricChargeHum, CarriedSound::Voice::kOwn};
    CarriedSound surge_{SoundId::kElectricChargeStart};
};

}  // namespace

std::unique_ptr<Weapon> CreateElectricGun(OWeaponMount& mount) { return std::make_unique<SuperWeapon2>(mount); }
