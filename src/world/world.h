#pragma once

#include <memory>
#include <vector>

#include "core/containers/array.h"
#include "core/resources/resource.h"
#include "world/ground.h"
#include "world/mark.h"
#include "world/objects/decoration.h"
#include "world/terrain/landscape.h"
#include "world/visible_cells.h"
#include "world/world_cell.h"

class PFrame;
class PWeb;

// An arena: a landscape, the decorations on it, and the marks from which the game sets up everything else. Over the
// landscape it builds a grid of cells, one a tile, in which the game's objects live; those that are still there when
// the world is destroyed are deleted with it.
//
// To make a world's file: `CreateWorld`, `SetName`, fill `landscape`, `decorations` and `marks`, `Save`.
class PWorld final : public PResource {
public:
    static ResourceClass<PWorld> Class;

    PWorld();
    ~PWorld() override;

    // Builds the world anew, with every cell active and shown, and looks for the waypoint graph of the world's name.
    void AfterLoad() override;

    // Forgets the scene root, the origin and the view range.
    void Reset() override;

    // Releases the decorations, deletes whatever is in the cells and lets go of the waypoint graph.
    void Purge() override;
    int MemorySize() const override;

    // The landscape is null when there is none of that name.
    void SetLandscape(const String& name);
    PLandscape* Landscape() const { return landscape.Get(); }

    PWeb* Web() const { return web_.Get(); }
    std::span<const MarkGroup> MarkGroups() const { return markGroups_; }

    // Only kept for the world's user.
    PFrame* SceneRoot() const { return sceneRoot_; }
    void SetSceneRoot(PFrame* root) { sceneRoot_ = root; }

    // Where the world's origin lies, in world units from the first column and the first row of the grid.
    float OriginX() const { return originX_; }
    float OriginZ() const { return originZ_; }

    PCellGrid& Grid() { return grid_; }

    // The cell under a point. Off the grid, `FindCell` gives null and `CellAt` the nearest.
    PWorldCell* FindCell(float x, float z);
    PWorldCell& CellAt(float x, float z);
    // On the grid and inside its margin, where an object may stay.
    bool IsInBounds(const Vec3& point);

    // The ground under a point, raised surfaces included.
    float AltitudeAt(const Vec3& point) { return CellAt(point.x, point.z).AltitudeAt(point); }

    // Gives a borrowed surface to the cells that its rectangle touches. `origin` is its corner of least x and z.
    void AddGroundProvider(const PGroundProvider& provider, const Vec3& origin);

    // Hides every cell; from then on each update shows those in a triangle ahead of the current view's camera.
    // Distance 0 shows them all instead.
    void SetViewRange(float distance, BinAngle halfAngle);

    // One frame: files the tracked objects, shows the cells in view, reports collisions, updates the active objects.
    void Update();

    Ref<PLandscape> landscape;  // changing it takes effect at `AfterLoad`
    PArray<DecorationEntry> decorations;
    PArray<MarkPlacement> marks;
    bool topView = false;
    bool compass = false;

private:
    friend class PWorldObject;

    float ColumnOf(float x) const { return (x + originX_) / kTileSize; }
    float RowOf(float z) const { return (originZ_ - z) / kTileSize; }

    void Build();
    void PlaceDecorations();
    void ReleaseDecorations();
    void CreateLandscapeGrounds();
    void CreateAltMapGrounds();
    void UpdateVisibleCells();

    float originX_ = 0;
    float originZ_ = 0;
    std::vector<std::unique_ptr<PGroundProvider>> grounds_;
    PCellGrid grid_;
    VisibleCells visibleCells_;
    PWorldList<PWorldObject> tracked_;
    PWorldList<PWorldObject> active_;
    PFrame* sceneRoot_ = nullptr;
    Ref<PWeb> web_;
    std::vector<MarkGroup> markGroups_;
};

// Null, after a message, when there is no such file.
Ref<PWorld> FindWorld(const String& name);
Ref<PWorld> CreateWorld();

// The world that was made or found last, while it exists.
inline PWorld* CurrentWorld() { return PWorld::Class.Current(); }
