// The handy's super weapon. Each level is another bomb: a grenade, a mine that bursts into four more, and a mine that
// hunts. For the first two the rated lifetime is a number of frames on the ground.
#include "arena/effects/blasts/ballshock.h"
#include "arena/effects/blasts/debris_cloud.h"
#include "arena/weapons/carried_sound.h"
#include "arena/weapons/projectile.h"
#include "arena/weapons/shot_looks.h"
#include "arena/weapons/super/super_weapon.h"
#include "core/clock.h"
#include "core/maths/random.h"
#include "vehicles/ship/body/ground_contact.h"
#include "vehicles/ship/ship.h"

namespace {

constexpr int kGrenadeLevel = 1;
constexpr int kMineLevel = 2;

constexpr Vec3 kLob{0, 20, 0};
constexpr float kDropDistance = 100;  // behind the mount

struct BombDesign {
    RandomRange<float> mass;
    RandomRange<float> bounce;
    float groundClearance;
    int blastRadius;
    bool throwsDebris;
    AnimatedFloat fireballScale;
    float fireballTime;
    bool replicatesFireball = false;
};

constexpr BombDesign kGrenade{
    .mass = {10, 15},
    .bounce = {0.55f, 0.65f},
    .groundClearance = 10,
    .blastRadius = 1500,
    .throwsDebris = true,
    .fireballScale = Rising(1, 3.5f, 0.3f),
    .fireballTime = 0.4f,
};

constexpr BombDesign kMine{
    .mass = {15, 20},
    .bounce = {0.6f, 0.8f},
    .groundClearance = 10,
    .blastRadius = 1200,
    .throwsDebris = false,
    .fireballScale = Rising(2, 4.5f, 0.3f),
    .fireballTime = 0.6f,
    .replicatesFireball = true,
};

constexpr BombDesign kHuntingMine{
    .mass = {15, 20},
    .bounce = {0.6f, 0.8f},
    .groundClearance = 20,
    .blastRadius = 1200,
    .throwsDebris = true,
    .fireballScale = Rising(3.5f, 5.5f, 0.3f),
    .fireballTime = 0.6f,
};

std::uint8_t GroundContacts(const ShotRating& rating) { return static_cast<std::uint8_t>(ToInt(rating.lifetime)); }

class Bomb : public Projectile {
protected:
    Bomb(int owner, const BombDesign& design, float damage)
        : Projectile(owner, ShotTag(ShotKind::kBomb, owner)), design_(design), damage_(damage) {
        Motion().SetMass(design.mass.At(RandomFraction()));
        Motion().SetBounce(design.bounce.At(RandomFraction()));
        Motion().SetGroundClearance(design.groundClearance);
    }

    void Drop(const Shot& shot) {
        SetMesh("pmine", shot.origin - shot.direction * kDropDistance);
        whistle_.Play(*Model(), shot.origin, shot.direction);
    }

    void Tumble() {
        constexpr float kTumbleSpeed = 512;
        Model()->SetAnglesXYZ(2 * spin_, spin_, 3 * spin_);
        Spin(kTumbleSpeed);
    }

    void Spin(float speed) { spin_ += ToBinAngle(speed * FrameStep); }

    // Counts a frame on the ground, and answers whether it was the last. Any other is heard at `from`.
    bool IsLastContact(const Vec3& from) {
        if (!IsOnGround()) return false;
        if (--contactsLeft_ == 0) return true;
        PlaySound(SoundId::kBombBounce, from);
        return false;
    }

    void Detonate() {
        constexpr float kBlastForce = 300;
        constexpr float kDebrisSpread = 300;

        BallshockBlast(Owner(), Position(), design_.blastRadius, kBlastForce, damage_);
        PlaySound(SoundId::kBombBlast, Position());
        if (design_.throwsDebris) ODebrisCloud::Spawn(Position(), kDebrisSpread, kDebrisSpecks);
        SpawnFireball();
        Expire();
    }

    std::uint8_t contactsLeft_ = 0;  // 0 wraps round
    BinAngle spin_ = 0;
    CarriedSound whistle_{SoundId::kBombThrow};

private:
    void SpawnFireball() const {
        const AnimationLook look{.scale = design_.fireballScale, .timeScale = design_.fireballTime, .table = AlphaMix};
        OEmeter& emitter = SpawnEmitter(
            Position(), {.direction = Vec3Zero, .maxCount = 1, .period = 102},
            MakeParticleType({.look = look, .names = {"firwal_s"}, .life = 192000, .mass = -5, .drag = kLightDrag}));
        if (design_.replicatesFireball) emitter.Replicate();
    }

