// The fast's primary weapon: a blade that whirls about the vertical as it flies, and draws a yellow curl behind it.
#include <vector>

#include "arena/weapons/carried_sound.h"
#include "arena/weapons/primary/primary_shot.h"
#include "arena/weapons/primary/primary_weapon.h"
#include "arena/weapons/shot_looks.h"
#include "core/clock.h"
#include "vehicles/ship/ship.h"

namespace {

class Spinner : public PrimaryShot {
protected:
    struct Size {
        float pathRadius;
        std::uint32_t sparkCount;
        float sparkScale;
    };

    Spinner(const Shot& shot, const ShotRating& rating, BinAngle heading, const Size& size)
        : PrimaryShot(ShotKind::kSpinner, shot, rating, SoundId::kSpinnerOnTower), size_(size), spin_(heading) {
        SetMesh("rboom", shot.origin);
        SetPathBounds(0, size.pathRadius);
        whirr_.Play(*Model(), shot.origin, Motion().Velocity());
    }

    void AttachTrails(std::initializer_list<float> tips) {
        const SharedParticleType glow = MakeTrail(Rising(5, 10, 1), Falling({240, 240, 60}, Vec3Zero, 32));
        for (const float tip : tips) trails_.push_back(AttachExhaust(*Model(), {0, 0, tip}, glow));
    }

private:
    static constexpr float kSpin = kFullTurn / 16.0f;

    void Fly() final {
        ArmWhenClear();
        Sweep(size_.pathRadius);
        Model()->SetAngleY(spin_);
        spin_ += ToBinAngle(FrameStep * kSpin);
        LandOrAge();
    }

    Shower Sparks() const { return {.sequence = "banane_s", .count = size_.sparkCount, .scale = size_.sparkScale}; }

    void Impact() final {
        Shower sparks = Sparks();
        sparks.speed = {20, 28};
        sparks.mass = {12, 20};
        SpawnSparkShower(Position(), sparks);
    }

    void Detonate() final {
        Blast(kMissileSplash);
        PlaySound(SoundId::kSpinnerImpact, Position());
        SpawnSparkShower(Position(), Sparks());
    }

    Size size_;
    BinAngle spin_;
    std::vector<OwnedObject<OEmeter>> trails_;
    CarriedSound whirr_{SoundId::kSpinnerLaunch};
};

class OMissile4 final : public Spinner {
public:
    OMissile4(const Shot& shot, const ShotRating& rating, BinAngle heading)
        : Spinner(shot, rating, heading, {.pathRadius = kPathRadius, .sparkCount = 10, .sparkScale = 1}) {
        AttachTrails({50});
    }
};

// It carries a missile, and trails from both ends.
class OChargedMissile4 final : public Spinner {
public:
    OChargedMissile4(const Shot& shot, const ShotRating& rating, BinAngle heading)
        : Spinner(shot, rating, heading, {.pathRadius = 50, .sparkCount = 20, .sparkScale = 2}),
          missile_(AttachMesh("NMisSil", Model())) {
        missile_->SetAngleY(kHalfTurn);
        AttachTrails({70, -70});
    }

private:
    Ref<PMesh> missile_;
};

class PrimaryWeapon4 final : public PrimaryWeapon {
public:
    explicit PrimaryWeapon4(OWeaponMount& mount) : PrimaryWeapon(mount) {}

private:
    bool Launch(const Shot& shot, bool charged) override {
        const BinAngle heading = Ship().BodyPart()->GetWorldAngles().y;
        if (charged) {
            new OChargedMissile4(shot, Ratings().combo, heading);
        } else {
            new OMissile4(shot, Ratings().primary, heading);
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<Weapon> CreateSpinnerThrower(OWeaponMount& mount) { return std::make_unique<PrimaryWeapon4>(mount); }
