#pragma once

#include <string_view>

#include "vehicles/tuning/tuning.h"

class OShip;

// Whether the local player is told that a store is full. It is said once for each filling.
enum class Announce : bool { kNo, kYes };

// With less than this in the tank a ship can only crawl, on a share of its power.
inline constexpr float kLowFuel = 100;
inline constexpr float kLowFuelPower = 1.0f / 3;

// A ship's shield, fuel and ammunition, and the level of its super weapon.
class ShipStores {
public:
    explicit ShipStores(const OShip& ship) : ship_(ship) {}

    const StoreAmounts& Amounts() const { return amounts_; }
    void SetAmounts(const StoreAmounts& amounts) { amounts_ = amounts; }

    int SecondaryLevel() const { return secondaryLevel_; }
    void SetSecondaryLevel(int level) { secondaryLevel_ = static_cast<std::uint8_t>(level); }

    // To the initial values of the ship's ratings.
    void Refill();

    // See OShip::AddFuel.
    bool AddFuel(int amount, Announce announce);
    bool AddShield(int amount, Announce announce);
    bool AddPrimaryAmmo(int amount, Announce announce);
    bool AddSecondaryAmmo(int amount, Announce announce);

    // Takes a hit, whatever is left. The shield may go below 0.
    void DrainShield(float amount) { amounts_.shield -= amount * SpendShieldCharge(); }

    // A ship enters a shield base's zone charged. The first hit there counts double and spends the charge, and without
    // it the ship gains no shield until it has been outside again.
    void SetInShieldZone(bool inside);
    bool IsInShieldZone() const { return inShieldZone_; }
    bool HasShieldCharge() const { return shieldCharge_; }

private:
    enum class Change { kDone, kFilled, kRefused };

    // One store, with the flag that allows its next announcement and the key of that text.
    struct Store {
        float& value;
        float maximum;
        bool& mayAnnounce;
        std::string_view fullKey;
    };

    Change Add(const Store& store, float amount, Announce announce);
    void AnnounceFull(const Store& store, Announce announce) const;
    float SpendShieldCharge();

    const OShip& ship_;
    StoreAmounts amounts_{.fuel = 500000, .shield = 150, .primaryAmmo = 50, .secondaryAmmo = 5};
    std::uint8_t secondaryLevel_ = 1;
    bool mayAnnounce_ = true;
    bool mayAnnounceSecondary_ = true;
    bool inShieldZone_ = false;
    bool shieldCharge_ = true;
};
