#include "landscape/stretch.h"

#include "landscape/stretch_table.h"

using namespace stretch_table;

// Every stepper tells the span where in the cell the ray is, so the double-sided ones are the same routines.
StretchRoutine StretchRoutineFor(int stepperMode, int spanMode, int heightShift) {
    static constexpr auto kOctants = []<int... Octant>(std::integer_sequence<int, Octant...>) {
        return std::array{&RoutinesOfOctant<Octant>...};
    }
    (std::make_integer_sequence<int, kOctantCount>{});

    const int mode = spanMode & kAllSpanBits;
    const TileRoutines& routines = kOctants[mode & kStepperOctant]()[mode >> kOctantBits];
    if (!(stepperMode & kStepperVoxels)) return routines.flat;
    const unsigned fixed = static_cast<unsigned>(heightShift - kFirstFixedShift);
    return fixed < kFixedShifts ? routines.fixedShift[fixed] : routines.voxel;
}
