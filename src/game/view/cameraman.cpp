#include "game/view/cameraman.h"

#include <algorithm>
#include <numeric>

#include "core/clock.h"
#include "core/console/command.h"
#include "core/maths/sample_buffer.h"
#include "game/view/camera_geometry.h"
#include "scene/camera.h"
#include "vehicles/ship/ship.h"
#include "world/world.h"

namespace {

constexpr int kRingSize = 4;
constexpr int kSmallestTimedWindow = 2;
constexpr int kLargestFilter = 4096;
constexpr float kSwitchDelay = 10;  // frames
constexpr float kLookAhead = 1000;

// Smooths the pitch by time rather than by frames, once `filter` has asked for that.
bool CameraFiltering = false;
PSampleBuffer TimedPitchWindow{16};

// The last point clear of the ground on the level way from above the ship to the camera, when there is ground between.
std::optional<Vec3> ClearGroundPath(const Vec3& from, const Vec3& to) {
    constexpr int kStep = 10;
    constexpr float kClearance = 50;
    constexpr float kLongestWalk = 20000;
    const PLandscape* landscape = CurrentWorld() ? CurrentWorld()->Landscape() : nullptr;
    const Vec3 direction = FlatDirection(to - from);
    const float length = std::min(FlatLength(to - from), kLongestWalk);
    for (int walked = 0; landscape && static_cast<float>(walked) < length; walked += kStep) {
        const Vec3 point = from + direction * static_cast<float>(walked);
        if (landscape->AltitudeAt(point.x, point.z) + kClearance > from.y) return point - direction * (2 * kStep);
    }
    return std::nullopt;
}

// A hill pushes the camera in at once; it drifts out again slowly.
void UpdatePullback(const Vec3& aboveShip, const Vec3& camera) {
    constexpr float kReleasePerFrame = 0.01f;
    if (const std::optional<Vec3> clear = ClearGroundPath(aboveShip, camera)) {
        CameraPullback = std::max(CameraPullback, Distance(*clear, camera) / Distance(aboveShip, camera));
    } else {
        CameraPullback = std::max(CameraPullback - kReleasePerFrame * FrameStep, 0.0f);
    }
}

// A third of the way, along the shorter arc; from exactly opposite it turns forwards.
BinAngle EaseHeading(BinAngle from, BinAngle to) {
    const int ahead = static_cast<std::uint16_t>(to - from);
    const int turn = ahead <= kHalfTurn ? ahead : ahead - kFullTurn;
    return ToBinAngle(static_cast<std::uint16_t>(from) + turn / 3.0);
}

// The target of the cam_ commands. Once it is gone they do nothing, rather than tune an older one.
Cameraman* NewestCameraman = nullptr;

template <auto kRing>
void ResizeRing(const StringArray& arguments) {
    if (arguments.IsEmpty() || !NewestCameraman) return;
    const int size = ToInt(ParseReal(arguments[0]));
    if (size >= 1) (NewestCameraman->*kRing)().SetSize(std::min(size, kLargestFilter));
}

void SelectView(const StringArray& arguments) {
    if (arguments.IsEmpty() || !NewestCameraman) return;
    if (arguments[0] == "normal") {
        NewestCameraman->StopSpectating();
    } else if (arguments[0] == "debug") {
        NewestCameraman->Spectate(ShipInSlot(0), ShipInSlot(1));
    } else {
        ConsoleOut << "\n Unknow '" << arguments[0] << "' camera view \n";
    }
}

void SelectFilter(const StringArray& arguments) {
    CameraFiltering = !arguments.IsEmpty();
    if (CameraFiltering) {
        const int size = std::clamp(arguments[0].ToInt(), kSmallestTimedWindow, kLargestFilter);
        TimedPitchWindow = PSampleBuffer{size, TimedPitchWindow.Average()};
    }
    ConsoleOut << (CameraFiltering ? "New filtering !\n" : "Old filtering !\n");
}

const PCommand kPositionFilter{"cam_pos_filter", "(size) change position filter size",
                               ResizeRing<&Cameraman::PositionRing>};
const PCommand kPitchFilter{"cam_pitch_filter", "(size) change pitch filter size", ResizeRing<&Cameraman::PitchRing>};
const PCommand kView{"cam_view", "(view) select cameraman view func", SelectView};
const PCommand kFilter{"filter", "set camera filter", SelectFilter};

}  // namespace

Cameraman* LocalCameraman() { return LocalShip() ? static_cast<Cameraman*>(LocalShip()->Camera()) : nullptr; }

