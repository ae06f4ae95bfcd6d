#include "arena/effects/particles/wind.h"

#include "core/bytes.h"
#include "core/clock.h"
#include "core/maths/matrix.h"
#include "core/maths/random.h"
#include "match/net_state.h"

namespace {

// Of the turn speed, from -1 to 1.
float TurnShare(WindMode mode) {
    switch (mode) {
        case WindMode::kSteadyTurn: return 1;
        case WindMode::kUnevenTurn: return RandomUnit();
        case WindMode::kLeftOrRight: return RandomUnit() > 0.5f ? 1.0f : -1.0f;
        case WindMode::kGusty: return 2 * RandomUnit() - 1;
        default: return 0;
    }
}

}  // namespace

ResourceClass<OWind> OWind::Class{{.name = "OWind", .fileType = "wnd", .replicated = true}};

Ref<OWind> OWind::Create(const WindSetup& setup, bool shared) {
    Ref<OWind> wind = Class.Create(shared);
    wind->setup_ = setup;
    return wind;
}

void OWind::Reset() {
    setup_ = {};
    force_ = Vec3Zero;
    const float x = 2 * RandomUnit() - 1;
    const float z = 2 * RandomUnit() - 1;
    direction_ = Vec3{x, 0, z}.Normalized();
    WindList.Append(*this);
}

void OWind::Tick() {
    if (IsClient() || setup_.mode == WindMode::kStill) return;

    Matrix turn;
    turn.SetRotationY(ToBinAngle(TurnShare(setup_.mode) * setup_.turnSpeed * FrameStep));
    direction_ = Vec3Rotate(direction_, turn);
    force_ = direction_ * strength_.Step(setup_.strength);
}

void OWind::WriteUpdate(ByteWriter& out) { out.Vector(force_); }

void OWind::ApplyUpdate(ByteReader& in) {
    const Vec3 force = in.FiniteVec3();
    if (in.Ok()) force_ = force;
}
