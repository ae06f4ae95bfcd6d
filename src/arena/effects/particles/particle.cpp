#include "arena/effects/particles/particle.h"

#include "arena/effects/particles/emitter.h"
#include "arena/effects/particles/wind.h"
#include "core/clock.h"
#include "core/maths/random.h"
#include "scene/render_object.h"

namespace {

constexpr float kRestingSpeed = 1;

std::int32_t DrawLife(const RandomRange<std::int32_t>& life) {
    return AddTicks(life.min, ToInt(double{RandomUnit()} * TickDifference(life.max, life.min)));
}

}  // namespace

Particle::Particle(const ParticleBirth& birth)
    : PListMember{ParticleList},
      type_{birth.type},
      wind_{birth.emitter.wind_},
      emitter_{&birth.emitter},
      birthTick_{TickCount} {
    const float speed = type_->speed.At(RandomUnit());
    const float mass = type_->mass.At(RandomUnit());
    const float drag = type_->drag.At(RandomUnit());
    const float bounce = type_->bounce.At(RandomUnit());
    life_ = DrawLife(type_->life);
    Rename(birth.emitter.NextName());

    motion_.Init(mass, bounce, drag, ObjectMotion::kMoving | ObjectMotion::kVerticalDrag);
    motion_.SetVelocity(birth.direction.Normalized() * speed);
    motion_.SetForceSource(wind_.get());
}

Particle::~Particle() {
    if (emitter_ && emitter_->lastParticle_ == this) emitter_->lastParticle_ = nullptr;
}

void Particle::AttachController() {
    if (type_->makeController) controller_ = type_->makeController();
    if (controller_) controller_->Attach(Node());
}

void Particle::Tick() {
    if (IsQueuedForDeletion()) return;
    const bool lives = Animate() && Move();
    if (!lives) ReleaseDeferred();
}

bool Particle::Move() {
    motion_.Step(Node().Position());
    if (motion_.State() == MotionState::kOnGround && !SurvivesGround()) return false;
    if (controller_) controller_->Step();

    if (TicksSince(birthTick_) < 0) birthTick_ = TickCount;
    return TicksSince(birthTick_) <= life_;
}

bool Particle::SurvivesGround() {
    if (type_->groundRule == GroundRule::kDieOnContact) return false;
    if (type_->groundRule == GroundRule::kDieAtLimit && groundFrames_ == type_->groundLimit) return false;
    if (type_->diesAtRest && motion_.Velocity().Length() < kRestingSpeed) return false;

    ++groundFrames_;
    return true;
}
