#include "vehicles/ship/looks/ship_looks.h"

#include "arena/mesh_parts.h"
#include "core/clock.h"
#include "core/low_memory.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "imaging/colour/color_tables.h"
#include "imaging/shader.h"
#include "scene/scene_root.h"
#include "scene/sprite.h"
#include "vehicles/ship/vehicle_data.h"

namespace {

constexpr float kHullRadius = 160;

// Pictures a frame.
constexpr float kShieldFlashRate = 0.4f;
constexpr float kPlacementEffectRate = 0.3f;

// Each flame is at another point of the loop.
constexpr std::uint32_t kFlamePhases[kBoosterCount] = {0, 2, 5, 8};

// Every computer builds its own ships, so their parts' appearing is nothing to replicate.
Ref<PMesh> AsPart(Ref<PMesh> mesh, PFrame* parent) {
    if (!mesh) return mesh;
    if (parent) mesh->Attach(parent);
    mesh->pendingChanges &= ~kMeshShown;
    return mesh;
}

// The shading is painted into the meshes.
void SetStyle(PMesh& mesh, bool boss) { mesh.SetFlags(boss ? RenderFlags::kAdditive : 0, kShadingFlags); }

void SetTexture(PMesh& mesh, const Ref<PPlanarBitmap>& picture) {
    if (picture && mesh.ShaderCount() > 0) mesh.Shader(0)->SetTexture(picture.Get());
}

Ref<PMesh> NewShell(std::string_view name, PFrame* hull) {
    Ref<PMesh> shell = AsPart(FindMesh(name), hull);
    if (!shell) return shell;
    shell->rotationMode = RotationMode::kLocalMatrix;
    shell->SetFlags(RenderFlags::kAdditive | RenderFlags::kInterpolatedDepthTest, 0);
    SetTexture(*shell, SharedVehicleData().shieldFlash.front());
    return shell;
}

std::unique_ptr<OSprite> NewTargetMarker() {
    auto marker = std::make_unique<OSprite>(CurrentSceneRoot);
    marker->bitmap = SharedVehicleData().targetMarker;
    marker->table = Ref<PColorLut>::Share(AlphaMix);
    marker->scale = 2;
    marker->depthExtent = 50;
    marker->HideInView(kMainView);
    return marker;
}

}  // namespace

ShipLooks::ShipLooks() = default;

ShipLooks::~ShipLooks() = default;

void ShipLooks::Build(const VehicleModel& model, std::string_view livery, bool boss) {
    hull_ = AsPart(FindMeshOrBlank(String{model.hull} + livery), nullptr);
    hull_->rotationMode = RotationMode::kLocalMatrix;
    for (const int level : {1, 0}) {
        hull_->SelectPolyset(level);
        SetStyle(*hull_, boss);
    }
    hull_->SetBoundingSphere({}, kHullRadius);

    for (int i = 0; i < kBoosterCount; ++i) {
        const int end = i / 2;  // front or back
        const String booster = livery.empty() ? String{model.plainBoosters[end]} : String{model.boosters[end]} + livery;
        links_[i] = AsPart(FindMeshOrBlank(model.links[i]), hull_.Get());
        boosters_[i] = AsPart(FindMeshOrBlank(booster), links_[i].Get());
        SetStyle(*links_[i], boss);
        SetStyle(*boosters_[i], boss);

        if (!boss) flames_[i] = AsPart(FindMesh(model.flames[end]), boosters_[i].Get());
        if (flames_[i]) flames_[i]->SetFlags(RenderFlags::kAdditive, 0);
    }
    BuildOverlays(model);
    targetMarker_ = NewTargetMarker();
}

void ShipLooks::BuildOverlays(const VehicleModel& model) {
    shieldFlash_ = {NewShell(model.shieldFlash, hull_.Get())};
    if (shieldFlash_.mesh) shieldFlash_.mesh->HideInView(kMainView);

    if (!LowMemory) placementEffect_ = {NewShell(model.placementEffect, hull_.Get())};
    if (placementEffect_.mesh) placementEffect_.mesh->Disable();
}

void ShipLooks::ApplyTuning(const VehicleTuning& tuning) {
    for (int i = 0; i < kBoosterCount; ++i) {
        links_[i]->Position() = tuning.boosters[i].linkPosition;
        boosters_[i]->Position() = tuning.boosters[i].position;
    }
}

