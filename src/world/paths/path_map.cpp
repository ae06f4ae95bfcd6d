#include "world/paths/path_map.h"

#include "world/terrain/stored_grid.h"

namespace {

constexpr int kOpenStepCost = 1;
constexpr int kSlopeStepCost = 50;
constexpr int kBlockedStepCost = 100000;

// Whole numbers in about the ratio of a square's side to its diagonal.
constexpr int kStraightWeight = 4;
constexpr int kDiagonalWeight = 6;

}  // namespace

ResourceClass<PTilePathMap> PTilePathMap::Class{{.name = "PTilePathMap", .fileType = "tpm", .dictionarySize = 512}};

int PTilePathMap::StepCost(int column, int row, int direction) const {
    if (!cells.Contains(column, row) || direction < 0 || direction >= kDirections) return 0;
    const int passage = cells.At(column, row) >> (2 * direction) & kBlocked;
    const int cost = passage == kBlocked ? kBlockedStepCost : passage == kSlope ? kSlopeStepCost : kOpenStepCost;
    return cost * (direction % 2 == 0 ? kStraightWeight : kDiagonalWeight);
}

bool PTilePathMap::LoadData(PFile& file) { return ReadStoredGrid(file, cells); }

void PTilePathMap::SaveData(PFile& file) const { WriteStoredGrid(file, cells); }

Ref<PTilePathMap> FindTilePathMap(const String& name) { return PTilePathMap::Class.FindOrLoad(name); }
