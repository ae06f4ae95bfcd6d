#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/maths/vec3.h"
#include "world/objects/world_object.h"
#include "world/world_link.h"

class PGroundProvider;

// The square of the world over one landscape tile: the objects in it, which of them collide, whether they are shown
// and active, and the surfaces that give its ground.
class PWorldCell {
public:
    // The cell enters itself into `collisionCells` while it may hold colliders.
    PWorldCell(int column, int row, PWorldList<PWorldCell>& collisionCells);
    ~PWorldCell();

    int Column() const { return column_; }
    int Row() const { return row_; }
    bool IsShown() const { return shown_; }
    bool IsActive() const { return active_; }
    const PWorldList<PWorldObject>& Members() const { return members_; }

    // The ground under a point: the landscape, unless a raised surface lies nearer to the point or within 500 units.
    float AltitudeAt(const Vec3& point) const;

    // Providers are borrowed. The first is the landscape's.
    void AddGround(const PGroundProvider& provider) { grounds_.push_back(&provider); }
    void ReleaseGrounds() { grounds_.clear(); }
    std::span<const PGroundProvider* const> Grounds() const { return grounds_; }

    // Each passes the call on to the members, if it changes the cell's state.
    void Show();
    void Hide();
    void Activate();
    void Deactivate();

    void AddMember(PWorldLink<PWorldObject>& link) { members_.Append(link); }
    void AddCollider(PWorldLink<PWorldObject>& link, CollisionKind kind);

    // Tests the colliders among themselves, and against those of the neighbours that follow in the collision cells.
    void TestCollisions();

    // Deletes every member, whatever its reference count.
    void DeleteMembers();

    // Lets go of members and providers; the members live on without a cell.
    void Clear();

private:
    friend class VisibleCells;

    bool HasColliders() const { return !solid_.IsEmpty() || !passive_.IsEmpty(); }
    void JoinCollisionCells();
    void TestAgainst(const PWorldCell& other) const;

    std::vector<const PGroundProvider*> grounds_;
    PWorldList<PWorldObject> members_;
    PWorldList<PWorldObject> solid_;
    PWorldList<PWorldObject> passive_;
    PWorldList<PWorldCell>& collisionCells_;
    PWorldLink<PWorldCell> collisionLink_{this};
    int column_;
    int row_;
    bool shown_ = false;
    bool active_ = false;
    bool leavingView_ = false;
};

// A world's cells, row by row. A cell keeps its address for as long as it exists.
class PCellGrid {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return cells_.empty(); }
    std::span<const std::unique_ptr<PWorldCell>> Cells() const { return cells_; }

    // A place off the grid gives the nearest cell; a grid without cells, an empty one.
    PWorldCell& At(int column, int row);

    // The first five and the last six columns and rows are a margin, in which objects are out of bounds.
    bool IsInsideMargin(const PWorldCell& cell) const;

    // Cells inside both sizes are kept, with their members.
    void Resize(int width, int height);

    void ActivateCells();
    void DeactivateCells();

    // The collision pass.
    void TestCollisions();

private:
    PWorldList<PWorldCell> collisionCells_;
    std::vector<std::unique_ptr<PWorldCell>> cells_;
    PWorldCell nowhere_{0, 0, collisionCells_};
    int width_ = 0;
    int height_ = 0;
};
