#pragma once

#include <cstdint>
#include <vector>

#include "core/maths/vec3.h"
#include "core/text/string.h"

class PWorld;

// A path cell is 2^PathCellShift map cells a side, from 0 to 7. Set it before a world is entered.
inline int PathCellShift = 3;

// The log2 of the path cells along a tile's side, as of the last `InitPathSearch`.
inline int PathCellBitsX = 0;
inline int PathCellBitsZ = 0;

// Set by the commands `ascend_treshold` and `descend_treshold`.
inline int AscendThreshold = 13;
inline int DescendThreshold = 13;

// A place on the grid of path cells that covers the whole world.
struct PPathCell {
    int column = 0;
    int row = 0;

    // The offsets are the world's origin offsets, in world units.
    void SetFromWorld(const Vec3& position, int offsetX, int offsetZ);

    bool operator==(const PPathCell&) const = default;
};

// An estimate of the cost of a path between two path cells. It errs on the high side.
int PathHeuristic(int column0, int row0, int column1, int row1);

// Prepares the path cells for a world that has a landscape. Every world does this when it is built.
void InitPathSearch(const PWorld& world);

// Notes when a piece of work began and when it reached a mark, in microseconds.
class PProfileTimer {
public:
    // A timer is in `ProfileTimers` for as long as it exists.
    explicit PProfileTimer(String name);
    PProfileTimer(const PProfileTimer&) = delete;
    PProfileTimer& operator=(const PProfileTimer&) = delete;
    ~PProfileTimer();

    const String& Name() const { return name_; }
    void Start();
    void Mark();
    std::uint32_t Elapsed() const { return mark_ - start_; }

private:
    String name_;
    std::uint32_t start_;
    std::uint32_t mark_;
};

const std::vector<const PProfileTimer*>& ProfileTimers();
