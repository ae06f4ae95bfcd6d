#pragma once

#include "arena/weapons/projectile.h"
#include "arena/weapons/weapon.h"
#include "match/sound_bank.h"
#include "vehicles/tuning/tuning.h"

// What a primary weapon launches: it flies straight, hurts the ship or tower that it hits, and goes off on the ground.
class PrimaryShot : public Projectile {
protected:
    // The blast on the ground, in multiples of the shot's power.
    struct Splash {
        float radius;
        float force;
    };
    static constexpr Splash kMissileSplash{.radius = 14, .force = 10};

    // The shot gets its velocity here; its model is left to the derived class.
    PrimaryShot(ShotKind kind, const Shot& shot, const ShotRating& rating, SoundId towerSound);

    void Touch(PWorldObject& other) override;

    // What is seen of a hit, and what happens on the ground. The shot expires after either.
    virtual void Impact() = 0;
    virtual void Detonate() = 0;

    // The end of every Fly: meets the ground, or runs out of time.
    void LandOrAge();

    void Blast(const Splash& splash) const;
    const ShotRating& Rating() const { return rating_; }

private:
    ShotRating rating_;
    SoundId towerSound_;
};
