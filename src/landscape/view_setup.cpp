// From the camera to one ray per screen column.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "core/maths/bin_angle.h"
#include "core/maths/convert.h"
#include "landscape/renderer.h"
#include "platform/display/screen.h"
#include "scene/camera.h"
#include "world/terrain/landscape.h"
#include "world/terrain/tile.h"

namespace {

constexpr double kPi = std::numbers::pi_v<float>;
constexpr double kCellHeight = 1 << VoxelHeight::kCellShift;
constexpr double kMapUnitsPerWorldUnit = static_cast<double>(kOneCell) / kMapCellSize;
constexpr std::uint32_t kFractionMask = kOneCell - 1;

// A horizon farther off than this would overflow the steepest ray's height step.
constexpr int kFarthestHorizon = 1023;

std::uint32_t MapUnits(float worldUnits) { return ToInt(worldUnits * kMapUnitsPerWorldUnit); }

// The product of a value and a 16-bit fraction, rounded down.
int Share(int value, std::uint32_t fraction) {
    return static_cast<int>(std::int64_t{value} * fraction >> kCellFractionBits);
}

// Returns the length of the direction's major component.
double AimColumn(PVoxelColumn& column, double angle) {
    while (angle < 0) angle += 2 * kPi;
    while (angle >= 2 * kPi) angle -= 2 * kPi;
    const double x = std::cos(angle);
    const double y = -std::sin(angle);
    const bool alongX = std::abs(x) >= std::abs(y);
    const double major = alongX ? x : y;
    const double minor = alongX ? y : x;

    // On a diagonal the angle and its sine may round to opposite sides; the steppers must agree with the steps.
    column.Octant = std::min(static_cast<int>(angle * 4 / kPi), kOctantCount - 1);
    if (MovesAlongX(column.Octant) != alongX) column.Octant ^= 1;

    column.MajorAxis = MajorAxisOf(column.Octant);
    column.Slope = std::clamp(ToInt(minor / std::abs(major) * kOneCell), 1 - kOneCell, kOneCell - 1);
    column.MajorStep = major > 0 ? kOneCell : -kOneCell;
    column.StepX = alongX ? column.MajorStep : column.Slope;
    column.StepY = alongX ? column.Slope : column.MajorStep;
    column.PackedStep = std::abs(column.Slope) << kCellFractionBits | CellStride(column.MajorAxis);
    column.SlopeDivider = column.Slope == 0 ? 0 : (std::uint64_t{1} << kSlopeDividerShift) / std::abs(column.Slope) + 1;
    return std::abs(major);
}

// The ray through the bottom row, a cell ahead of the eye. `cellsPerDepth` is how many cells it crosses along its major
// axis for each cell of distance along the view direction.
PVoxelRay StartRay(const RayOrigin& eye, const PVoxelColumn& column, double cellsPerDepth) {
    const double cellsToImagePlane = eye.focalLength * cellsPerDepth;
    PVoxelRay ray{.X = eye.x, .Y = eye.y, .DoneLayer = PVoxelRay::kNoLayerDone};
    ray.HeightStep = ToInt(-eye.horizonRow * kCellHeight / cellsToImagePlane);
    ray.SlopeDelta = ray.RowHeightDelta = ToInt(kCellHeight / cellsToImagePlane);

    // Only the part of the first cell that lies ahead counts, so that the samples keep their places as the eye moves.
    std::uint32_t ahead = 0;
    if (column.MajorAxis == MapAxis::kX) {
        ahead = column.StepX > 0 ? kOneCell - (eye.x & kFractionMask) : eye.x & kFractionMask;
        ray.X += column.StepX;
        ray.Y += Share(column.StepY, ahead);
    } else {
        ahead = (column.StepY > 0 ? ~eye.y : eye.y) & kFractionMask;
        ray.X += Share(column.StepX, ahead);
        ray.Y += column.StepY;
    }
    ray.RayHeight = eye.height + Share(ray.HeightStep.Units(), ahead);
    ray.RowHeight = ToInt(kCellHeight / 2 / cellsPerDepth) / eye.focalLength + Share(ray.SlopeDelta.Units(), ahead);
    return ray;
}

// The height of the highest voxel, or the greatest height there is when some voxel lies beyond the heights' range.
VoxelHeight HighestSummit(const PLandscape& landscape) {
    std::int64_t highest = std::numeric_limits<std::int32_t>::min();
    for (int row = 0; row < landscape.Height(); ++row) {
        for (int column = 0; column < landscape.Width(); ++column) {
            const PLandscapeCell& cell = landscape.map.At(column, row);
            std::int64_t top = std::int64_t{cell.baseAltitude} << VoxelHeight::kCellShift;
            if (cell.tile) {
                top += std::int64_t{cell.tile->MaxAlt()} << VoxelHeight::AltitudeShift(cell.tile->AltShift());
            }
            highest = std::max(highest, top);
        }
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(highest, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void PLandscapeRenderer::SetupView() {
    const Vec3& position = camera_.Position();
    const float tilt = camera_.verticalShift;
    const bool finite = position.IsFinite() && std::isfinite(tilt);
    const int centreRow = height_ / 2;
    const double horizon = centreRow - static_cast<double>(ToInt(height_ * 0.5 * tilt));
    horizonRow_ = std::clamp(ToInt(horizon), -kFarthestHorizon, kFarthestHorizon);
    viewPitch_ = screen_.Pitch();
    summit_ = HighestSummit(*landscape_);

    eye_ = {.x = (landscape_->originX << kCellFractionBits) + MapUnits(position.x),
            .y = (landscape_->originZ << kCellFractionBits) - MapUnits(position.z),
            .height = ToInt(position.y) << VoxelHeight::kWorldUnitShift,
            .angle = kPi / 2 - static_cast<std::uint16_t>(camera_.Angles().y) * kPi / kHalfTurn,
            .horizonRow = horizonRow_,
            .focalLength = focalLength_,
            .finite = finite};
}

void PLandscapeRenderer::AimRays(ColumnRange columns) {
    for (int index = columns.first; index < columns.end; ++index) {
        PVoxelColumn& column = columns_[index];
        const double majorComponent = AimColumn(column, columnAngles_[index] + eye_.angle);
        for (const auto& layer : layers_) {
            column.LayerLimit[layer->Index()] = static_cast<int>(layer->FarDistance() * majorComponent);
        }
        PVoxelRay& ray = rays_[index];
        ray = StartRay(eye_, column, majorComponent / std::cos(columnAngles_[index]));
        ray.ScreenOffset = (height_ - 1) * viewPitch_ + index;
        if (!eye_.finite) ray.DoneLayer = PVoxelRay::kFinished;
    }
}
