#pragma once

#include <array>
#include <cstdint>

#include "core/containers/grid.h"
#include "core/resources/resource.h"

// Two grids of bytes that classify a piece of terrain, and the switches with which an editor shows them.
class PInfoMap final : public PResource {
public:
    static ResourceClass<PInfoMap> Class;

    PInfoMap() : PResource{Class} {}

    bool Render(PScreen*, const ViewSpec*) override { return true; }
    ViewOptions ViewInfo() override { return {.renders = true}; }

    std::array<PGrid<std::uint8_t>, 2> grids;
    bool viewUp = false;
    bool viewObstacles = false;
    std::int32_t minObstacleSize = 0;
    bool viewFlat = false;
    bool viewSlopes = false;
    std::int32_t minSlopeSize = 0;
    bool viewCorridors = false;
    bool viewSteps = false;

private:
    bool LoadData(PFile& file) override;
    void SaveData(PFile& file) const override;
};
