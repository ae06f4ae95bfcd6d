#pragma once

#include <cstdint>
#include <optional>

class OShip;

// Makes up the firing of a ship that a recording moves: bursts and pauses of random length, whenever there is open
// ground ahead.
class DemoGunner {
public:
    // Ticks until the first use of each.
    struct Delays {
        int superWeapon;
        int boost;
    };

    // A time of random length, in ticks.
    struct Span {
        int least;
        int randomExtra;
    };

    void Start(const Delays& delays);
    void Update(OShip& ship);

private:
    enum class Fire { kNone, kPrimary, kSecondary, kPrimaryWithBoost };

    // Due at once until it is set.
    class Timer {
    public:
        void Set(int ticks);
        void Set(const Span& span);
        bool IsDue() const;

    private:
        std::optional<std::int32_t> end_;
    };

    void OpenFire(OShip& ship);
    void CeaseFire();

    Fire fire_ = Fire::kNone;
    Timer action_;
    Timer superWeapon_;
    Timer boost_;
};
