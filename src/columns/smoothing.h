#pragma once

#include <cstdint>

#include "landscape/octant.h"
#include "landscape/voxel_height.h"

// How a drawer tells the cells that it may smooth from those too near the tile's border. Both rules are laid out for
// level 0, and neither follows the border exactly.
enum class BorderRule {
    kByOffset,      // of the drawers without textures; column 0, or about two rows at either end
    kByCellNumber,  // of the textured drawers; runs on from the end of every second row into the next
};

// The colours in which a voxel is painted: `lower` as far as `split`, `upper` from there to the top.
struct ColourBands {
    std::uint8_t lower;
    std::uint8_t upper;
    VoxelHeight split;
};

// The stepper's current cell between its two neighbours on the ray's minor axis. The previous neighbour is the
// lower-numbered one, whichever way the ray runs.
template <MapAxis Minor>
class SmoothedCell {
public:
    explicit SmoothedCell(BorderRule rule);

    // Nothing else may be asked of a cell that is not.
    bool IsInterior() const;

    std::uint8_t PreviousColour() const;

    // Lowers `VoxelState.TerrainHeight` so that the top slopes down to a lower neighbour, the previous one for choice.
    void LowerTop() const;

    // Mixes the cell's colour with the previous voxel's and, in its nearer half, with the previous neighbour's.
    ColourBands Bands() const;

private:
    int NeighbourOffset(int direction) const;

    BorderRule rule_;
    int offset_;
    int fraction_;  // where the ray crosses a full-size cell
};

// Whether the voxel drawn before this one is at most two steps back.
bool FollowsPreviousVoxel();

// Makes the current cell the previous voxel of the next.
void RecordVoxel(std::uint8_t colour);
