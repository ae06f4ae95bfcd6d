#pragma once

#include <map>
#include <optional>

#include "ai/paths/ai_path.h"
#include "arena/fixtures/bonus.h"
#include "arena/fixtures/door.h"
#include "world/objects/world_object.h"

class OShip;

// Keeps a ship's ways planned: one to a point of the pilot's choice and one to the nearest bonus of each type, by way
// of the key where a door is shut. Searching is dear, so each plan is kept for some frames.
class AINavigator {
public:
    explicit AINavigator(const OShip& ship) : ship_(ship) {}

    // Once a frame.
    void CountDown();

    // ---- Where to go. An empty path is followed while there is nowhere.

    void HeadFor(const Vec3& point);
    void HeadStraightFor(const Vec3& point);  // until the way is next planned
    void HeadFor(BonusType type) { wanted_ = type; }

    // Whether the ship is heading for a point to which the last search found no way.
    bool IsPointUnreachable() const { return !wanted_ && pointRoute_.path.IsEmpty(); }

    // ---- The way there

    // Once in each frame in which the ship follows it.
    const AIPath& UpdatePath();

    // For a ship that has left its path: the next update plans anew.
    void Replan() { CurrentRoute().replanCountdown = 0; }

    // The nearest that can be taken and that the player is not close to, as of the last few frames; or null.
    const OBonus* FindNearestBonus(BonusType type);

private:
    struct Route {
        AIPath path;
        int replanCountdown = 0;
        WeakObject<OBonus> bonus;
        int searchCountdown = 0;
    };

    Route& CurrentRoute() { return wanted_ ? bonusRoutes_[*wanted_] : pointRoute_; }
    OBonus* SearchForBonus(BonusType type) const;
    void PlanPath(const Vec3& to);
    void RouteToPoint();
    void RouteToBonus(BonusType type);
    void CheckDoors();

    const OShip& ship_;
    Vec3 targetPoint_;
    Route pointRoute_;
    std::map<BonusType, Route> bonusRoutes_;
    std::optional<BonusType> wanted_;  // none while the ship heads for the point
    WeakObject<ODoor> door_;           // the one whose key the ship is fetching
    int doorCountdown_ = 0;
};
