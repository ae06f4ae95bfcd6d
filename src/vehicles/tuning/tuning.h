// The values that govern vehicles, weapons, bonuses, cameras and aiming. All are 0 until the profile has been loaded,
// and the console may change them between any two frames, so read them where they are needed.
// Speeds are world units a frame (40 ms); delays and lifetimes are ticks.
#pragma once

#include <array>
#include <cstdint>

#include "core/maths/vec3.h"
#include "match/pilots.h"

// Front left, front right, back right, back left.
inline constexpr int kBoosterCount = 4;
inline constexpr int kMaxCannons = 2;
inline constexpr int kSecondaryLevelCount = 3;

constexpr bool IsSecondaryLevel(int level) { return level >= 1 && level <= kSecondaryLevelCount; }

// For a table by level. A number that is no level counts as level 1.
constexpr int SecondaryLevelIndex(int level) { return IsSecondaryLevel(level) ? level - 1 : 0; }

struct BoosterTuning {
    Vec3 linkPosition;  // on the hull
    Vec3 position;      // on the link
    float mass;
    Vec3 slopeSample;  // one corner of the patch of ground that is sampled around every booster
};

struct MountTuning {
    Vec3 position;
    std::array<Vec3, kMaxCannons> hotpoints;
    int cannonCount;
};

// How far the controls tilt the boosters (in 65536ths of a turn), and how the body answers.
struct HandlingTuning {
    std::uint16_t thrustTilt;
    std::uint16_t strafeTilt;
    std::uint16_t turnTilt;
    float thrustDivisor;
    Vec3 friction;  // share of the velocity lost each frame
    float rotationRetentionXZ;
    float rotationRetentionY;
    Vec3 torqueFactors;
    float maxUpSpeed;
    float maxDownSpeed;
    float maxHorizontalSpeed;
    float collisionPower;
};

// A booster's lift at height h is (power / (h / heightScale + heightBias) + liftBias) x liftFactor, plus a spring that
// pulls towards springHeight.
struct HoverTuning {
    float liftBias;
    float heightBias;
    float heightScale;
    float minHeight;
    float liftFactor;
    float springHeight;
    float springStiffness;
    float frontBalance;
    float backBalance;
};

struct StabilizerTuning {
    float correction;  // scales the measured pitch and roll; 0 switches the stabilizer off
    float strength;
    float lookAheadDistance;
    float lookAheadPower;
};

// What is left of a step and of the velocities after touching the ground.
struct ContactResponse {
    float horizontalShare;
    float verticalShare;
    float brake;
};

struct GroundTuning {
    std::uint8_t slopePushOn;
    float slopePush;
    std::uint8_t collisionOn;
    float minSparkIntensity;
    float probeDistance;
    float probeHeight;
    ContactResponse blocked;  // the way ahead and at least one side
    ContactResponse grazing;  // the way ahead only
    float slipRatio;
};

// Values that the console and the profile keep, and that nothing in play reads.
struct IdleTuning {
    float stabilizerGrading;
    float centreHeight;
    float warpSpeedIncrement;
    float slopePower;
    int initialEnergy;
};

struct CameraSet {
    float targetDistance;
    float targetRow;  // the screen row at which the target is shown
    float targetHeight;
    float cameraHeight;
};

struct CameraTuning {
    CameraSet firstPerson;
    CameraSet middle;  // no view uses it
    CameraSet chase;
    Vec3 eyeOffsetInWorld;
    Vec3 eyeOffsetOnShip;
};

struct StoreAmounts {
    float fuel;
    float shield;
    float primaryAmmo;
    float secondaryAmmo;
};

struct ShotRating {
    float power;
    float speed;
    float cost;
    float delay;
    float lifetime;
};

// What a ship carries and how hard it hits. OShip::Ratings gives the set that applies to a ship.
struct CombatRatings {
    StoreAmounts maximum;
    float maxSecondaryLevel;
    StoreAmounts initial;
    float initialSecondaryLevel;
    float fuelConsumption;  // a frame
    ShotRating primary;
    ShotRating combo;                                        // the primary weapon's charged shot
    std::array<ShotRating, kSecondaryLevelCount> secondary;  // level 1 first

    const ShotRating& Secondary(int level) const { return secondary[SecondaryLevelIndex(level)]; }
};

struct VehicleTuning {
    std::array<BoosterTuning, kBoosterCount> boosters;
    MountTuning primaryMount;
    MountTuning secondaryMount;
    HandlingTuning handling;
    HoverTuning hover;
    StabilizerTuning stabilizer;
    GroundTuning ground;
    IdleTuning idle;
    CameraTuning camera;
    CombatRatings ratings;  // for a human driver

    // False while a value that the physics divides by is 0, as without a profile.
    bool CanDrive() const;
};

struct ArenaTuning {
    int acidLevel;
    int shieldBonus;
    int ammoBonus;
    int fuelBonus;
    int superShieldFrames;
    int radarJamFrames;
    int tripleDamageFrames;
    int warpSpeedFrames;
    float superShieldFactor;  // share of the damage that gets through
};

// The cone in which a shot is bent towards a target, as cosines of its half-angles.
struct AimAssist {
    float horizontalCosine;
    float verticalCosine;
    std::uint8_t onlyVertical;
};

struct DifficultyTuning {
    AimAssist human;
    AimAssist computer;
    std::uint8_t showsTargetMarker;
};

inline std::array<VehicleTuning, kVehicleTypeCount> VehicleTunings{};
inline ArenaTuning SharedTuning{};
inline std::array<DifficultyTuning, 3> DifficultyTunings{};

// By pilot: the shares of the vehicle's ratings that the computer gets when it plays that pilot. The two levels are
// not shares but stand as they are.
inline std::array<CombatRatings, kPilotCount> PilotFactors{};

// By pilot: the factors applied to the vehicle's ratings, as of the last profile load.
inline std::array<CombatRatings, kPilotCount> PilotRatings{};

inline const VehicleTuning& TuningOf(VehicleType type) { return VehicleTunings[IndexOf(type)]; }
const DifficultyTuning& CurrentDifficultyTuning();

void ComputeEffectivePilotValues();
