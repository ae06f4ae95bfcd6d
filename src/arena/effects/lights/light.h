// The point lights of the arena.
//
//     light_ = AttachLight(*Model(), {0, 65, 72}, {.colour = {250, 250, 250}, .intensity = 1.5f, .flareCount = 9});
#pragma once

#include <array>
#include <memory>

#include "arena/effects/lights/light_data.h"
#include "arena/effects/param_curve.h"
#include "core/resources/resource.h"
#include "imaging/colour/colour.h"
#include "scene/light_node.h"
#include "world/objects/world_object.h"

class OGlowMesh;
class OHalo;
class OSprite;
class POverlaySprite;

// Where the landscape's depths are asked whether the light can be seen.
enum class LightTest {
    kCentre,
    kFourPoints,  // on the rim of the halo radius; any one of them will do
    kNinePoints,  // within the halo radius; each gives a ninth of the brightness
};

enum class HaloKind { kBitmap, kSequence, kGlowMesh };

struct LightSetup {
    Colour colour = kWhite;
    float haloRadius = 10;
    float lightRadius = 0;  // times the intensity: meshes as near as this are lit from here
    LightTest test = LightTest::kCentre;
    bool survivesDarkness = false;  // otherwise the light releases itself at intensity 0
    bool deepDazzle = false;        // a weak dazzle lies further from the eye, and so looks smaller
    AnimatedFloat intensity = 1;
    int dazzleHalo = 0;  // the picture, 1 to kDazzleHaloCount, of the glare before the eye; 0 for none
    int flareCount = 0;  // lens flares, up to kFlareCount

    // What stands at the light's own place; nothing without a name.
    HaloKind haloKind = HaloKind::kBitmap;
    String haloName;
    float haloScale = 1;  // of a sprite, at intensity 1
};

// The world deletes the lights that are left in it, so hold one as an `OwnedObject` or a `WeakObject`, or not at all.
class OLight final : public PResource, public PLightNode, public PWorldObject {
public:
    static ResourceClass<OLight> Class;

    // It hangs under the current scene root, and is shining.
    OLight();
    ~OLight() override;

    // `position` is in the parent's space.
    void Place(PFrame* parent, const Vec3& position);

    // The intensity starts along its curve again: a fading light flashes up.
    void Flash() { intensity_.Restart(); }

    // What the last update found. The position is in fractions of the screen; the dazzle runs from 0 to 1.
    float Intensity() const { return intensity_.Value(); }
    Vec2 ScreenPosition() const { return screenPosition_; }
    float Dazzle() const { return dazzle_; }

    // ---- In the scene and in the world
    using PFrame::Dump;
    using PWorldObject::Update;
    void Update(PFrame* parent) override;
    void Disable() override;
    int LightNetId() const override { return NetId(); }
    void Show() override { hidden_ = false; }
    void Hide() override;
    const Vec3& Position() const override { return WorldPosition(); }

    // ---- As a resource
    void WriteCreateData(ByteWriter& out) override;
    void ReadCreateData(ByteReader& in, bool dead) override;
    void WriteUpdate(ByteWriter& out) override;
    void ApplyUpdate(ByteReader& in) override;

    LightSetup setup;  // may be changed, but the first update settles the halo and the dazzle's picture

private:
    void MakeHalo();
    void MakeGlowMesh();
    void MakeHaloSprite();
    void MakeDazzleQuad();

    void LightNearbyMeshes();
    void ShineFrom(float depth);
    float Visibility(float depth) const;
    void ShowFlares(float strength, float visibility);
    void SwitchFlaresOff();
    void GoOutOfSight();

    ParamAnimator<float> intensity_;
    Vec2 screenPosition_;
    float dazzle_ = 0;
    bool hidden_ = false;
    bool haloMade_ = false;

    Ref<OGlowMesh> glowMesh_;
    std::unique_ptr<OSprite> haloSprite_;
    Ref<OHalo> dazzleQuad_;
    std::array<std::unique_ptr<POverlaySprite>, kFlareCount> flares_;
};

// Puts a light at a point of the world, and leaves it to the world.
OLight& SpawnLight(const Vec3& position, const LightSetup& setup);

// Makes one that rides on `parent` and goes when its holder lets go.
[[nodiscard]] OwnedObject<OLight> AttachLight(PFrame& parent, const Vec3& position, const LightSetup& setup);

// Whether a point at view depth `depth` can be seen in the game view, at a place given in fractions of the screen.
bool LightOcclusionTest(Vec2 place, float depth);
