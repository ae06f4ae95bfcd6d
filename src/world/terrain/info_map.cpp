#include "world/terrain/info_map.h"

#include "core/resources/field.h"
#include "world/terrain/stored_grid.h"

ResourceClass<PInfoMap> PInfoMap::Class{{.name = "PInfoMap", .fileType = "imp", .dictionarySize = 1024},
                                        {
                                            {"View up", &PInfoMap::viewUp},
                                            {"View Obstacle", &PInfoMap::viewObstacles},
                                            {"Min Obst size", &PInfoMap::minObstacleSize},
                                            {"View Flat", &PInfoMap::viewFlat},
                                            {"View Slope", &PInfoMap::viewSlopes},
                                            {"Min Slope Size", &PInfoMap::minSlopeSize},
                                            {"View corridor", &PInfoMap::viewCorridors},
                                            {"View steps", &PInfoMap::viewSteps},
                                        }};

bool PInfoMap::LoadData(PFile& file) { return ReadStoredGrid(file, grids[0]) && ReadStoredGrid(file, grids[1]); }

void PInfoMap::SaveData(PFile& file) const {
    for (const auto& grid : grids) WriteStoredGrid(file, grid);
}
