// The four temperaments of computer pilots, one for each vehicle type. All have the same goals and behaviours; this is
// everything in which those differ.
#pragma once

#include <cstdint>

// When a base is preferred to a bonus: with less than `lowShare` of the store left, and a squared distance to the base
// of less than `detour` times that to the bonus.
struct BasePreference {
    double detour;
    double lowShare;
};

struct SupplyTraits {
    BasePreference secondaryAmmo;
    BasePreference primaryAmmo;
    BasePreference shield;
    BasePreference fuel;
    int threatEnduredAtShieldBase;
    double fuelUrgency;
    bool stopsAtFuelBase;          // wherever it enters the base, rather than making for its centre
    bool dithersOverTripleDamage;  // wants it only when close, by a whim that lasts some seconds
    bool givesUpUpgradeAtLimit;    // not only beyond the distance at which a bonus counts as absent
    std::uint32_t upgradeBackOff;  // microseconds
};

// At what range the super weapon is used, and how.
enum class SuperWeaponTactic {
    kSparingly,  // at middling range, and the less often the less ammunition is left
    kNever,
    kPointBlank,   // at close range, whenever the opponent is seen
    kBombardment,  // at long range, at intervals
};

// Whether a charge goes with the super weapon's attack. The one of the two that is created last has its turn first.
enum class SuperWeaponCharge { kNone, kCreatedFirst, kCreatedLast };

struct CombatTraits {
    bool needsAimAfterMisses;      // fires on only with a locked aim or at no distance
    bool aimsOnlyInRetreat;        // of the steps of a charge or a retreat
    bool standsGroundWhenHitting;  // unless it is being hit too and has the lesser shield
    bool holdsOnThroughMisses;     // keeps its place for a few misses after a hit
    bool keepsManoeuvres;          // its hunt, approach and charge outlive their ends
    double leastFlankPriority;

    SuperWeaponTactic superWeapon;
    SuperWeaponCharge charge;
    bool superWeaponNeedsDifficulty;  // not used on the easy level
    bool superWeaponIsEager;          // put first unless the two ships face each other on even terms
};

struct PersonalityTraits {
    int index;  // 0 to kPersonalityCount - 1
    SupplyTraits supply;
    CombatTraits combat;
};

inline constexpr int kPersonalityCount = 4;

extern const PersonalityTraits AIPilot1;  // the Handy's
extern const PersonalityTraits AIPilot2;  // the Medium's
extern const PersonalityTraits AIPilot3;  // the Fast's
extern const PersonalityTraits AIPilot4;  // the Big Truck's
