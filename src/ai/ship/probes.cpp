#include "ai/ship/probes.h"

#include <array>
#include <span>

#include "ai/ship/distances.h"
#include "arena/weapons/projectile.h"
#include "scene/mesh/ray_tests.h"
#include "scene/render_object.h"
#include "vehicles/ship/ship.h"
#include "world/visible_cells.h"
#include "world/world.h"

namespace {

using View = AIShipProbes::View;

constexpr std::size_t kMostCells = 80;
constexpr std::size_t kMostNearObjects = 32;
constexpr float kSightStep = 128;

// The cells of a view are cut, from near to far, into equal bands. The first is searched with more care.
struct ViewShape {
    Vec3 rightCorner;  // in tiles from the ship
    std::size_t bands;
    std::size_t searchedBands;
};

constexpr ViewShape kNarrowShape{{4, 0, 4}, 6, 4};
constexpr ViewShape kWideShape{{7, 0, 6}, 7, 7};

// A list in order of distance, in which equals keep their order. When it is full it takes no more.
template <class T, std::size_t Capacity>
class NearestFirst {
public:
    void Add(T& item, double distanceSq) {
        if (count_ == Capacity) return;
        std::size_t place = count_++;
        for (; place > 0 && distances_[place - 1] > distanceSq; --place) {
            items_[place] = items_[place - 1];
            distances_[place] = distances_[place - 1];
        }
        items_[place] = &item;
        distances_[place] = distanceSq;
    }

    std::span<T* const> Items() const { return {items_.data(), count_}; }

private:
    std::array<T*, Capacity> items_{};
    std::array<double, Capacity> distances_{};
    std::size_t count_ = 0;
};

bool IsShip(const PWorldObject& object) { return IsShipSlot(object.CollisionTag() - kFirstShipTag); }

bool IsPlayersShot(const PWorldObject& object) {
    const int tag = object.CollisionTag();
    return IsShotTag(tag) && ShotOwner(tag) == LocalPlayerSlot;
}

const Vec3& DrawnPosition(const PWorldObject& object) {
    return object.Model() ? object.Model()->WorldPosition() : object.Position();
}

// One look from where a ship is now.
class Glance {
public:
    Glance(const OShip& ship, View view);

    // The first ship or shot that catches the eye, or null.
    PWorldObject* Notice() const;

private:
    using Cells = std::span<PWorldCell* const>;

    PWorldObject* NoticeNear(Cells cells) const;
    PWorldObject* NoticeFar(Cells cells) const;
    bool IsInSight(const PWorldObject& object) const { return LineOfSight(eye_, DrawnPosition(object)); }

    const PWorldObject& viewer_;
    const ViewShape& shape_;
    Vec3 eye_;
    std::array<Vec2, 3> triangle_;
    NearestFirst<PWorldCell, kMostCells> cells_;
};

Glance::Glance(const OShip& ship, View view)
    : viewer_(ship), shape_(view == View::kNarrow ? kNarrowShape : kWideShape), eye_(ship.BodyPosition()) {
    const Matrix& body = ship.BodyPart()->world;
    const Vec3& reach = shape_.rightCorner;
    const Vec3 left = Vec3Rotate({-reach.x, 0, reach.z}, body);
    const Vec3 right = Vec3Rotate(reach, body);
    const Vec3 behind = Vec3Rotate({0, 0, -1}, body);

    const auto onMap = [this](float x, float z) { return Vec2{eye_.x + kTileSize * x, eye_.z + kTileSize * z}; };
    triangle_ = {onMap(left.x, left.z), onMap(right.x, right.z), onMap(0, 0)};

    const auto collect = [&](float x, float z) {
        const Vec2 point = onMap(x, z);
        if (PWorldCell* cell = CurrentWorld()->FindCell(point.x, point.y)) cells_.Add(*cell, x * x + z * z);
    };
    ScanTriangle(left, right, behind, std::cref(collect));
}

// The cells that do not fill a band belong to the last.
PWorldObject* Glance::Notice() const {
    const Cells cells = cells_.Items();
    const std::size_t nearCount = cells.size() / shape_.bands;
    const std::size_t testedCount =
        shape_.searchedBands < shape_.bands ? shape_.searchedBands * nearCount : cells.size();
    PWorldObject* noticed = NoticeNear(cells.first(nearCount));
    return noticed ? noticed : NoticeFar(cells.subspan(nearCount, testedCount - nearCount));
}

// The nearest cells reach round the viewer, so here an object must really lie in the triangle. Ships come before shots.
PWorldObject* Glance::NoticeNear(Cells cells) const {
    NearestFirst<PWorldObject, kMostNearObjects> objects;
    for (const PWorldCell* cell : cells) {
        for (PWorldObject& object : cell->Members()) {
            const Vec3& position = DrawnPosition(object);
            const bool placed = position != Vec3Zero;
            if (&object == &viewer_ || !placed || !PointInPolygon(position.x, position.z, triangle_)) continue;
            objects.Add(object, HorizontalDistanceSq(position, eye_));
        }
    }
    for (const auto isWanted : {IsShip, IsPlayersShot}) {
        for (PWorldObject* object : objects.Items()) {
            if (isWanted(*object) && IsInSight(*object)) return object;
        }
    }
    return nullptr;
}

PWorldObject* Glance::NoticeFar(Cells cells) const {
    for (const PWorldCell* cell : cells) {
        for (PWorldObject& object : cell->Members()) {
            if (&object != &viewer_ && (IsShip(object) || IsPlayersShot(object)) && IsInSight(object)) return &object;
        }
    }
    return nullptr;
}

}  // namespace

void AIShipProbes::Tick() {
    if (!ship_.BodyPart()) return;
    PWorldObject* noticed = Glance{ship_, view_}.Notice();
    seenShip_ = noticed && IsShip(*noticed) ? noticed : nullptr;
}

bool LineOfSight(const Vec3& from, const Vec3& to) {
    const PLandscape& landscape = *CurrentWorld()->Landscape();
    const Vec3 step = (to - from).Normalized() * kSightStep;
    Vec3 sample = from;
    for (int left = ToInt(Distance(from, to) / (2 * kSightStep)); left > 0; --left) {
        if (landscape.AreaAltitudeAt(sample.x, sample.z) > sample.y) return false;
        sample += step;
    }
    return true;
}
