#include "ai/ship/ai_ship.h"

#include <utility>

#include "ai/paths/targets.h"
#include "ai/ship/ai_controls.h"
#include "ai/ship/distances.h"
#include "ai/ship/steering.h"
#include "arena/fixtures/arena_setup.h"
#include "match/opponent.h"
#include "scene/render_object.h"

namespace {

constexpr double kNearBonusSq = Square(1000);
constexpr float kClimbingThrustFactor = 2;

}  // namespace

OAIShip::OAIShip() {
    auto controls = std::make_unique<AIShipControls>();
    pilotControls_ = controls.get();
    SetControls(std::move(controls));

    OpponentTarget.Enable();
    AIShipGroup.Add(OpponentTarget);
    CurrentAIShip = this;
}

void OAIShip::Update() {
    if (Life() == LifeState::kRoundWon) FollowLifeState(LifeState::kAlive);
    ForceAutoControl(false);
    OShip::Update();

    const OShip* opponent = LocalShip();
    if (!opponent) return;
    OpponentTarget.MoveTo(opponent->BodyPosition());
    AIShipGroup.Enable();
    navigator_.CountDown();
    probes_.Tick();
    Steer();
}

// ---- Orders

void OAIShip::GoTo(const Vec3& point) {
    command_ = Command::kFollowPath;
    navigator_.HeadFor(point);
}

void OAIShip::GoToBonus(BonusType type) {
    command_ = Command::kFollowPath;
    navigator_.HeadFor(type);
}

void OAIShip::GoToFlank(Side side, float fallback, float preferred) {
    if (const std::optional<FlankingPoint> flank = FindFlank(side, fallback, preferred)) GoTo(flank->waypoint);
}

void OAIShip::DriveAtOpponent() {
    command_ = Command::kFollowPath;
    navigator_.HeadStraightFor(LocalShip()->BodyPosition());
}

void OAIShip::BackOff(SideStep step) {
    command_ = Command::kBackOff;
    sideStep_ = step;
}

// ---- Queries

double OAIShip::OpponentDistance() const { return HorizontalDistanceSq(BodyPosition(), LocalShip()->BodyPosition()); }

double OAIShip::FuelBaseDistance() const { return HorizontalDistanceSq(BodyPosition(), FuelBasePoint); }

double OAIShip::AmmoBaseDistance() const { return HorizontalDistanceSq(BodyPosition(), AmmoBasePoint); }

double OAIShip::ShieldBaseDistance() const { return HorizontalDistanceSq(BodyPosition(), ShieldBasePoint); }

double OAIShip::BonusDistance(BonusType type) {
    const OBonus* bonus = navigator_.FindNearestBonus(type);
    return bonus ? HorizontalDistanceSq(BodyPosition(), bonus->Position()) : kNowhere;
}

bool OAIShip::BonusNear(BonusType type) { return BonusDistance(type) < kNearBonusSq; }

double OAIShip::DistanceTo(const Vec3& point) const { return PreciseLengthSq(point - BodyPosition()); }

double OAIShip::FlankDistance(Side side, float fallback, float preferred) const {
    const std::optional<FlankingPoint> flank = FindFlank(side, fallback, preferred);
    return flank ? flank->distanceSq : kNowhere;
}

std::optional<FlankingPoint> OAIShip::FindFlank(Side side, float fallback, float preferred) const {
    return FindFlankingPoint(LocalShip()->BodyPart()->world, BodyPosition(), side, fallback, preferred);
}

bool OAIShip::OpponentSeesShip() const {
    AIShipProbes opponentsEyes{*LocalShip(), AIShipProbes::View::kWide};
    opponentsEyes.Tick();
    return opponentsEyes.SeenShip() != nullptr;
}

// ---- Driving

void OAIShip::Steer() {
    if (sideStep_ != SideStep::kNone) pilotControls_->SetStrafe(sideStep_ == SideStep::kLeft ? -1 : 1);
    sideStep_ = SideStep::kNone;
    if (command_ == Command::kBackOff) {
        pilotControls_->SetThrust(-1);
        command_ = Command::kNone;
    }

    const std::optional<Vec3> target = command_ == Command::kFollowPath ? FollowPath() : std::nullopt;
    if (aimPoint_ || target) {
        TurnTo(aimPoint_ ? *aimPoint_ : *target);
    } else if (command_ == Command::kFollowPath) {
        pilotControls_->SetTurn(0);
    }
}

// Sets thrust and strafe. Returns the point that they drive to, or none when the ship is off its path.
std::optional<Vec3> OAIShip::FollowPath() {
    const AIPath& path = navigator_.UpdatePath();
    const std::optional<Course> course = ChooseCourse(path.Points(), BodyPosition(), driving_.nextNodeSq);
    if (!course) {
        navigator_.Replan();
        return std::nullopt;
    }

    SetClimbingThrust(false);
    const Vec3 target = course->climbStart ? PrepareClimb(*course) : course->target;

    const Matrix& body = BodyPart()->world;
    const Vec3 local = Vec3InverseTransform(target, body);
    const Vec3 velocity = Vec3InverseRotate(Body().MeanVelocity(), body);
    pilotControls_->SetThrust(ThrustTowards(local, velocity, course->careful, driving_));
    pilotControls_->SetStrafe(StrafeTowards(local, velocity, course->careful, aimPoint_.has_value(), driving_));
    return target;
}

// A steep leg takes a straight run, so the ship keeps to its foot until it faces the top. Returns which to drive to.
Vec3 OAIShip::PrepareClimb(const Course& course) {
    if (!IsLinedUp(BodyPart()->world, course.target)) {
        AimAt(course.target);
        return *course.climbStart;
    }
    SetClimbingThrust(true);
    StopAiming();
    return course.target;
}

// The big truck is too heavy to climb without help.
void OAIShip::SetClimbingThrust(bool climbing) {
    if (Type() != VehicleType::kBigTruck) return;
    if (Drive().ThrustFactor() <= 1) savedThrustFactor_ = Drive().ThrustFactor();
    Drive().SetThrustFactor(climbing ? kClimbingThrustFactor : savedThrustFactor_);
}

void OAIShip::TurnTo(const Vec3& point) {
    const Vec3 local = Vec3InverseTransform(point, BodyPart()->world);
    pilotControls_->SetTurn(TurnTowards(local, Body().AngularVelocity().y, driving_));
}
