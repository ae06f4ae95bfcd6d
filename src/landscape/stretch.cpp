#include "landscape/stretch.h"

#include <array>
#include <type_traits>
#include <utility>

#include "landscape/column_painter.h"
#include "landscape/spans.h"
#include "landscape/tile_stepper.h"

namespace {

template <int Mode>
using PainterFor = ColumnPainter<(Mode & kSpanHalfResolution) != 0, (Mode & kSpanDepth) != 0>;

// The height shifts of tiles whose altitude bytes count 1, 1/2 or 1/4 of a cell: those that the game's lands use.
constexpr int kFirstFixedShift = VoxelHeight::kCellShift - 2;
constexpr int kFixedShifts = 3;

template <int Mode, int HeightShift>
constexpr StretchRoutine VoxelRoutine() {
    constexpr int kOctant = Mode & kStepperOctant;
    using ColourSpan = std::conditional_t<(Mode & kSpanInterpolated) != 0, SpanInterpolated<kOctant>, SpanPlain>;
    using Span = std::conditional_t<(Mode & kSpanTextured) != 0, SpanTextured<kOctant, ColourSpan>, ColourSpan>;
    return StepTile<kOctant, VoxelCells<HeightShift>, Span, PainterFor<Mode>>;
}

template <int Mode>
constexpr StretchRoutine FlatRoutine() {
    return StepTile<Mode & kStepperOctant, FlatCells, SpanPlain, PainterFor<Mode>>;
}

struct TileRoutines {
    StretchRoutine flat;
    StretchRoutine voxel;  // for any height shift
    std::array<StretchRoutine, kFixedShifts> fixedShift;
};

// The depth-cue bit chooses nothing, so those modes share the routines of the others. Half resolution, which only the
// coarsest detail uses, keeps to the routine for any height shift. Both keep the number of routines, and the time they
// take to compile, down.
template <int Mode>
constexpr TileRoutines RoutinesFor() {
    if constexpr ((Mode & kSpanDepthCue) != 0) {
        return RoutinesFor<Mode & ~kSpanDepthCue>();
    } else if constexpr ((Mode & kSpanHalfResolution) != 0) {
        const StretchRoutine anyShift = VoxelRoutine<Mode, kAnyHeightShift>();
        return {FlatRoutine<Mode>(), anyShift, {anyShift, anyShift, anyShift}};
    } else {
        return {FlatRoutine<Mode>(),
                VoxelRoutine<Mode, kAnyHeightShift>(),
                {VoxelRoutine<Mode, kFirstFixedShift>(), VoxelRoutine<Mode, kFirstFixedShift + 1>(),
                 VoxelRoutine<Mode, kFirstFixedShift + 2>()}};
    }
}

constexpr auto kSpanRoutineTable = []<int... Mode>(std::integer_sequence<int, Mode...>) {
    return std::array{RoutinesFor<Mode>()...};
}
(std::make_integer_sequence<int, kAllSpanBits + 1>{});

}  // namespace

// Every stepper tells the span where in the cell the ray is, so the double-sided ones are the same routines.
StretchRoutine StretchRoutineFor(int stepperMode, int spanMode, int heightShift) {
    const TileRoutines& routines = kSpanRoutineTable[spanMode & kAllSpanBits];
    if (!(stepperMode & kStepperVoxels)) return routines.flat;
    const unsigned fixed = static_cast<unsigned>(heightShift - kFirstFixedShift);
    return fixed < kFixedShifts ? routines.fixedShift[fixed] : routines.voxel;
}