    const BombDesign& design_;
    float damage_;
};

// The only bomb that collides. With no contacts to count, it bounces until it hits something or leaves the arena.
class OGrenade final : public Bomb {
public:
    OGrenade(int owner, const char* mesh, const Vec3& origin, const Vec3& velocity, const ShotRating& rating)
        : Bomb(owner, kGrenade, rating.power) {
        constexpr float kRadius = 80;
        contactsLeft_ = GroundContacts(rating);
        SetMesh(mesh, origin);
        Model()->SetBoundingSphere(Vec3Zero, kRadius);
        Motion().SetVelocity(velocity);
        smoke_ = AttachExhaust(*Model(), Vec3Zero, MakeTrail(10, Falling({160, 120, 120}, Vec3Zero, 6)));
        EnableCollision(CollisionKind::kPassive);
        whistle_.Play(*Model(), origin, velocity);
    }

private:
    void Fly() override {
        const Vec3 before = Position();
        Sweep();
        Tumble();
        if (contactsLeft_ != 0 && IsLastContact(before)) Detonate();
    }

    void Touch(PWorldObject& other) override {
        if (OShip* ship = AsShip(other)) {
            ship->Push(Position());
            Detonate();
        } else if (other.CollisionTag() == kTowerTag) {
            PlaySound(SoundId::kMissileOnTower, Position());
            Detonate();
        }
    }

    OwnedObject<OEmeter> smoke_;
};

class OMine final : public Bomb {
public:
    OMine(const Shot& shot, const ShotRating& rating, const ShotRating& fragments)
        : Bomb(shot.owner, kMine, rating.power), fragments_(fragments) {
        contactsLeft_ = GroundContacts(rating);
        Drop(shot);
        Motion().SetVelocity(shot.direction * rating.speed + kLob);
    }

private:
    void Fly() override {
        const Vec3 before = Position();
        Sweep();
        Tumble();
        if (!IsLastContact(before)) return;
        Detonate();
        ThrowFragments();
    }

    void ThrowFragments() const {
        constexpr Vec3 kThrows[] = {{-3, 25, -3}, {-3, 25, 3}, {3, 25, 3}, {3, 25, -3}};
        for (const Vec3& thrown : kThrows) {
            new OGrenade(Owner(), "pfrag", Position(), Motion().Velocity() + thrown, fragments_);
        }
    }

    ShotRating fragments_;
};

// Arms itself on the ground, and then skims over it towards whatever is nearest.
class OMineLevel3 final : public Bomb {
public:
    OMineLevel3(const Shot& shot, const ShotRating& rating, float damage)
        : Bomb(shot.owner, kHuntingMine, damage), speed_(rating.speed), lifetime_(rating.lifetime) {
        contactsLeft_ = 2;
        Drop(shot);
    }

private:
    static constexpr float kHoverHeight = 50;
    static constexpr float kTriggerDistance = 200;
    static constexpr float kFallingSpin = 1638;
    static constexpr float kHuntingSpin = 819;

    struct Prey {
        Vec3 offset;
        float distance = 1e9f;
    };

    void Fly() override {
        const Vec3 before = Position();
        const Prey prey = armed_ ? NearestPrey() : Prey{};
        if (prey.offset != Vec3Zero) Motion().SetVelocity(prey.offset.Normalized() * speed_);
        Sweep();
        if (armed_) Model()->Position().y = LandscapeHeightAt(Position()) + kHoverHeight;

        Model()->SetAngleY(spin_);
        Spin(armed_ ? kHuntingSpin : kFallingSpin);

        if (IsLastContact(before)) {
            armed_ = true;
            ChangeMesh("pmine2");
        }
        if (Age() > lifetime_ || prey.distance < kTriggerDistance) Detonate();
    }

    Prey NearestPrey() const {
        Prey nearest;
        const auto consider = [&](const Vec3& point) {
            const Vec3 offset = point - Position();
            if (offset.Length() < nearest.distance) nearest = {offset, offset.Length()};
        };
        for (const OShip* ship : ShipsInArena()) {
            if (ship->Slot() != Owner()) consider(ship->BodyPosition());
        }
        for (const BlastTarget* target : BlastTarget::All()) consider(target->BlastPosition());
        return nearest;
    }

    float speed_;
    float lifetime_;
    bool armed_ = false;
};

// Bombs are not aimed.
class SuperWeapon3 final : public SuperWeapon {
public:
    explicit SuperWeapon3(OWeaponMount& mount) : SuperWeapon(mount) {}

    void Fire(const Shot& shot) override {
        lastShotTick_ = TickCount;
        if (!CheckWeaponLevel(Level())) return;

        const ShotRating& rating = Rating();
        if (Level() == kGrenadeLevel) {
            new OGrenade(shot.owner, "pgrenade", shot.origin, shot.direction * rating.speed + kLob, rating);
        } else if (Level() == kMineLevel) {
            new OMine(shot, rating, Ratings().Secondary(kGrenadeLevel));
        } else {
            new OMineLevel3(shot, rating, Ratings().Secondary(kMineLevel).power);
        }
        Pay();
    }
};

}  // namespace

std::unique_ptr<Weapon> CreateBombThrower(OWeaponMount& mount) { return std::make_unique<SuperWeapon3>(mount); }
