// The cameraman who follows the local player's ship, as that ship directs him. The ship owns him.
#pragma once

#include "match/pilots.h"

class OShip;
class PFrame;

enum class CameraMode {
    kLookAhead,
    kOrbit,  // circles a wreck
    kFixed,  // placed by the round's intro
};

enum class ViewSwitch { kFirstPerson, kNone, kChase };

class ShipCamera {
public:
    virtual ~ShipCamera() = default;

    // `body` is the scene node of the ship's hull. The type selects the camera's tuning values.
    virtual void SetShip(PFrame* body, VehicleType type) = 0;

    // Called every frame, also with kNone: a switch happens only after the calls have counted a short delay down.
    // It hides or shows the ship's parts to suit the view.
    virtual void SwitchView(ViewSwitch view, OShip& ship) = 0;

    // Places the camera in the cockpit. The ship calls it once it has moved, so that the view does not lag.
    virtual void UpdateFirstPerson() = 0;

    bool IsFirstPerson() const { return firstPerson_; }

    CameraMode Mode() const { return mode_; }
    void SetMode(CameraMode mode) { mode_ = mode; }

    // What mouse look adds to the pitch of the first-person view.
    float PitchOffset() const { return pitchOffset_; }
    void SetPitchOffset(float offset) { pitchOffset_ = offset; }

protected:
    bool firstPerson_ = false;

private:
    CameraMode mode_ = CameraMode::kLookAhead;
    float pitchOffset_ = 0;
};
