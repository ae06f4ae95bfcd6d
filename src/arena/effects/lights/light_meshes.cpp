#include "arena/effects/lights/light_meshes.h"

#include <algorithm>

#include "arena/effects/lights/light.h"
#include "raster/viewport.h"

namespace {

// A full dazzle lies just beyond the near plane; a weaker one up to this much further.
constexpr float kNearestDazzle = 11;
constexpr float kDazzleDepth = 25;
constexpr float kDeepDazzleDepth = 90;
constexpr float kDazzleShift = 0.01f;  // to the right, in screen widths

constexpr float kGlowingBaseDepth = 1;
constexpr float kFullGlow = 31;

}  // namespace

ResourceClass<OHalo> OHalo::Class{{.name = "OHalo", .parent = &PMesh::Class, .fileType = "msh", .dictionarySize = 256}};

ResourceClass<OGlowMesh> OGlowMesh::Class{
    {.name = "OGlowMesh", .parent = &PMesh::Class, .fileType = "msh", .dictionarySize = 256}};

void OHalo::Update(PFrame*) {
    const float dazzle = light ? light->Dazzle() : 0;
    if (!(dazzle > 0)) return;

    SetAnglesXYZ(0, kHalfTurn, ToBinAngle((2 * light->ScreenPosition().Length() + dazzle) * kQuarterTurn));
    viewDepth = (1 - dazzle) * (light->setup.deepDazzle ? kDeepDazzleDepth : kDazzleDepth) + kNearestDazzle;
    view = local;
    view.t = {0, 0, viewDepth};
    LocateEye();
    InsertInDepthBuckets();
}

void OHalo::Prepare() {
    ForgetCommands();
    if (!light || !(light->Dazzle() > 0)) return;

    // The quad lies on the view's axis, which is bent towards the light for as long as it takes to project it.
    const Viewport straight = ViewportState;
    ViewportState.CentreX = ToInt((light->ScreenPosition().x + kDazzleShift) * static_cast<float>(straight.Width));
    ViewportState.CentreY = ToInt(light->ScreenPosition().y * static_cast<float>(straight.Height));
    PMesh::Prepare();
    ViewportState = straight;
}

void OGlowMesh::Prepare() {
    ForgetCommands();
    PPolyset* polyset = Polyset();
    if (IsHidden() || !polyset || !light) return;

    CullIfNeeded();
    if (polyset->TransformVertices(view, Flags()).IsOutOfSight()) return;

    const std::uint8_t glow = PackChannel(std::min(light->Intensity() * kFullGlow, kFullGlow));
    const std::vector<PolysetVertex>& vertices = polyset->Geometry().vertices;
    const std::span<std::uint8_t> shades = polyset->Shades();
    for (std::size_t vertex = 0; vertex < std::min(vertices.size(), shades.size()); ++vertex) {
        shades[vertex] = vertices[vertex].position.z < kGlowingBaseDepth ? glow : 0;
    }
    EmitPolyset();
}
