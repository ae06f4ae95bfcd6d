#include "world/world_cell.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/object.h"
#include "world/ground.h"

namespace {

// A raised surface this near to a point is its ground, however near the landscape is.
constexpr float kSurfaceReach = 500;

constexpr int kLowMargin = 5;
constexpr int kHighMargin = 6;

bool AreNeighbours(const PWorldCell& a, const PWorldCell& b) {
    return std::abs(a.Column() - b.Column()) <= 1 && std::abs(a.Row() - b.Row()) <= 1;
}

}  // namespace

PWorldCell::PWorldCell(int column, int row, PWorldList<PWorldCell>& collisionCells)
    : collisionCells_(collisionCells), column_(column), row_(row) {}

PWorldCell::~PWorldCell() { Clear(); }

float PWorldCell::AltitudeAt(const Vec3& point) const {
    if (grounds_.empty()) return 0;
    float altitude = grounds_.front()->HeightAt(point).value_or(0);
    float window = std::max(std::abs(point.y - altitude), kSurfaceReach);
    for (const PGroundProvider* surface : Grounds().subspan(1)) {
        const std::optional<float> height = surface->HeightAt(point);
        if (height && std::abs(point.y - *height) < window) {
            altitude = *height;
            window = std::abs(point.y - altitude);
        }
    }
    return altitude;
}

void PWorldCell::Show() {
    if (shown_) return;
    shown_ = true;
    for (PWorldObject& member : members_) member.Show();
}

void PWorldCell::Hide() {
    if (!shown_) return;
    shown_ = false;
    for (PWorldObject& member : members_) member.Hide();
}

void PWorldCell::Activate() {
    if (active_) return;
    active_ = true;
    for (PWorldObject& member : members_) member.Activate();
    if (HasColliders()) JoinCollisionCells();
}

void PWorldCell::Deactivate() {
    if (!active_) return;
    active_ = false;
    for (PWorldObject& member : members_) member.Deactivate();
    collisionLink_.Unlink();
}

void PWorldCell::AddCollider(PWorldLink<PWorldObject>& link, CollisionKind kind) {
    (kind == CollisionKind::kSolid ? solid_ : passive_).Append(link);
    JoinCollisionCells();
}

void PWorldCell::JoinCollisionCells() {
    if (!collisionLink_.IsLinked()) collisionCells_.Append(collisionLink_);
}

void PWorldCell::TestCollisions() {
    if (!HasColliders()) {
        collisionLink_.Unlink();
        return;
    }
    TestAgainst(*this);
    if (solid_.IsEmpty() || !collisionLink_.IsLinked()) return;
    for (const PWorldCell& later : collisionCells_.After(collisionLink_)) {
        if (AreNeighbours(*this, later)) TestAgainst(later);
    }
}

void PWorldCell::TestAgainst(const PWorldCell& other) const {
    TestCollisionLists(solid_, other.solid_);
    TestCollisionLists(solid_, other.passive_);
}

void PWorldCell::DeleteMembers() {
    while (const PWorldObject* member = members_.First()) {
        delete member;
        FlushDeferredDeletions();
    }
}

void PWorldCell::Clear() {
    for (PWorldObject& member : members_) member.LeaveCell();
    collisionLink_.Unlink();
    ReleaseGrounds();
}

PWorldCell& PCellGrid::At(int column, int row) {
    if (cells_.empty()) return nowhere_;
    return *cells_[std::clamp(row, 0, height_ - 1) * width_ + std::clamp(column, 0, width_ - 1)];
}

bool PCellGrid::IsInsideMargin(const PWorldCell& cell) const {
    return cell.Column() >= kLowMargin && cell.Column() < width_ - kHighMargin && cell.Row() >= kLowMargin &&
           cell.Row() < height_ - kHighMargin;
}

void PCellGrid::Resize(int width, int height) {
    std::vector<std::unique_ptr<PWorldCell>> cells;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const bool kept = column < width_ && row < height_;
            cells.push_back(kept ? std::move(cells_[row * width_ + column])
                                 : std::make_unique<PWorldCell>(column, row, collisionCells_));
        }
    }
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
}

void PCellGrid::ActivateCells() {
    for (const auto& cell : cells_) cell->Activate();
}

void PCellGrid::DeactivateCells() {
    for (const auto& cell : cells_) cell->Deactivate();
}

void PCellGrid::TestCollisions() {
    for (PWorldCell& cell : collisionCells_) cell.TestCollisions();
}
