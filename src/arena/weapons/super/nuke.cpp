// The big truck's super weapon: a rocket that is tossed out of its silo, unfolds, lights its motor and ends in a
// spreading wall of fire.
#include <array>

#include "arena/effects/blasts/pyrotechnics.h"
#include "arena/effects/blasts/shockwave.h"
#include "arena/weapons/carried_sound.h"
#include "arena/weapons/projectile.h"
#include "arena/weapons/shot_looks.h"
#include "arena/weapons/super/super_weapon.h"
#include "core/clock.h"
#include "match/build_values.h"
#include "vehicles/ship/ship.h"

namespace {

// From folded to burning.
constexpr const char* kNukeMeshes[] = {"Nuke0", "Nuke1", "Nuke2", "Nuke3"};

struct FireWall {
    int flames;
    float speed;
};

constexpr FireWall kFireWalls[kSecondaryLevelCount] = {{40, 20}, {33, 25}, {25, 30}};

// The silo's two doors. Each nuke works them by its own age, and keeps them alive should the silo go first.
class Flaps {
public:
    Flaps(Ref<PMesh> left, Ref<PMesh> right) : left_(std::move(left)), right_(std::move(right)) {}

    // At rest they are left alone, for a later nuke to move.
    void Work(float age) {
        if (age < kSwingTime) {
            Turn(age / kSwingTime, Stage::kOpening);
        } else if (age > kClosedAge - kSwingTime && age < kClosedAge) {
            Turn((kClosedAge - age) / kSwingTime, Stage::kClosing);
        } else if (stage_ != Stage::kClosed && age > kClosedAge) {
            Turn(0, Stage::kClosed);
        } else if (stage_ == Stage::kOpening && age > kSwingTime) {
            Turn(1, Stage::kOpen);
        }
    }

private:
    enum class Stage { kOpening, kOpen, kClosing, kClosed };

    static constexpr float kSwingTime = 2560;
    static constexpr float kClosedAge = 7680;

    void Turn(float openness, Stage stage) {
        const int angle = ToInt(openness * kQuarterTurn);
        left_->SetAngleZ(angle);
        right_->SetAngleZ(-angle);
        stage_ = stage;
    }

    Ref<PMesh> left_;
    Ref<PMesh> right_;
    Stage stage_ = Stage::kOpening;
};

class ONuke final : public Projectile {
public:
    ONuke(const Shot& shot, const ShotRating& rating, OWeaponMount& mount, const Flaps& flaps)
        : Projectile(shot.owner, ShotTag(ShotKind::kNuke, shot.owner)),
          rating_(rating),
          level_(mount.Level()),
          direction_(shot.direction),
          mount_(&mount),
          flaps_(flaps) {
        SetMesh(kNukeMeshes[0], kPlaceInSilo, true);
        AttachTo(mount.Model());
        KeepUpWithMount();
        roar_.Play(*Model(), shot.origin);
    }

    // On the rail the model's own position is in the mount's space.
    const Vec3& Position() const override {
        return stage_ == Stage::kOnRail ? Model()->WorldPosition() : Projectile::Position();
    }

private:
    enum class Stage { kOnRail, kFalling, kBurning };

    static constexpr Vec3 kPlaceInSilo{0, 46, 0};

    void Fly() override {
        if (stage_ == Stage::kOnRail && !mount_) {
            Expire();
            return;
        }

        const NukeTimes& times = ThisBuild.nuke;
        while (look_ < times.meshChanges.size() && IsOlderThan(times.meshChanges[look_])) {
            ChangeMesh(kNukeMeshes[++look_]);
        }
        if (ThisBuild.launcherFlapsMove) flaps_.Work(Age());

        if (stage_ == Stage::kOnRail) {
            KeepUpWithMount();
            if (IsOlderThan(times.release)) LeaveRail();
        }
        Move();
        if (stage_ == Stage::kFalling && IsOlderThan(times.ignition)) Ignite();
        if (stage_ == Stage::kBurning) {
            FaceVelocity();
            if (IsOlderThan(times.armed)) Arm();
        }
        if (IsOnGround()) Detonate();
        ExpireAfter(rating_.lifetime);
    }

