#pragma once

#include "core/maths/vec3.h"

class OShip;

// What the pilot asks for, each from -1 to 1.
struct Steering {
    float thrust = 0;
    float strafe = 0;
    float turn = 0;
};

// A ship's propulsion. Each booster pushes along its own axis, so the ship is driven by tilting them: the links for
// thrust, the boosters on them for strafing and turning. A tilt takes effect once the scene has been updated.
class ShipDrive {
public:
    explicit ShipDrive(OShip& ship) : ship_(ship) {}

    // Once a frame, before the body's step: sets its accelerations and adds the stabilizer's and the ground's forces.
    void Run(const Steering& steering);

    // Multiplies thrust and strafe.
    float ThrustFactor() const { return thrustFactor_; }
    void SetThrustFactor(float factor) { thrustFactor_ = factor; }

    // Pushes every point with force x the frames left, so the push fades.
    void SetPush(const Vec3& force, float frames) {
        pushForce_ = force;
        pushFramesLeft_ = frames;
    }

private:
    // How far the hull leans, in angle units. The boosters are tilted back by as much.
    struct Lean {
        int pitch = 0;
        int roll = 0;
    };

    void Hover();
    Lean Stabilize();
    void Tilt(const Steering& steering, const Lean& lean);

    OShip& ship_;
    float thrustFactor_ = 1;
    Vec3 pushForce_;
    float pushFramesLeft_ = 0;
};
