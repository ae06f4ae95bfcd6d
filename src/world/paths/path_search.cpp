#include "world/paths/path_search.h"

#include <algorithm>
#include <cstdlib>

#include "core/clock.h"
#include "core/console/command.h"
#include "core/containers/grid.h"
#include "core/maths/convert.h"
#include "world/world.h"

namespace {

constexpr int kNodeStoreWords = 60000;

// The working storage of a search over path cells, sized for the world that was built last.
struct SearchContext {
    std::vector<std::uint32_t> nodeStore;
    PGrid<std::uint32_t> tiles;
    PProfileTimer searchTimer{"path"};
    PProfileTimer initTimer{"path_init"};
};

SearchContext& Context() {
    static SearchContext context;
    return context;
}

std::vector<const PProfileTimer*>& Timers() {
    static std::vector<const PProfileTimer*> timers;
    return timers;
}

int PathIndex(std::int64_t distance, int bitsPerTile) {
    const std::int64_t mapCell = distance / kMapCellSize;
    const std::int64_t tile = mapCell >> kTileShift;
    return static_cast<int>((mapCell & (kTileCells - 1)) >> PathCellShift | tile << bitsPerTile);
}

PCommand::Handler SetThreshold(int& threshold) {
    return [&threshold](const StringArray& arguments) {
        if (arguments.IsEmpty()) {
            ConsoleErr << "You must give a treshold.\n";
            return;
        }
        threshold = ParseInt(arguments[0]);
    };
}

const PCommand kAscend{"ascend_treshold", "[int] sets A* ascend treshold", SetThreshold(AscendThreshold)};
const PCommand kDescend{"descend_treshold", "[int] sets A* descend treshold", SetThreshold(DescendThreshold)};

}  // namespace

void PPathCell::SetFromWorld(const Vec3& position, int offsetX, int offsetZ) {
    column = PathIndex(std::int64_t{offsetX} + ToInt(position.x), PathCellBitsX);
    row = PathIndex(std::int64_t{offsetZ} - ToInt(position.z), PathCellBitsZ);
}

int PathHeuristic(int column0, int row0, int column1, int row1) {
    const int across = std::abs(column0 - column1);
    const int down = std::abs(row0 - row1);
    return 5 * std::max(across, down) + 2 * std::min(across, down);
}

void InitPathSearch(const PWorld& world) {
    SearchContext& context = Context();
    context.initTimer.Start();
    context.nodeStore.assign(kNodeStoreWords, 0);
    context.initTimer.Mark();
    context.tiles.SetDimensions(world.Landscape()->Width(), world.Landscape()->Height());
    PathCellBitsX = PathCellBitsZ = kTileShift - PathCellShift;
}

PProfileTimer::PProfileTimer(String name) : name_(std::move(name)), start_(GetMicroseconds()), mark_(start_) {
    Timers().push_back(this);
}

PProfileTimer::~PProfileTimer() { std::erase(Timers(), this); }

void PProfileTimer::Start() { mark_ = start_ = GetMicroseconds(); }

void PProfileTimer::Mark() { mark_ = GetMicroseconds(); }

const std::vector<const PProfileTimer*>& ProfileTimers() { return Timers(); }
