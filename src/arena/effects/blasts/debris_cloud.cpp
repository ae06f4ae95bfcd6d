#include "arena/effects/blasts/debris_cloud.h"

#include <algorithm>

#include "arena/random_offsets.h"
#include "core/bytes.h"
#include "core/clock.h"
#include "imaging/blit/sprite_blit.h"
#include "imaging/colour/remapping_palette.h"
#include "match/net_state.h"
#include "platform/display/screen.h"
#include "raster/viewport.h"
#include "scene/scene_root.h"
#include "vehicles/players/roster.h"

namespace {

constexpr std::int32_t kLife = 5120;
constexpr float kSizePerSpread = 0.2f;
constexpr float kFirstExpansionSpeed = 0.1f;
constexpr float kExpansionAcceleration = 0.05f;

constexpr Vec3 kEarthColour{130, 95, 52};
constexpr Vec3 kEarthRange{20, 30, 40};

constexpr float kSpeckSize = 6;  // in world units
constexpr int kLargestSide = 4;  // in pixels; a nearer speck is left out
constexpr float kDepthPerUnit = 1024;

// A square, tested against the landscape at its top left corner. The largest lacks a bit of its bottom right.
void PlotSpeck(const Vec3& seen, std::uint8_t colour) {
    const Viewport& viewport = ViewportState;
    const int side = std::max(ToInt(viewport.FocalX * kSpeckSize / seen.z + 0.5f), 1);
    const Vec2 corner = viewport.Project(seen);
    const int x = ToInt(corner.x);
    const int y = ToInt(corner.y);
    if (side > kLargestSide || x < 0 || y < 0 || x > viewport.Width - side || y > viewport.Height - side) return;

    const int offset = y * viewport.Pitch + x;
    const auto depth = static_cast<std::uint32_t>(ToInt(seen.z * kDepthPerUnit));
    if (DepthBuffer && DepthBuffer[offset / sizeof *DepthBuffer] < depth) return;

    for (int row = 0; row < side; ++row) {
        const int width = side == kLargestSide && row >= side / 2 ? side - 1 : side;
        std::fill_n(ScreenBase + offset + row * viewport.Pitch, width, colour);
    }
}

}  // namespace

ODebrisCloud& ODebrisCloud::Spawn(const Vec3& centre, float spread, int count) {
    if (IsServer()) {
        SendToEnteredClients(MessageType::kSpawnDebris, ByteWriter{}.Vector(centre).Float(spread).Int32(count).Data());
    }

    ODebrisCloud& cloud = *new ODebrisCloud{centre, spread, count};
    cloud.UpdateCell();
    cloud.Activate();
    return cloud;
}

ODebrisCloud::ODebrisCloud(const Vec3& centre, float spread, int count)
    : P3DObject{{}, CurrentSceneRoot},
      OObject{centre},
      specks_(static_cast<std::size_t>(std::max(count, 0))),
      expansionSpeed_{kFirstExpansionSpeed},
      endTick_{AddTicks(TickCount, kLife)} {
    const float size = spread * kSizePerSpread;
    for (Speck& speck : specks_) {
        speck.offset = RandomOffset() * size;
        const Colour earth = PackColour(kEarthColour + MulComponents(RandomOffset(), kEarthRange));
        speck.colour = CurrentRemap() ? CurrentRemap()->Nearest(earth) : 0;
    }
    SetBoundingSegment(centre - Vec3{0, size, 0}, centre, size);
}

void ODebrisCloud::Update() {
    expansion_ += expansionSpeed_ * FrameStep;
    expansionSpeed_ += kExpansionAcceleration * FrameStep;
    if (TicksSince(endTick_) > 0) ReleaseDeferred();
}

// The node stays at the origin; the specks carry the centre.
void ODebrisCloud::Update(PFrame* parent) {
    P3DObject::Update(parent);
    viewDepth = view.t.z;
    InsertInDepthBuckets();
}

void ODebrisCloud::Draw() {
    for (const Speck& speck : specks_) {
        const Vec3 seen = view.TransformPoint(Position() + speck.offset * expansion_);
        if (seen.z > 0) PlotSpeck(seen, speck.colour);
    }
}
