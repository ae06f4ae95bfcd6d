#pragma once

#include <cstdint>
#include <string_view>

#include "world/objects/object.h"

// Collision tags. In that of a ship's shot the hundreds tell primary from super weapons, the tens are the shooter's
// slot and the units the weapon.
inline constexpr int kUntagged = 0;
inline constexpr int kTowerTag = 400;
inline constexpr int kFirstShotTag = 501;
inline constexpr int kLastShotTag = 899;
inline constexpr int kCartridgeCaseTag = 1000;
inline constexpr int kTagsPerSlot = 10;
inline constexpr int kTagsPerFamily = 100;

enum class ShotKind {
    kMissile = 502,
    kLaserBolt = 503,
    kSpinner = 504,
    kBullet = 505,
    kNuke = 701,
    kElectricBolt = 702,
    kBomb = 703,
};

constexpr int ShotTag(ShotKind kind, int owner) { return static_cast<int>(kind) + kTagsPerSlot * owner; }
constexpr bool IsShotTag(int tag) { return tag >= kFirstShotTag && tag <= kLastShotTag; }
constexpr int ShotOwner(int tag) { return tag % kTagsPerFamily / kTagsPerSlot; }

// The mass of what flies straight: it sinks a few units over its whole range.
inline constexpr float kShotMass = 0.01f;

// Something fired or thrown. It flies without drag until it expires or leaves the arena, and then removes itself.
// Its shooter may be gone by then, so it takes what it needs to know at launch and keeps only the slot number.
//
// Make one with `new` and let it be. The constructor of a derived class must give it a model.
class Projectile : public OObject {
public:
    void Update() final;
    void OnCollision(const PCollisionContact& contact) final;
    void OnOutOfBounds() final;

protected:
    // `owner` is the shooter's slot, or kNoSlot for a shot of the arena's.
    Projectile(int owner, int collisionTag);

    // One frame of the flight.
    virtual void Fly() = 0;

    // A contact with anything but the shooter's ship. Neither this nor Fly is called once the projectile has expired.
    virtual void Touch(PWorldObject& /*other*/) {}

    int Owner() const { return owner_; }
    float Age() const;  // in ticks
    bool IsOnGround() const { return Motion().State() == MotionState::kOnGround; }

    void Expire() { expired_ = true; }
    void ExpireAfter(float lifetime) {
        if (Age() > lifetime) Expire();
    }

    // Takes a mesh as the model, at `position`. One that is missing leaves the projectile unseen.
    void SetMesh(std::string_view name, const Vec3& position, bool shared = false);

    // Puts another mesh in the model's place, and hands it everything that the model carried.
    void ChangeMesh(std::string_view name);

    // Enables collisions once the projectile is old enough to have left the muzzle behind.
    void ArmWhenClear();

    // Both make one step of the motion. The second stretches the bounds ahead by as much, so that a fast shot cannot
    // jump over its target.
    void Move();
    void Sweep(float radius = kPathRadius);

    // The bounds of a shot that has not moved yet.
    void SetPathBounds(float ahead = 0, float radius = kPathRadius);

    void FaceVelocity();

    static constexpr float kPathRadius = 20;

private:
    void Remove();

    int owner_;
    std::int32_t birthTick_;
    bool expired_ = false;
};
