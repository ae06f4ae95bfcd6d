#pragma once

#include "datagen/arenas/ground/relief.h"

namespace datagen {

constexpr float kShipRadius = 160;

// Where a ship can go without meeting a cliff, a wall, a lake or a shut door.
class Passage {
public:
    static constexpr float kStep = kBlockCells * kMapCellSize;

    Passage(const Plan& plan, const Relief& relief);

    // The distance to the nearest obstacle.
    float Room(Point at) const { return room_.Sample(BlockOf(at)); }
    float RoomAlong(Point from, Point to) const;

    // Whether a ship can get there from the first start.
    bool IsReachable(Point at) const;

private:
    Point BlockOf(Point at) const { return window_.Place(at) * (1.0f / kBlockCells); }
    void MeasureRoom();
    void Flood(Point from);

    Window window_;
    Grid<float> room_;
    Grid<std::uint8_t> reachable_;
};

// Too steep, too high or too wet for a ship.
bool IsObstacle(const Relief& relief, Point at);

}  // namespace datagen
