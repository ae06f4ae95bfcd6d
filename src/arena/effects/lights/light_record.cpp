// A light as its peers see it. The creation record holds its look; an update holds its placement, its intensity and
// its number of flares.

#include <algorithm>

#include "arena/effects/lights/light.h"
#include "arena/effects/record_fields.h"

namespace {

constexpr std::uint32_t kSequenceHalo = 0x02;
constexpr std::uint32_t kGlowMeshHalo = 0x04;
constexpr std::uint32_t kNinePointTest = 0x10;
constexpr std::uint32_t kSurvivesDarkness = 0x20;
constexpr std::uint32_t kFourPointTest = 0x40;
constexpr std::uint32_t kDeepDazzle = 0x80;

// The record leaves room for the intensity's curve, but does not carry it.
constexpr std::size_t kIntensityGap = 28;

std::uint32_t FlagsOf(const LightSetup& setup) {
    std::uint32_t flags = 0;
    if (setup.haloKind == HaloKind::kSequence) flags |= kSequenceHalo;
    if (setup.haloKind == HaloKind::kGlowMesh) flags |= kGlowMeshHalo;
    if (setup.test == LightTest::kNinePoints) flags |= kNinePointTest;
    if (setup.test == LightTest::kFourPoints) flags |= kFourPointTest;
    if (setup.survivesDarkness) flags |= kSurvivesDarkness;
    if (setup.deepDazzle) flags |= kDeepDazzle;
    return flags;
}

void ApplyFlags(std::uint32_t flags, LightSetup& setup) {
    setup.haloKind = flags & kSequenceHalo ? HaloKind::kSequence : HaloKind::kBitmap;
    if (flags & kGlowMeshHalo) setup.haloKind = HaloKind::kGlowMesh;
    setup.test = flags & kNinePointTest ? LightTest::kNinePoints : LightTest::kCentre;
    if (flags & kFourPointTest) setup.test = LightTest::kFourPoints;
    setup.survivesDarkness = flags & kSurvivesDarkness;
    setup.deepDazzle = flags & kDeepDazzle;
}

}  // namespace

void OLight::WriteCreateData(ByteWriter& out) {
    out.Write(setup.colour).Float(setup.haloRadius).Float(setup.lightRadius).UInt32(FlagsOf(setup));
    out.Zeros(kIntensityGap);
    out.Float(setup.haloScale).Int32(setup.dazzleHalo).Int32(setup.flareCount).Text(setup.haloName);
}

void OLight::ReadCreateData(ByteReader& in, bool /*dead*/) {
    LightSetup received = setup;
    received.colour = in.Read<Colour>();
    received.haloRadius = in.FiniteFloat();
    received.lightRadius = in.FiniteFloat();
    ApplyFlags(in.UInt32(), received);
    in.Skip(kIntensityGap);
    received.haloScale = in.FiniteFloat();
    const int halo = in.Int32();
    received.dazzleHalo = halo >= 1 && halo <= kDazzleHaloCount ? halo : 0;
    in.Int32();  // the number of flares, which only updates set
    received.haloName = ReadResourceName(in);
    if (!in.Ok()) return;

    setup = std::move(received);
    rotationMode = RotationMode::kLocalMatrix;
}

void OLight::WriteUpdate(ByteWriter& out) { out.Write(world).Float(Intensity()).Int32(setup.flareCount); }

void OLight::ApplyUpdate(ByteReader& in) {
    const Matrix placement = ReadPlacement(in);
    const float intensity = in.FiniteFloat();
    const int flareCount = in.Int32();
    if (!in.Ok()) return;

    local = placement;
    intensity_.SetValue(intensity);
    setup.flareCount = std::clamp(flareCount, 0, kFlareCount);
}
