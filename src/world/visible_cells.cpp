#include "world/visible_cells.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/maths/convert.h"
#include "core/maths/matrix.h"
#include "world/world.h"

namespace {

using Visit = std::function<void(float x, float z)>;

// In cells. Nothing sees this far, and a float could not count its way across much more.
constexpr float kLongestReach = 4096;

constexpr int kMostVisibleCells = 1 << 16;

// A side of the triangle, followed row by row.
struct Edge {
    float x;
    float step;
};

bool IsWithinReach(const Vec3& corner) {
    return std::abs(corner.x) <= kLongestReach && std::abs(corner.z) <= kLongestReach;
}

void ScanRows(float firstZ, float lastZ, Edge left, Edge right, const Visit& visit) {
    right.x += 0.5f;
    for (float z = firstZ; z <= lastZ; z += 1) {
        for (float x = left.x; x <= right.x; x += 1) visit(x, z);
        left.x += left.step;
        right.x += right.step;
    }
}

float StepPerRow(float fromX, float toX, float height) { return height > 0 ? (toX - fromX) / height : 0; }

// The triangle widens from its apex to a side along the last row.
void ScanFlatTop(const Vec3& apex, float x0, float x1, float sideZ, const Visit& visit) {
    const auto [left, right] = std::minmax(x0, x1);
    const float height = sideZ - apex.z;
    ScanRows(apex.z, sideZ, {apex.x, StepPerRow(apex.x, left, height)}, {apex.x, StepPerRow(apex.x, right, height)},
             visit);
}

// The triangle narrows from a side along the first row to its apex.
void ScanFlatBottom(float x0, float x1, float sideZ, const Vec3& apex, const Visit& visit) {
    const auto [left, right] = std::minmax(x0, x1);
    const float height = apex.z - sideZ;
    ScanRows(sideZ, apex.z, {left, StepPerRow(left, apex.x, height)}, {right, StepPerRow(right, apex.x, height)},
             visit);
}

}  // namespace

void ScanTriangle(Vec3 low, Vec3 middle, Vec3 high, const Visit& visit) {
    if (!IsWithinReach(low) || !IsWithinReach(middle) || !IsWithinReach(high)) return;
    if (low.z > middle.z) std::swap(low, middle);
    if (middle.z > high.z) std::swap(middle, high);
    if (low.z > middle.z) std::swap(low, middle);

    if (low.z == middle.z) {
        ScanFlatBottom(low.x, middle.x, middle.z, high, visit);
    } else if (middle.z == high.z) {
        ScanFlatTop(low, middle.x, high.x, middle.z, visit);
    } else {
        const float cut = low.x + (middle.z - low.z) * (high.x - low.x) / (high.z - low.z);
        ScanFlatTop(low, cut, middle.x, middle.z, visit);
        ScanFlatBottom(middle.x, cut, middle.z, high, visit);
    }
}

void VisibleCells::SetRange(float distance, BinAngle halfAngle) {
    distance_ = distance / kTileSize;
    halfWidth_ = static_cast<float>(std::tan(halfAngle * 2 * std::numbers::pi / kFullTurn) * distance_);
    capacity_ = std::clamp(ToInt((halfWidth_ + 1) * (distance_ + 1) * 3), 0, kMostVisibleCells);
    shown_.clear();
    shown_.reserve(capacity_);
    scanned_.reserve(capacity_);
}

void VisibleCells::Update(PWorld& world, const Matrix* camera) {
    if (!IsLimited()) return;
    scanned_.clear();
    if (camera) ScanViewTriangle(world, *camera);

    for (PWorldCell* cell : shown_) cell->leavingView_ = true;
    for (PWorldCell* cell : scanned_) {
        cell->leavingView_ = false;
        cell->Show();
    }
    for (PWorldCell* cell : shown_) {
        if (std::exchange(cell->leavingView_, false)) cell->Hide();
    }
    shown_.swap(scanned_);
}

void VisibleCells::ScanViewTriangle(PWorld& world, const Matrix& camera) {
    const auto collect = [&](float x, float z) {
        PWorldCell* cell = world.FindCell(camera.t.x + kTileSize * x, camera.t.z + kTileSize * z);
        if (cell && scanned_.size() < capacity_) scanned_.push_back(cell);
    };
    const Vec3 farLeft = Vec3Rotate({-halfWidth_, 0, distance_}, camera);
    const Vec3 farRight = Vec3Rotate({halfWidth_, 0, distance_}, camera);
    const Vec3 behind = Vec3Rotate({0, 0, -1}, camera);
    ScanTriangle(farLeft, farRight, behind, std::cref(collect));
}
