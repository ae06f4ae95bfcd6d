#pragma once

#include <optional>

#include "ai/ship/driving_parameters.h"
#include "ai/ship/flanking.h"
#include "ai/ship/navigator.h"
#include "ai/ship/probes.h"
#include "vehicles/ship/ship.h"

class AIShipControls;
struct Course;

// The computer's vehicle. Its pilot says where to go and what to face; the ship finds the way and works its own
// controls. An order stands until another replaces it.
//
// "The opponent" is the player's ship, and the queries about it need one. Distances are squared.
class OAIShip final : public OShip {
public:
    enum class SideStep { kNone, kLeft, kRight };

    // Becomes the CurrentAIShip.
    OAIShip();

    // After the build.
    void LoadTuning() { driving_ = LoadDrivingParameters(Type()); }

    void Update() override;

    // ---- Orders

    void GoTo(const Vec3& point);
    void GoToBonus(BonusType type);
    void GoToFlank(Side side, float fallback, float preferred);  // changes nothing if there is no such place
    void DriveAtOpponent();                                      // straight, until the way is next planned

    // For one frame, and then the ship waits for an order. One given at once replaces both the reverse and the step.
    void BackOff(SideStep step);

    // A ship that aims faces the point instead of its path.
    void AimAt(const Vec3& point) { aimPoint_ = point; }
    void StopAiming() { aimPoint_.reset(); }

    AIShipControls& PilotControls() { return *pilotControls_; }

    // ---- Queries

    bool HasNoWayToGo() const { return command_ == Command::kFollowPath && navigator_.IsPointUnreachable(); }

    // Horizontal. Where there is no such thing the answer is greater than any distance in an arena.
    double OpponentDistance() const;
    double FuelBaseDistance() const;
    double AmmoBaseDistance() const;
    double ShieldBaseDistance() const;
    double BonusDistance(BonusType type);
    bool BonusNear(BonusType type);

    // In three dimensions.
    double DistanceTo(const Vec3& point) const;
    double FlankDistance(Side side, float fallback, float preferred) const;

    bool OpponentSeen() const { return probes_.SeenShip() != nullptr; }  // in the ship's last update
    bool OpponentSeesShip() const;

private:
    enum class Command { kNone, kFollowPath, kBackOff };

    std::optional<FlankingPoint> FindFlank(Side side, float fallback, float preferred) const;
    void Steer();
    std::optional<Vec3> FollowPath();
    Vec3 PrepareClimb(const Course& course);
    void SetClimbingThrust(bool climbing);
    void TurnTo(const Vec3& point);

    AIShipControls* pilotControls_;  // owned as any ship's controls are
    AIShipProbes probes_{*this, AIShipProbes::View::kNarrow};
    AINavigator navigator_{*this};
    DrivingParameters driving_;

    Command command_ = Command::kNone;
    SideStep sideStep_ = SideStep::kNone;
    std::optional<Vec3> aimPoint_;
    float savedThrustFactor_ = 1;
};
