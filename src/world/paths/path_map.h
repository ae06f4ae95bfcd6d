#pragma once

#include <cstdint>

#include "core/containers/grid.h"
#include "core/resources/resource.h"

// Says, for the path cells of the tile of the same name, how hard each is to leave in each of eight directions.
// Direction d lies d eighths of a turn from +x towards +z.
class PTilePathMap final : public PResource {
public:
    static ResourceClass<PTilePathMap> Class;

    static constexpr int kDirections = 8;

    // A cell holds one of these for direction d in its bits 2d and 2d + 1. Any other value is open too.
    enum Passage : std::uint16_t { kOpen = 0, kSlope = 2, kBlocked = 3 };

    PTilePathMap() : PResource{Class} {}

    // 0 for a cell or a direction that does not exist.
    int StepCost(int column, int row, int direction) const;

    bool Render(PScreen*, const ViewSpec*) override { return true; }
    ViewOptions ViewInfo() override { return {.renders = true, .lowest = Vec3UnitX}; }

    PGrid<std::uint16_t> cells;

private:
    bool LoadData(PFile& file) override;
    void SaveData(PFile& file) const override;
};

Ref<PTilePathMap> FindTilePathMap(const String& name);
