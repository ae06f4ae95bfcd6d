#include "game/view/spectator.h"

#include <algorithm>

#include "core/clock.h"
#include "core/maths/random.h"
#include "game/view/camera_geometry.h"
#include "scene/render_object.h"
#include "vehicles/ship/ship.h"
#include "world/world.h"

namespace {

constexpr float kLeastHeight = 20;  // above the ground, and above the subject
constexpr float kGreatestHeight = 600;
constexpr float kPassingDistance = 250;
constexpr float kLeastSightLine = 400;
constexpr int kBlockedTicks = kTicksPerSecond / 2;
constexpr float kSubjectRow = 120;

// A shot lasts two, three or four seconds.
constexpr int kShortestShot = 2;
constexpr int kShotLengths = 3;

// The way from `origin` to a place with room for the camera. The search swings out to both sides of `heading`.
Vec3 FindClearHeading(int heading, const Vec3& origin, float limit) {
    constexpr int kTries = 90;
    constexpr int kSwing = 0x0E38;
    constexpr float kLeastRoom = 800;
    for (int attempt = 0; attempt < kTries && limit > kLeastRoom; ++attempt) {
        const int offset = (attempt + 1) / 2 * kSwing;
        const Vec3 direction = DirectionOf(attempt % 2 == 1 ? heading - offset : heading + offset);
        const float room = TerrainFreeDistance(origin, direction, limit);
        if (room > kLeastRoom) return direction * room;
    }
    return DirectionOf(heading) * limit;
}

}  // namespace

Spectator::Spectator(OShip* first, OShip* second) : subjects_{first, second}, nextCut_(TickCount) {}

// The first cut is to the first subject.
OShip* Spectator::Subject() const { return subjects_[(cuts_ + 1) % 2].Get(); }

void Spectator::Update(PCamera& camera) {
    if (TicksSince(nextCut_) >= 0) Cut();
    if (!Subject()) return;
    const Vec3 subject = Subject()->BodyPart()->Position();
    WatchSightLine(subject);
    position_.y = std::clamp(position_.y, subject.y + kLeastHeight, subject.y + kGreatestHeight);
    PlaceCamera(camera, position_, HeadingOf(position_ - subject), ShiftForTarget(kSubjectRow, position_, subject));
}

void Spectator::Cut() {
    ++cuts_;
    if (Subject()) SetupShot(Subject()->BodyPart()->local);
    nextCut_ = AddTicks(TickCount, (kShortestShot + RandomBelow(kShotLengths)) * kTicksPerSecond);
}

void Spectator::SetupShot(const Matrix& pose) {
    constexpr int kLowest = 50;
    constexpr int kHeightSpread = 250;
    constexpr float kNearest = 500;
    constexpr float kDistanceSpread = 1200;
    constexpr int kHeadingSpread = 8190;  // to the right of the subject's way
    const auto height = static_cast<float>(kLowest + RandomBelow(kHeightSpread));
    const float distance = kNearest + kDistanceSpread * RandomUnit();
    const int heading = HeadingOf(pose.r2) + RandomBelow(kHeadingSpread);
    position_ = pose.t + FindClearHeading(heading, pose.t, distance) + Vec3UnitY * height;

    const float ground = CurrentWorld()->AltitudeAt(position_);
    if (ground > position_.y) position_.y = ground + kLeastHeight;
    blockedSince_.reset();
}

void Spectator::WatchSightLine(const Vec3& subject) {
    const float distance = FlatLength(subject - position_);
    const float limit = std::min(distance, 2 * kLeastSightLine);
    if (TerrainFreeDistance(position_, FlatDirection(subject - position_), limit) >= kLeastSightLine) {
        blockedSince_.reset();
    } else if (!blockedSince_) {
        blockedSince_ = TickCount;
    }
    const bool hiddenTooLong = blockedSince_ && TicksSince(*blockedSince_) >= kBlockedTicks;
    if (distance < kPassingDistance || hiddenTooLong) nextCut_ = TickCount;
}
