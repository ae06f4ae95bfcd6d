#include "arena/weapons/primary/primary_shot.h"

#include "arena/effects/blasts/ballshock.h"
#include "vehicles/ship/ship.h"

namespace {

constexpr float kGroundClearance = 20;
constexpr float kSplashDamage = 2;  // times the power

}  // namespace

PrimaryShot::PrimaryShot(ShotKind kind, const Shot& shot, const ShotRating& rating, SoundId towerSound)
    : Projectile(shot.owner, ShotTag(kind, shot.owner)), rating_(rating), towerSound_(towerSound) {
    Motion().SetMass(kShotMass);
    Motion().SetGroundClearance(kGroundClearance);
    Motion().SetVelocity(shot.direction * rating.speed);
}

void PrimaryShot::Touch(PWorldObject& other) {
    if (OShip* ship = AsShip(other)) {
        ship->Damage(rating_.power, Owner());
        ship->Push(Position());
    } else if (auto* tower = dynamic_cast<BlastTarget*>(&other)) {
        tower->Drain(rating_.power);
        PlaySound(towerSound_, Position());
    } else {
        return;
    }
    Impact();
    Expire();
}

void PrimaryShot::LandOrAge() {
    if (IsOnGround()) {
        Detonate();
        Expire();
    }
    ExpireAfter(rating_.lifetime);
}

void PrimaryShot::Blast(const Splash& splash) const {
    const float power = rating_.power;
    BallshockBlast(Owner(), Position(), ToInt(splash.radius * power), splash.force * power, kSplashDamage * power);
}