Cameraman::Cameraman(PCamera& camera)
    : PListMember(CameramanList),
      camera_(camera),
      positionRing_(kRingSize, camera.Position()),
      pitchRing_(kRingSize, camera.verticalShift) {
    NewestCameraman = this;
}

Cameraman::~Cameraman() {
    if (NewestCameraman == this) NewestCameraman = nullptr;
}

void Cameraman::SetShip(PFrame* body, VehicleType type) {
    body_ = body;
    type_ = type;
    framing_ = TuningOf(type).camera.chase;
}

void Cameraman::SwitchView(ViewSwitch view, OShip& ship) {
    if (switchRamp_ <= kSwitchDelay) {
        switchRamp_ += FrameStep;
        return;
    }
    if (view == ViewSwitch::kNone) return;
    switchRamp_ = 0;
    firstPerson_ = view == ViewSwitch::kFirstPerson;
    const CameraTuning& tuning = TuningOf(type_).camera;
    framing_ = firstPerson_ ? tuning.firstPerson : tuning.chase;
    if (firstPerson_) {
        ship.HideParts();
    } else {
        ship.ShowParts();
    }
}

void Cameraman::SetFixedPosition(const Vec3& position, BinAngle bearing) {
    SetMode(CameraMode::kFixed);
    fixedPosition_ = position;
    fixedBearing_ = bearing;
}

void Cameraman::UpdateFirstPerson() {
    constexpr float kGazeDistance = 2500;
    constexpr Vec3 kGazeDrop{0, 1200, 0};
    if (!body_) return;
    const Matrix& pose = body_->local;
    const CameraTuning& tuning = TuningOf(type_).camera;
    const Vec3 eye = pose.TransformPoint(tuning.eyeOffsetOnShip) + tuning.eyeOffsetInWorld;
    const Vec3 gaze = pose.t + pose.r2 * kGazeDistance - kGazeDrop;
    PlaceCamera(camera_, eye, HeadingOf(eye - gaze), PitchOffset() + ShiftForTarget(framing_.targetRow, eye, gaze));
}

void Cameraman::Tick() {
    if (spectator_) {
        spectator_->Update(camera_);
    } else if (body_ && !firstPerson_) {
        CameraViewNormal();
    }
}

void Cameraman::CameraViewNormal() {
    constexpr Vec3 kFixedLift{0, 100, 0};
    const bool fixed = Mode() == CameraMode::kFixed;
    const Shot shot = fixed ? Shot{fixedPosition_, fixedBearing_, ShiftForHorizon(framing_.targetRow)} : ChaseShot();
    positionRing_.Push(shot.position);

    const Vec3 aboveShip = body_->Position() + Vec3UnitY * (framing_.targetHeight + framing_.cameraHeight);
    UpdatePullback(aboveShip, fixed ? shot.position + kFixedLift : shot.position);
    const Vec3 position = fixed ? shot.position : Lerp(shot.position, aboveShip, CameraPullback);
    PlaceCamera(camera_, position, shot.bearing, FilterPitch(shot.verticalShift));
}

// The camera swings round a target: a point ahead of the ship, so that it looks into the turns, or the wreck itself.
Cameraman::Shot Cameraman::ChaseShot() const {
    const bool orbit = Mode() == CameraMode::kOrbit;
    const Vec3& ship = body_->Position();
    const Vec3 centre = orbit ? ship : body_->world.t + body_->world.r2 * kLookAhead;
    const Vec3 target = centre + Vec3UnitY * framing_.targetHeight;
    const float radius = framing_.targetDistance - kLookAhead + (orbit ? kLookAhead : FlatLength(target - ship));

    const auto wanted = static_cast<BinAngle>(orbit ? TickCount : HeadingOf(body_->local.r2) + kHalfTurn);
    const BinAngle bearing = EaseHeading(HeadingOf(positionRing_.Newest() - target), wanted);
    Vec3 position = target + DirectionOf(bearing) * radius;
    position.y = ship.y + framing_.targetHeight + framing_.cameraHeight;
    return {position, bearing, ShiftForTarget(framing_.targetRow, position, target)};
}

float Cameraman::FilterPitch(float verticalShift) {
    if (CameraFiltering) {
        TimedPitchWindow.Push({verticalShift, 0, 0});
        return TimedPitchWindow.Average().x;
    }
    // The newest value is entered before the shift, and so counts twice.
    pitchWindow_.front() = verticalShift;
    std::copy_backward(pitchWindow_.begin(), pitchWindow_.end() - 1, pitchWindow_.end());
    return std::accumulate(pitchWindow_.begin(), pitchWindow_.end(), 0.0f) / static_cast<float>(pitchWindow_.size());
}
