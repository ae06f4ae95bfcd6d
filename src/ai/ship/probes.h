#pragma once

#include "world/objects/world_object.h"

class OShip;

// A ship's eyes: a triangle ahead of it, searched from near to far for another ship that the landscape does not hide.
// A shot of the player's that is noticed first holds the attention, and hides any ship beyond it.
class AIShipProbes {
public:
    enum class View {
        kNarrow,  // the computer's own: 45 degrees to each side and up to four tiles ahead
        kWide,    // what it supposes the player to see
    };

    AIShipProbes(const OShip& ship, View view) : ship_(ship), view_(view) {}

    // Looks. A ship that is not built yet sees nothing.
    void Tick();

    // What the last look found, or null.
    PWorldObject* SeenShip() const { return seenShip_.Get(); }

private:
    const OShip& ship_;
    View view_;
    WeakObject<PWorldObject> seenShip_;
};

// Only the nearer half of the line is tested, so a target just behind a ridge is seen.
bool LineOfSight(const Vec3& from, const Vec3& to);