P3DObject* ShipLooks::Hull() const { return hull_.Get(); }

PFrame& ShipLooks::Link(int booster) const { return *links_[booster]; }

P3DObject& ShipLooks::Booster(int booster) const { return *boosters_[booster]; }

// Everything but the two shells.
template <class Action>
void ShipLooks::ForEachSolidPart(Action action) const {
    action(*hull_);
    for (int i = 0; i < kBoosterCount; ++i) {
        action(*links_[i]);
        action(*boosters_[i]);
        if (flames_[i]) action(*flames_[i]);
    }
}

void ShipLooks::SetInView(bool inView) {
    const auto apply = [inView](PMesh& part) { SetShown(part, inView, kSecondView); };
    ForEachSolidPart(apply);
    if (shieldFlash_.mesh) apply(*shieldFlash_.mesh);
}

void ShipLooks::SetHiddenFromPilot(bool hidden) {
    ForEachSolidPart([hidden](PMesh& part) { SetShown(part, !hidden); });
}

void ShipLooks::SetDepthTested(bool tested) {
    constexpr std::uint32_t kTest = RenderFlags::kInterpolatedDepthTest;
    if (((hull_->Flags() & kTest) != 0) == tested) return;
    const auto apply = [tested](PMesh& part) { part.SetFlags(tested ? kTest : 0, tested ? 0 : kTest); };
    ForEachSolidPart(apply);
    if (shieldFlash_.mesh) apply(*shieldFlash_.mesh);
}

void ShipLooks::FlashHit(const Vec3& point) {
    if (!shieldFlash_.mesh) return;
    AimShieldFlash(point);
    if (shieldFlash_.playing != Playing::kForward) shieldFlash_.Start(Playing::kForward);
}

void ShipLooks::FlashRecharge(const Vec3& point) {
    if (!shieldFlash_.mesh || shieldFlash_.playing == Playing::kBackward) return;
    AimShieldFlash(point);
    shieldFlash_.Start(Playing::kBackward);
}

void ShipLooks::AimShieldFlash(const Vec3& point) {
    const Vec3 centre = hull_->WorldPosition();
    shieldFlash_.mesh->ShowInView(kMainView);
    shieldFlash_.mesh->SetWorldRotation(Vec3ToAngles((point - centre).Normalized()));
    shieldFlash_.mesh->SetWorldPosition(centre);
}

void ShipLooks::PlayPlacementEffect() {
    if (!placementEffect_.mesh || LowMemory) return;
    placementEffect_.mesh->Enable();
    placementEffect_.Start(Playing::kForward);
}

void ShipLooks::AnimateOverlays(bool superShield) {
    const VehicleData& data = SharedVehicleData();
    if (!shieldFlash_.Advance(superShield ? data.superShieldFlash : data.shieldFlash, kShieldFlashRate)) {
        shieldFlash_.mesh->HideInView(kMainView);
    }
    if (!placementEffect_.Advance(data.placementEffect, kPlacementEffectRate)) placementEffect_.mesh->Disable();
}

void ShipLooks::AnimateFlames() {
    const auto& film = SharedVehicleData().flame;
    const std::uint32_t frame = static_cast<std::uint32_t>(TickCount) / kTicksPerFrame;
    for (int i = 0; i < kBoosterCount; ++i) {
        if (flames_[i]) SetTexture(*flames_[i], film[(frame + kFlamePhases[i]) % film.size()]);
    }
}

void ShipLooks::PlaceTargetMarker(const std::optional<Vec3>& point) {
    SetShown(*targetMarker_, point.has_value());
    if (point) targetMarker_->Position() = *point;
}

void ShipLooks::Overlay::Start(Playing direction) {
    playing = direction;
    clock = 0;
}

bool ShipLooks::Overlay::Advance(std::span<const Ref<PPlanarBitmap>> film, float rate) {
    if (playing == Playing::kNo) return true;
    clock += rate * FrameStep;
    const auto frame = static_cast<std::size_t>(clock);
    if (frame >= film.size()) {
        playing = Playing::kNo;
        return false;
    }
    SetTexture(*mesh, film[playing == Playing::kForward ? frame : film.size() - 1 - frame]);
    return true;
}
