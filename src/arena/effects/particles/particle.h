#pragma once

#include <cstdint>
#include <memory>

#include "arena/effects/particles/particle_type.h"
#include "core/containers/list.h"
#include "core/object.h"
#include "world/objects/object_motion.h"
#include "world/objects/world_object.h"

class OEmeter;
class OWind;

// The session ticks it once a frame after the world's update, and empties it at the end of a game.
inline constinit PList ParticleList;

struct ParticleBirth {
    OEmeter& emitter;
    const SharedParticleType& type;
    Vec3 position;
    Vec3 direction;  // of any length
};

// A short-lived thing that flies, is drawn through a scene node of its own and touches nothing but the ground. It
// releases itself when its time is over.
class Particle : public PListMember, public PNamedObject {
public:
    // Of the class that the type's look asks for. Null when that is a mesh which cannot be found.
    static Particle* Create(const ParticleBirth& birth);

    ~Particle() override;

    void Tick() final;

    virtual P3DObject& Node() = 0;
    const ObjectMotion& Motion() const { return motion_; }

protected:
    explicit Particle(const ParticleBirth& birth);

    // Steps the look. False ends the particle.
    virtual bool Animate() = 0;

    // A type keeps its kind of look while it has particles.
    template <class Look>
    const Look& LookAs() const {
        return std::get<Look>(type_->look);
    }

    void AttachController();

private:
    bool Move();
    bool SurvivesGround();

    SharedParticleType type_;
    std::shared_ptr<OWind> wind_;
    WeakObject<OEmeter> emitter_;
    std::unique_ptr<ParticleController> controller_;
    ObjectMotion motion_;
    std::int32_t birthTick_;
    std::int32_t life_;
    std::int32_t groundFrames_ = 0;
};
