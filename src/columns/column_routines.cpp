#include "columns/column_routines.h"

#include <array>
#include <utility>

#include "columns/drawers.h"
#include "columns/steppers.h"
#include "landscape/octant.h"

namespace {

template <MapAxis Minor, int Position>
constexpr ColumnRoutine RoutineAt() {
    if constexpr (Position < kColumnStepperCount) {
        return std::array{ColumnStepFlat, ColumnStepVoxel, ColumnStepVoxelTwoCell<Minor>}[Position];
    } else {
        constexpr auto kDrawer = static_cast<ColumnDrawer>((Position - kColumnStepperCount) % kColumnDrawerCount);
        constexpr auto kVariant = static_cast<ColumnVariant>((Position - kColumnStepperCount) / kColumnDrawerCount);
        return ColumnDraw<kDrawer, Minor, kVariant>;
    }
}

// The steps carry their own signs, so all that tells one octant's routines from another's is the minor axis.
template <MapAxis Minor>
constexpr auto kRoutines = []<int... Position>(std::integer_sequence<int, Position...>) {
    return std::array{RoutineAt<Minor, Position>()...};
}
(std::make_integer_sequence<int, kColumnRoutineCount>{});

}  // namespace

ColumnRoutine ColumnRoutineAt(int octant, int position) {
    if (position < 0 || position >= kColumnRoutineCount) return nullptr;
    return MinorAxisOf(octant) == MapAxis::kX ? kRoutines<MapAxis::kX>[position] : kRoutines<MapAxis::kY>[position];
}

ColumnRoutine ColumnRoutineFor(int octant, ColumnStepper stepper) {
    return ColumnRoutineAt(octant, static_cast<int>(stepper));
}

ColumnRoutine ColumnRoutineFor(int octant, ColumnDrawer drawer, ColumnVariant variant) {
    const int firstOfVariant = kColumnStepperCount + static_cast<int>(variant) * kColumnDrawerCount;
    return ColumnRoutineAt(octant, firstOfVariant + static_cast<int>(drawer));
}
