#include "arena/effects/particles/emitter.h"

#include <algorithm>
#include <utility>

#include "arena/effects/particles/particle.h"
#include "arena/effects/particles/wind.h"
#include "core/clock.h"
#include "core/console/command.h"
#include "match/match_state.h"
#include "scene/scene_root.h"
#include "world/world.h"

namespace {

bool ParticlesOn = true;

const PCommand kParticle{"particle", "particle on/off",
                         Toggle(ParticlesOn, "Particle is enabled.\n", "Particle is disabled.\n")};

// The newest first.
PWorldList<OEmeter>& Emitters() {
    static PWorldList<OEmeter> emitters;
    return emitters;
}

// A curve may leave its bounds, so the index is clamped.
template <class T>
const T& Choose(const std::vector<T>& items, ParamAnimator<std::int32_t>& index,
                const ParamCurve<std::int32_t>& curve) {
    const int last = static_cast<int>(items.size()) - 1;
    return items[std::clamp(index.Step(0, last, curve), 0, last)];
}

OEmeter& StartEmitter(PFrame* parent, const Vec3& position, const EmitterSetup& setup, SharedParticleType type) {
    OEmeter& emitter = *OEmeter::Class.Create().Detach();
    emitter.setup = setup;
    emitter.AddType(std::move(type));
    emitter.Place(parent, position);
    return emitter;
}

}  // namespace

ResourceClass<OEmeter> OEmeter::Class{{.name = "OEmeter", .fileType = "emt", .replicated = true}};

OEmeter::OEmeter() : PResource{Class}, PFrame{CurrentSceneRoot}, startTick_{TickCount}, lastEmissionTick_{TickCount} {
    Emitters().Prepend(listLink_);
    Track();
    Activate();
}

OEmeter::~OEmeter() = default;

void OEmeter::DestroyAll() {
    for (OEmeter& emitter : Emitters()) {
        emitter.Finish();
        delete &emitter;
    }
}

void OEmeter::Place(PFrame* parent, const Vec3& position) {
    Attach(parent);
    local.t = position;
    world = CurrentPlacement();
}

void OEmeter::AddType(SharedParticleType type) {
    if (type && std::ssize(types_) < kMaxTypes) types_.push_back(std::move(type));
}

void OEmeter::SetWind(Ref<OWind> wind) {
    // Every release of a resource ends its replication, so all users share this one reference.
    OWind* const borrowed = wind.Get();
    wind_ = {std::make_shared<Ref<OWind>>(std::move(wind)), borrowed};
}

void OEmeter::RestartClock() { lastEmissionTick_ = TickCount; }

void OEmeter::Enable() {
    PFrame::Enable();
    RestartClock();
}

void OEmeter::Update(PFrame* parent) {
    PFrame::Update(parent);

    // The scene is updated during a pause too, but the particles stand still and would pile up.
    if (!Paused && !finished_ && !IsQueuedForDeletion() && WorldPosition() != Vec3Zero) Emit();
}

void OEmeter::Emit() {
    if (TicksSince(lastEmissionTick_) < 0) lastEmissionTick_ = TickCount;
    if (TicksSince(startTick_) < 0) startTick_ = TickCount;

    const std::uint32_t due = std::min(EmissionsDue(period_.Step(setup.period)), kLargestBurst);
    for (std::uint32_t emission = 0; emission < due; ++emission) {
        if (++emitted_ > setup.maxCount) {
            Finish();
            return;
        }
        if (ParticlesOn) EmitOne();
        lastEmissionTick_ = TickCount;
    }
    if (static_cast<std::uint32_t>(TicksSince(startTick_)) > setup.life) Finish();
}

std::uint32_t OEmeter::EmissionsDue(std::int32_t period) {
    if (period == kWhenMoved) return IsDueByMovement() ? 1 : 0;

    const auto elapsed = static_cast<std::uint32_t>(TicksSince(lastEmissionTick_));
    const std::uint32_t due = period == kBurst ? setup.maxCount : elapsed / static_cast<std::uint32_t>(period);
    return due == 0 && !lastParticle_ ? 1 : due;
}

// At a high frame rate one particle an update would be too dense: sprites add up to white, and the bands of a trail get
// so short that they cross.
bool OEmeter::IsDueByMovement() {
    framesToWait_ -= FrameStep;
    const bool due = framesToWait_ <= 0 && WorldPosition() != lastPosition_;
    if (due) {
        lastPosition_ = WorldPosition();
        framesToWait_ += 1;
    }
    framesToWait_ = std::max(framesToWait_, 0.0f);
    return due;
}

void OEmeter::EmitOne() {
    if (emitted_ <= setup.skipCount || types_.empty()) return;

    const Vec3 position = NextStartPoint();
    const Vec3 direction = Vec3Rotate(direction_.Step(setup.direction), world);
    const SharedParticleType& type = Choose(types_, typeIndex_, setup.typeCurve);
    if (Particle* particle = Particle::Create({*this, type, position, direction})) lastParticle_ = particle;
}

Vec3 OEmeter::NextStartPoint() {
    constexpr int kX = 0, kY = 1, kZ = 2;

    Vec3 point = WorldPosition();
    point.x += offset_.StepAxis(kX, setup.offset);
    point.z += offset_.StepAxis(kZ, setup.offset);
    if (setup.offset.min.y != kOnTheGround) {
        point.y += offset_.StepAxis(kY, setup.offset);
    } else if (PWorld* arena = CurrentWorld()) {
        point.y = arena->AltitudeAt({point.x, 0, point.z});
    }
    return point;
}

String OEmeter::NextName() {
    const int index = std::clamp(typeIndex_.Value(), 0, static_cast<int>(types_.size()) - 1);
    const ParticleType& type = *types_[index];
    return type.names.empty() ? String{} : Choose(type.names, nameIndices_[index], type.nameCurve);
}

void OEmeter::Finish() {
    if (!std::exchange(finished_, true)) ReleaseDeferred();
}

OEmeter& SpawnEmitter(const Vec3& position, const EmitterSetup& setup, SharedParticleType type) {
    return StartEmitter(CurrentSceneRoot, position, setup, std::move(type));
}

OwnedObject<OEmeter> AttachEmitter(PFrame& parent, const Vec3& position, const EmitterSetup& setup,
                                   SharedParticleType type) {
    return OwnedObject{&StartEmitter(&parent, position, setup, std::move(type))};
}
