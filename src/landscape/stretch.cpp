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

template <int Mode>
constexpr StretchRoutine VoxelRoutine() {
    constexpr int kOctant = Mode & kStepperOctant;
    using ColourSpan = std::conditional_t<(Mode & kSpanInterpolated) != 0, SpanInterpolated<kOctant>, SpanPlain>;
    using Span = std::conditional_t<(Mode & kSpanTextured) != 0, SpanTextured<kOctant, ColourSpan>, ColourSpan>;
    return StepTile<kOctant, VoxelCells, Span, PainterFor<Mode>>;
}

template <int Mode>
constexpr StretchRoutine FlatRoutine() {
    return StepTile<Mode & kStepperOctant, FlatCells, SpanPlain, PainterFor<Mode>>;
}

struct TileRoutines {
    StretchRoutine flat;
    StretchRoutine voxel;
};

constexpr auto kSpanRoutineTable = []<int... Mode>(std::integer_sequence<int, Mode...>) {
    return std::array{TileRoutines{FlatRoutine<Mode>(), VoxelRoutine<Mode>()}...};
}
(std::make_integer_sequence<int, kAllSpanBits + 1>{});

}  // namespace

// Every stepper tells the span where in the cell the ray is, so the double-sided ones are the same routines.
StretchRoutine StretchRoutineFor(int stepperMode, int spanMode) {
    const TileRoutines& routines = kSpanRoutineTable[spanMode & kAllSpanBits];
    return stepperMode & kStepperVoxels ? routines.voxel : routines.flat;
}
