// The sound nodes that the game's objects share. They live from start-up to shut-down, as does the sound device.
#pragma once

#include "core/maths/vec3.h"

class PSound;

// Several of these play the same sample: each is a node of its own, so that one does not cut the other short.
enum class SoundId {
    kEngine,
    kExplosion,
    kMissileLaunch,
    kLaserFlight,
    kGatlingShot,
    kSpinnerLaunch,
    kShieldHit,
    kGroundScrape,
    kSuperShieldHit,
    kMissileImpact,
    kLaserImpact,
    kGatlingImpact,
    kSpinnerImpact,
    kMissileOnTower,  // also a bomb's
    kLaserOnTower,
    kGatlingOnTower,
    kSpinnerOnTower,
    kNukeFlight,
    kElectricBoltFlight,
    kBombThrow,
    kBeamStart,
    kBeamHum,
    kNukeBlast,
    kElectricBurst,
    kElectricChargeStart,
    kElectricChargeHum,
    kBombBounce,
    kBombBlast,
    kShieldBonus,
    kFuelBonus,
    kPrimaryAmmoBonus,
    kSecondaryAmmoBonus,  // also an upgrade
    kSuperShieldBonus,
    kRadarJamBonus,
    kTripleDamageBonus,
    kTeleport,
    kTowerShot,
    kTowerImpact,
    kFuelStation,
    kGasFlame,
    kShieldStation,
    kAmmoStation,
    kGeyser,
    kDoorKey,
    kAcid,
    kStoreFull,
    kMenuMove,
    kMenuSelect,
    kOne,
    kTwo,
    kThree,
    kGo,
    kTimeOut,
    kYouWin,
    kYouLose,
};

inline constexpr float kMusicVolume = 0.65f;

// Creates the sound device and the nodes, and sets the game's volumes. GameCamera becomes the listener.
void LoadSoundBank(int detailLevel);
void FreeSoundBank();

// Null while the bank is not loaded. A node whose sample is missing exists and stays silent.
PSound* BankSound(SoundId id);

// Plays a node once from its start; safe without a bank.
void PlaySound(SoundId id, const Vec3& position = {}, const Vec3& velocity = {});
