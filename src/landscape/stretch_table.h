#pragma once

// The stretch routines, one table for each octant. They are hundreds of instances of one loop and slow to compile, so
// the build compiles each octant's table in a file of its own (see src/CMakeLists.txt), and the files side by side.

#include <array>
#include <type_traits>
#include <utility>

#include "landscape/column_painter.h"
#include "landscape/octant.h"
#include "landscape/spans.h"
#include "landscape/stretch.h"
#include "landscape/tile_stepper.h"

namespace stretch_table {

template <int Mode>
using PainterFor = ColumnPainter<(Mode & kSpanHalfResolution) != 0, (Mode & kSpanDepth) != 0>;

// The height shifts of tiles whose altitude bytes count 1, 1/2 or 1/4 of a cell: those that the game's lands use.
inline constexpr int kFirstFixedShift = VoxelHeight::kCellShift - 2;
inline constexpr int kFixedShifts = 3;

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

// A span mode's low three bits hold its octant; the table of an octant is indexed by the rest.
inline constexpr int kOctantBits = 3;
static_assert(kOctantCount == 1 << kOctantBits && kStepperOctant == kOctantCount - 1);
inline constexpr int kModesPerOctant = (kAllSpanBits + 1) >> kOctantBits;
using OctantRoutines = std::array<TileRoutines, kModesPerOctant>;

template <int Octant>
const OctantRoutines& RoutinesOfOctant() {
    static constexpr OctantRoutines kRoutines = []<int... Index>(std::integer_sequence<int, Index...>) {
        return OctantRoutines{RoutinesFor<Index << kOctantBits | Octant>()...};
    }
    (std::make_integer_sequence<int, kModesPerOctant>{});
    return kRoutines;
}

extern template const OctantRoutines& RoutinesOfOctant<0>();
extern template const OctantRoutines& RoutinesOfOctant<1>();
extern template const OctantRoutines& RoutinesOfOctant<2>();
extern template const OctantRoutines& RoutinesOfOctant<3>();
extern template const OctantRoutines& RoutinesOfOctant<4>();
extern template const OctantRoutines& RoutinesOfOctant<5>();
extern template const OctantRoutines& RoutinesOfOctant<6>();
extern template const OctantRoutines& RoutinesOfOctant<7>();

}  // namespace stretch_table