    void Touch(PWorldObject& /*other*/) override { Detonate(); }

    bool IsOlderThan(std::uint32_t ticks) const { return Age() > static_cast<float>(ticks); }

    // The scene may not have been updated since the mesh was made or the ship moved.
    void KeepUpWithMount() { Model()->world = Model()->CurrentPlacement(); }

    void LeaveRail() {
        constexpr float kFallingMass = 5;
        constexpr float kTossSpeed = 9;

        AttachTo(nullptr);
        Vec3 velocity = mount_->Ship().Body().MeanVelocity();
        velocity.y = kTossSpeed;
        Motion().SetMass(kFallingMass);
        Motion().SetVelocity(velocity);
        roar_.SetVelocity(velocity);
        stage_ = Stage::kFalling;
    }

    void Ignite() {
        constexpr Vec3 kNozzle{30, 0, 0};
        constexpr float kHeardSpeed = 45;

        const SharedParticleType smoke = MakeTrail(Rising(5, 50, 1.2f), Falling(Vec3::All(190), Vec3Zero, 10));
        exhausts_ = {AttachExhaust(*Model(), kNozzle, smoke), AttachExhaust(*Model(), -kNozzle, smoke)};
        for (const OwnedObject<OEmeter>& exhaust : exhausts_) exhaust->Replicate();
        Motion().SetMass(kShotMass);
        Motion().SetVelocity(direction_ * rating_.speed);
        roar_.SetVelocity(direction_ * kHeardSpeed);
        stage_ = Stage::kBurning;
    }

    void Arm() {
        constexpr Vec3 kNose{0, 0, 40};
        Model()->SetBoundingSegment(kNose, Vec3Zero, kPathRadius);
        EnableCollision(CollisionKind::kPassive);
    }

    void Detonate() {
        SpawnSmoke(Position(), SizeClass::kLarge, Smoke::kDark);
        if (CheckWeaponLevel(level_)) RaiseFireWall(kFireWalls[level_ - 1]);
        PlaySound(SoundId::kNukeBlast, Position());
        Expire();
    }

    void RaiseFireWall(const FireWall& wall) const {
        constexpr float kSizePerPower = 1.0f / 120;
        OShockwave::Spawn(Owner(), Position(),
                          {
                              .flags = ShockwaveFlags::kFollowsGround | ShockwaveFlags::kUnevenSpeed,
                              .count = wall.flames,
                              .duration = 16384,
                              .speed = wall.speed,
                              .acceleration = -0.09f,
                              .kind = ShockwaveKind::kFireWall,
                              .size = rating_.power * kSizePerPower,
                          });
    }

    ShotRating rating_;
    int level_;
    Vec3 direction_;
    WeakObject<OWeaponMount> mount_;
    Flaps flaps_;
    Stage stage_ = Stage::kOnRail;
    std::size_t look_ = 0;
    std::array<OwnedObject<OEmeter>, 2> exhausts_;
    CarriedSound roar_{SoundId::kNukeFlight};
};

class SuperWeapon1 final : public SuperWeapon {
public:
    explicit SuperWeapon1(OWeaponMount& mount) : SuperWeapon(mount) {}

    void Fire(const Shot& shot) override {
        lastShotTick_ = TickCount;
        new ONuke(Aimed(shot), Rating(), Mount(), flaps_);
        Pay();
    }

private:
    Flaps flaps_{AddMesh("null", {-6.5f, 50, 22}), AddMesh("null", {6.5f, 50, 22})};
};

}  // namespace

std::unique_ptr<Weapon> CreateNukeSilo(OWeaponMount& mount) { return std::make_unique<SuperWeapon1>(mount); }
