#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "core/ref.h"
#include "vehicles/tuning/tuning.h"

class OSprite;
class P3DObject;
class PFrame;
class PMesh;
class PPlanarBitmap;
struct VehicleModel;

// A ship's meshes: the hull, four links on it with a booster and a flame on each, two shells that play short films, and
// the target marker. The hull's local matrix is the ship's pose.
class ShipLooks {
public:
    ShipLooks();
    ~ShipLooks();

    // `livery` is empty for the plain meshes. A missing hull, link or booster is replaced by a mesh that draws nothing,
    // because the physics works through their nodes.
    void Build(const VehicleModel& model, std::string_view livery, bool boss);
    void ApplyTuning(const VehicleTuning& tuning);

    P3DObject* Hull() const;  // null before the build; the other two need it done
    PFrame& Link(int booster) const;
    P3DObject& Booster(int booster) const;

    void SetInView(bool inView);
    void SetHiddenFromPilot(bool hidden);
    void SetDepthTested(bool tested);

    // The shield flash faces `point`. It spreads for a hit, and gathers while the shield is recharged.
    void FlashHit(const Vec3& point);
    void FlashRecharge(const Vec3& point);
    void PlayPlacementEffect();

    void AnimateOverlays(bool superShield);
    void AnimateFlames();

    // At a point of the world, or nowhere.
    void PlaceTargetMarker(const std::optional<Vec3>& point);

private:
    enum class Playing { kNo, kForward, kBackward };

    // A shell around the hull that shows a film as its texture.
    struct Overlay {
        void Start(Playing direction);

        // False when the film has just ended.
        bool Advance(std::span<const Ref<PPlanarBitmap>> film, float rate);

        Ref<PMesh> mesh;
        Playing playing = Playing::kNo;
        float clock = 0;
    };

    void BuildOverlays(const VehicleModel& model);
    void AimShieldFlash(const Vec3& point);

    template <class Action>
    void ForEachSolidPart(Action action) const;

    Ref<PMesh> hull_;
    std::array<Ref<PMesh>, kBoosterCount> links_;
    std::array<Ref<PMesh>, kBoosterCount> boosters_;
    std::array<Ref<PMesh>, kBoosterCount> flames_;
    Overlay shieldFlash_;
    Overlay placementEffect_;
    std::unique_ptr<OSprite> targetMarker_;
};
