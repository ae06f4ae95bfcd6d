#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/maths/matrix.h"
#include "world/objects/world_object.h"

class OShip;
class PCamera;

// The camera of the demos. It stands beside the way of one ship and watches it pass, and every few seconds, or when
// the ship comes too near or is hidden, cuts to the other.
class Spectator {
public:
    Spectator(OShip* first, OShip* second);

    void Update(PCamera& camera);

private:
    OShip* Subject() const;
    void Cut();
    void SetupShot(const Matrix& pose);
    void WatchSightLine(const Vec3& subject);

    std::array<WeakObject<OShip>, 2> subjects_;
    int cuts_ = 0;
    std::int32_t nextCut_;
    Vec3 position_;
    std::optional<std::int32_t> blockedSince_;
};
