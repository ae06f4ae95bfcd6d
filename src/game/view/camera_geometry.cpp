#include "game/view/camera_geometry.h"

#include "game/view/game_view.h"
#include "raster/viewport.h"
#include "world/world.h"

float ShiftForHorizon(float row) {
    const int halfHeight = (CurrentScreen ? CurrentScreen->Height() : kScreenHeight) / 2;
    return halfHeight > 0 ? row / static_cast<float>(halfHeight) - 1 : 0;
}

float ShiftForTarget(float row, const Vec3& eye, const Vec3& target) {
    const float distance = FlatLength(target - eye);
    const float slope = distance > 0 ? (target.y - eye.y) / distance : 0;
    return ShiftForHorizon(row - 0.5f * slope * ViewportState.FocalY);
}

void PlaceCamera(PCamera& camera, const Vec3& position, BinAngle bearing, float verticalShift) {
    camera.Position() = position;
    camera.SetAngleY(bearing + kHalfTurn);
    camera.verticalShift = verticalShift;
}

float TerrainFreeDistance(const Vec3& origin, const Vec3& direction, float limit) {
    constexpr int kStep = 2;
    constexpr int kMargin = 32;
    PWorld* world = CurrentWorld();
    for (int distance = kStep; world && static_cast<float>(distance) < limit; distance += kStep) {
        const Vec3 point = origin + direction * static_cast<float>(distance);
        if (world->AltitudeAt(point) > origin.y) return static_cast<float>(distance - kMargin);
    }
    return limit;
}
