#include "arena/effects/lights/light.h"

#include <algorithm>
#include <span>

#include "arena/bearings.h"
#include "arena/effects/lights/light_meshes.h"
#include "arena/mesh_parts.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "imaging/colour/color_tables.h"
#include "imaging/overlay/overlay_sprite.h"
#include "match/view_state.h"
#include "platform/display/screen.h"
#include "raster/viewport.h"
#include "scene/camera.h"
#include "scene/scene_root.h"
#include "scene/sprite.h"
#include "world/world.h"

namespace {

constexpr float kScreenMargin = 0.1f;  // a light this far off the screen still shines into it
constexpr float kFarthestHalo = 10000;

// A light of intensity 1 in full view glares with all its strength up to the first distance, and reaches ten times as
// far. Its flares reach less far.
constexpr float kFullGlareDistance = 500;
constexpr float kGlareRange = 10;
constexpr float kFlareReach = 0.75f;

// The flares lie on the line through the middle of the screen, in steps that grow.
constexpr Vec2 kScreenMiddle{0.5f, 0.5f};
constexpr float kFirstFlareStep = 0.43478262f;
constexpr float kFlareStepGrowth = 1.1f;

// When the last step is shorter than this, the eye looks straight into the light and the whole picture brightens.
constexpr float kBlindingStep = 0.05f;
constexpr float kBlindingGain = 10;

// In halo radii: the middle, the rim, and half way between.
constexpr Vec2 kTestPoints[] = {{0, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {0, -0.5f}, {0, 0.5f}, {-0.5f, 0}, {0.5f, 0}};
constexpr auto kRimPoints = std::span{kTestPoints}.subspan<1, 4>();

bool IsWithinScreen(Vec2 place, float margin) {
    return place.x > -margin && place.x < 1 + margin && place.y > -margin && place.y < 1 + margin;
}

// From 0 to 1.
float GlareAt(float depth, float fullDistance) {
    const float range = fullDistance * kGlareRange;
    return range > depth ? std::min(1.0f, (range - depth + fullDistance) / range) : 0;
}

OLight& StartLight(PFrame* parent, const Vec3& position, const LightSetup& setup) {
    OLight& light = *OLight::Class.Create().Detach();
    light.setup = setup;
    light.Place(parent, position);
    return light;
}

}  // namespace

ResourceClass<OLight> OLight::Class{{.name = "OLight", .fileType = "lgt", .replicated = true}};

OLight::OLight() : PResource{Class}, PLightNode{CurrentSceneRoot} {
    Track();
    Activate();
    UpdateCell();  // so that the world deletes it even if it never runs a frame
}

OLight::~OLight() = default;

void OLight::Place(PFrame* parent, const Vec3& position) {
    Attach(parent);
    local.t = position;
    world = CurrentPlacement();
    UpdateCell();
}

// No update may follow either of these, and the flares would stay on the screen.
void OLight::Hide() {
    hidden_ = true;
    GoOutOfSight();
}

void OLight::Disable() {
    PLightNode::Disable();
    GoOutOfSight();
}

void OLight::Update(PFrame* parent) {
    PFrame::Update(parent);
    if (!haloMade_) MakeHalo();

    if (intensity_.Step(setup.intensity) == 0 && !setup.survivesDarkness) {
        GoOutOfSight();
        ReleaseDeferred();
        return;
    }
    if (!hidden_ && setup.lightRadius > 0) LightNearbyMeshes();

    const std::optional<ScreenPlace> seen = hidden_ ? std::nullopt : ProjectOnScreen(WorldPosition());
    if (seen) screenPosition_ = seen->fractions;
    if (seen && IsWithinScreen(screenPosition_, kScreenMargin)) {
        ShineFrom(seen->depth);
    } else {
        GoOutOfSight();
    }
}

void OLight::MakeHalo() {
    haloMade_ = true;
    if (!setup.haloName.IsEmpty()) {
        if (setup.haloKind == HaloKind::kGlowMesh) {
            MakeGlowMesh();
        } else {
            MakeHaloSprite();
        }
    }
    MakeDazzleQuad();
}

void OLight::MakeGlowMesh() {
    using namespace RenderFlags;

    glowMesh_ = FindOGlowMesh(setup.haloName);
    if (!glowMesh_) return;

    glowMesh_->light = this;
    glowMesh_->Attach(this);
    glowMesh_->SetFlags(kLit | kGouraud | kAdditive | kBlendRamp, 0);
    if (PShader* shader = glowMesh_->Shader(0)) shader->SetColour(setup.colour);
}

void OLight::MakeHaloSprite() {
    haloSprite_ = std::make_unique<OSprite>(this);
    haloSprite_->rotationMode = RotationMode::kFollowParent;
    haloSprite_->table = Ref<PColorLut>::Share(Adder);
    if (setup.haloKind == HaloKind::kSequence) {
        haloSprite_->sequence = FindBitmapSequence(setup.haloName);
    } else {
        haloSprite_->bitmap = FindRlcBitmap(setup.haloName);
    }
}

void OLight::MakeDazzleQuad() {
    using namespace RenderFlags;

    PPlanarBitmap* picture = DazzleBitmap(setup.dazzleHalo);
    if (picture) dazzleQuad_ = FindOHalo(kDazzleMeshName);
    if (!dazzleQuad_) return;

    dazzleQuad_->light = this;
    dazzleQuad_->Attach(this);
    dazzleQuad_->rotationMode = RotationMode::kLocalMatrix;
    if (PShader* shader = dazzleQuad_->Shader(0)) shader->SetTexture(picture);
    dazzleQuad_->SetFlags(kTextured | kAdditive, kLit | kGouraud | kInterpolatedDepthTest);
}

void OLight::LightNearbyMeshes() {
    PWorld* arena = CurrentWorld();
    if (!arena) return;

    const Vec3& centre = WorldPosition();
    const float reach = Intensity() * setup.lightRadius;
    const PWorldCell& first = arena->CellAt(centre.x - setup.lightRadius, centre.z + setup.lightRadius);
    const PWorldCell& last = arena->CellAt(centre.x + setup.lightRadius, centre.z - setup.lightRadius);

    for (int row = first.Row(); row <= last.Row(); ++row) {
        for (int column = first.Column(); column <= last.Column(); ++column) {
            for (const PWorldObject& object : arena->Grid().At(column, row).Members()) {
                P3DObject* model = object.Model();
                if (!model || !model->IsMesh()) continue;
                if (FlatLength(model->WorldPosition() - centre) < reach) model->lightGroup = this;
            }
        }
    }
}

void OLight::ShineFrom(float depth) {
    const bool haloInRange = depth < kFarthestHalo;
    if (glowMesh_) SetShown(*glowMesh_, haloInRange);
    if (haloSprite_ && haloInRange) haloSprite_->scale = setup.haloScale * Intensity();

    const float visibility = Visibility(depth);
    const float fullDistance = Intensity() * visibility * kFullGlareDistance;
    dazzle_ = setup.dazzleHalo != 0 ? GlareAt(depth, fullDistance) : 0;

    SwitchFlaresOff();
    const float flareStrength = GlareAt(depth, fullDistance * kFlareReach);
    if (setup.flareCount > 0 && flareStrength > 0) ShowFlares(flareStrength, visibility);
}

float OLight::Visibility(float depth) const {
    const float radius = GameCamera->focalFactor / depth * setup.haloRadius;
    const auto isVisible = [&](Vec2 point) { return LightOcclusionTest(screenPosition_ + point * radius, depth); };

    if (setup.test == LightTest::kFourPoints) return std::ranges::any_of(kRimPoints, isVisible) ? 1 : 0;
    if (setup.test == LightTest::kCentre) return isVisible({}) ? 1 : 0;
    return static_cast<float>(std::ranges::count_if(kTestPoints, isVisible)) / std::size(kTestPoints);
}

void OLight::ShowFlares(float strength, float visibility) {
    const int level = ToInt(strength * (kFlareLevels - 1) + 0.5f);
    Vec2 place = screenPosition_;
    Vec2 step = (kScreenMiddle - place) * kFirstFlareStep;

    for (int index = 0; index < std::min(setup.flareCount, kFlareCount); ++index) {
        place = place + step;
        step = step * kFlareStepGrowth;

        std::unique_ptr<POverlaySprite>& flare = flares_[index];
        if (!flare) flare = std::make_unique<POverlaySprite>();
        flare->table = Ref<PColorLut>::Share(Adder);
        flare->bitmap = Ref<PRlcBitmap>::Share(FlareBitmap(index, level));
        flare->x = place.x;
        flare->y = place.y;
        flare->shown = true;
    }

    if (step.Length() >= kBlindingStep) return;
    const Vec3 tint = UnpackColour(setup.colour) * ((kBlindingStep - step.Length()) * kBlindingGain * visibility);
    AddFlashTint(tint.x, tint.y, tint.z);
}

void OLight::SwitchFlaresOff() {
    for (const std::unique_ptr<POverlaySprite>& flare : flares_) {
        if (flare) flare->shown = false;
    }
}

void OLight::GoOutOfSight() {
    dazzle_ = 0;
    if (glowMesh_) glowMesh_->HideInView(kMainView);
    SwitchFlaresOff();
}

OLight& SpawnLight(const Vec3& position, const LightSetup& setup) {
    return StartLight(CurrentSceneRoot, position, setup);
}

OwnedObject<OLight> AttachLight(PFrame& parent, const Vec3& position, const LightSetup& setup) {
    return OwnedObject{&StartLight(&parent, position, setup)};
}

bool LightOcclusionTest(Vec2 place, float depth) {
    if (!IsWithinScreen(place, 0) || GameViewMode != ViewMode::kGame) return false;
    if (!DepthBuffer) return true;

    const Viewport& viewport = ViewportState;
    const int x = ToInt(double{place.x} * viewport.Width);
    const int y = ToInt(double{place.y} * viewport.Height);
    const std::uint32_t landscapeDepth = DepthBuffer[(y * viewport.Pitch + x) / sizeof *DepthBuffer];
    return landscapeDepth >= double{depth} * viewport.DepthScale;
}
