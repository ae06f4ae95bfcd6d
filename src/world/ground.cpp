#include "world/ground.h"

#include "core/console/command.h"
#include "core/maths/convert.h"
#include "world/paths/path_map.h"
#include "world/terrain/alt_map.h"
#include "world/terrain/landscape.h"

namespace {

const PCommand kPathMap{"path_map", "enable/disable path maps", [](const StringArray&) {
                            PathMapsEnabled = !PathMapsEnabled;
                            ConsoleOut << (PathMapsEnabled ? "path map enabled !\n" : "path map disabled !\n");
                        }};

Ref<PTilePathMap> LoadPathMap(const PTile& tile) {
    if (!PathMapsEnabled) return nullptr;
    Ref<PTilePathMap> pathMap = FindTilePathMap(tile.Name());
    if (!pathMap) {
        ConsoleOut << "Cancelling path map loading !\n";
        PathMapsEnabled = false;
    }
    return pathMap;
}

int CellInTile(float distance) { return ToInt(distance / kMapCellSize) & (kTileCells - 1); }

}  // namespace

PLandscapeGround::PLandscapeGround(const PLandscapeCell& cell, float originX, float originZ)
    : tile_(cell.tile), origin_{originX, 0, originZ} {
    if (!tile_) return;
    origin_.y = static_cast<float>(cell.baseAltitude) * kMapCellSize;
    pathMap_ = LoadPathMap(*tile_);
}

PLandscapeGround::~PLandscapeGround() = default;

// Unlike `PLandscape::AltitudeAt`, this keeps the fractions of an altitude step and rounds from the tile's corner.
std::optional<float> PLandscapeGround::HeightAt(const Vec3& point) const {
    if (!tile_ || !tile_->Texels()) return 0;
    const int altitude = tile_->AltitudeAt(CellInTile(point.x - origin_.x), CellInTile(-(origin_.z + point.z)));
    return static_cast<float>((altitude * kMapCellSize) >> tile_->AltShift()) + origin_.y;
}

float PLandscapeGround::MaxHeight() const {
    return tile_ ? static_cast<float>(tile_->MaxAlt() * kMapCellSize) + origin_.y : 0;
}

float PLandscapeGround::ExtentX() const { return kTileSize; }

float PLandscapeGround::ExtentZ() const { return kTileSize; }

int PLandscapeGround::StepCost(int column, int row, int direction) const {
    return pathMap_ ? pathMap_->StepCost(column, row, direction) : 0;
}

PAltMapGround::PAltMapGround(Ref<PAltMap> map) : map_(std::move(map)) {}

PAltMapGround::~PAltMapGround() = default;

std::optional<float> PAltMapGround::HeightAt(const Vec3& point) const { return map_->HeightAt(point); }

float PAltMapGround::MinHeight() const { return map_->origin.y; }

float PAltMapGround::MaxHeight() const { return map_->origin.y + map_->dimension.y; }

float PAltMapGround::ExtentX() const { return map_->dimension.x; }

float PAltMapGround::ExtentZ() const { return map_->dimension.z; }

Vec3 PAltMapGround::Origin() const { return map_->origin; }
