#pragma once

#include <array>
#include <optional>

#include "core/containers/list.h"
#include "game/view/filter_buffer.h"
#include "game/view/spectator.h"
#include "match/ship_camera.h"
#include "vehicles/tuning/tuning.h"

class PCamera;

// The game session ticks these before it updates the world.
inline constinit PList CameramanList;

// The share of the way to the point above its ship by which a hill has pushed the chase camera. All cameramen share
// it, and it carries over from one session to the next.
inline float CameraPullback = 0;

// Places the camera so that it shows one ship: from behind, from its cockpit, circling its wreck or from a given point.
class Cameraman final : public PListMember, public ShipCamera {
public:
    explicit Cameraman(PCamera& camera);
    ~Cameraman() override;

    void SetShip(PFrame* body, VehicleType type) override;
    void SwitchView(ViewSwitch view, OShip& ship) override;
    void UpdateFirstPerson() override;
    void Tick() override;

    // Selects CameraMode::kFixed. `bearing` is where the camera stands as seen from what it looks at.
    void SetFixedPosition(const Vec3& position, BinAngle bearing);

    // Leaves the ship and cuts between two others, or comes back to it.
    void Spectate(OShip* first, OShip* second) { spectator_.emplace(first, second); }
    void StopSpectating() { spectator_.reset(); }

    FilterBuffer<Vec3>& PositionRing() { return positionRing_; }
    FilterBuffer<float>& PitchRing() { return pitchRing_; }

private:
    struct Shot {
        Vec3 position;
        BinAngle bearing;
        float verticalShift;
    };

    void CameraViewNormal();
    Shot ChaseShot() const;
    float FilterPitch(float verticalShift);

    PCamera& camera_;
    PFrame* body_ = nullptr;
    VehicleType type_ = VehicleType::kBigTruck;
    CameraSet framing_{.targetDistance = 1000, .targetRow = 100, .targetHeight = 0, .cameraHeight = 300};
    float switchRamp_ = 0;  // frames since the last switch of view, as far as that matters
    Vec3 fixedPosition_;
    BinAngle fixedBearing_ = 0;
    std::array<float, 10> pitchWindow_{};
    FilterBuffer<Vec3> positionRing_;
    FilterBuffer<float> pitchRing_;
    std::optional<Spectator> spectator_;
};

// The cameraman of the local player's ship, or null.
Cameraman* LocalCameraman();
