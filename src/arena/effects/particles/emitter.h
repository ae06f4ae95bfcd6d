// Emitters: invisible scene nodes that give off particles while the scene is updated.
//
//     SpawnEmitter(point, {.direction = Scattered({-0.3f, 1, -0.3f}, {0.3f, 1, 0.3f}), .maxCount = 10, .period = 76},
//                  MakeParticleType({...}));
//     trail_ = AttachEmitter(*Model(), {0, 0, -100}, {.period = kWhenMoved}, MakeTrail(10, Falling(...)));
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "arena/effects/particles/particle_type.h"
#include "core/resources/resource.h"
#include "scene/frame.h"
#include "world/objects/world_object.h"

class OWind;
class Particle;

// Two periods that are no time.
inline constexpr std::int32_t kBurst = 0;      // all particles at once; it needs a `maxCount`
inline constexpr std::int32_t kWhenMoved = 1;  // one for every 40-ms frame in which the emitter has moved

// As the least y of the offset: particles start on the ground.
inline constexpr float kOnTheGround = -1.111f;

// The direction of sparks and smoke: upwards, and swaying widely.
inline constexpr AnimatedVec3 kFountain = Wandering({-0.6f, 1, -0.6f}, {0.6f, 1, 0.6f}, 0.1f);

struct EmitterSetup {
    static constexpr std::uint32_t kEndless = 0x7FFFFFFF;

    AnimatedVec3 offset;                 // from the emitter, along the world's axes
    AnimatedVec3 direction = Vec3UnitY;  // in the emitter's own space
    std::uint32_t life = kEndless;       // ticks
    std::uint32_t maxCount = kEndless;
    std::uint32_t skipCount = 0;         // the first emissions make nothing
    AnimatedInt period = kBurst;         // ticks; one particle is also emitted whenever the last one has died
    ParamCurve<std::int32_t> typeCurve;  // chooses among the particle types
    String label;                        // for the network record only
};

// An emitter releases itself when its life or its count is over, and the end of a game deletes those that are left. So
// hold one as an `OwnedObject` or a `WeakObject`, or not at all. Its particles live on without it.
//
// One that stands exactly at the world's origin waits to be placed: it neither emits nor ages.
class OEmeter : public PResource, public PWorldObject, public PFrame {
public:
    static constexpr int kMaxTypes = 8;
    static constexpr std::uint32_t kLargestBurst = 4096;  // particles in one update
    static ResourceClass<OEmeter> Class;

    // It hangs under the current scene root, and is running.
    OEmeter();
    ~OEmeter() override;

    // For the end of a game, once the particles are gone.
    static void DestroyAll();

    // `position` is in the parent's space.
    void Place(PFrame* parent, const Vec3& position);

    // Types beyond `kMaxTypes` are ignored.
    void AddType(SharedParticleType type);

    // The wind blows on the particles, and is released with the last of them and the emitter.
    void SetWind(Ref<OWind> wind);

    // Records the creation of a shared emitter for the peers, once it is set up.
    void Replicate() { Class.RecordCreate(*this); }

    // The next period begins now.
    void RestartClock();

    // The one emitted last, while it exists.
    Particle* LastParticle() const { return lastParticle_; }

    // ---- In the scene and in the world
    using PFrame::Dump;
    using PWorldObject::Update;
    void Update(PFrame* parent) override;
    void Enable() override;
    void Show() override { RestartClock(); }
    void Hide() override {}
    const Vec3& Position() const override { return WorldPosition(); }

    // ---- As a resource
    void WriteCreateData(ByteWriter& out) override;
    void ReadCreateData(ByteReader& in, bool dead) override;
    void WriteUpdate(ByteWriter& out) override;
    void ApplyUpdate(ByteReader& in) override;

    EmitterSetup setup;  // may be changed at any time

private:
    friend class Particle;

    void Emit();
    std::uint32_t EmissionsDue(std::int32_t period);
    bool IsDueByMovement();
    void EmitOne();
    Vec3 NextStartPoint();
    String NextName();
    void Finish();

    std::vector<SharedParticleType> types_;
    std::shared_ptr<OWind> wind_;
    PWorldLink<OEmeter> listLink_{this};
    Particle* lastParticle_ = nullptr;

    bool finished_ = false;
    std::int32_t startTick_;
    std::int32_t lastEmissionTick_;
    std::uint32_t emitted_ = 0;
    Vec3 lastPosition_;  // the origin, where nothing is emitted, stands for none
    float framesToWait_ = 0;

    Vec3Animator offset_;
    Vec3Animator direction_;
    ParamAnimator<std::int32_t> period_;
    ParamAnimator<std::int32_t> typeIndex_;
    std::array<ParamAnimator<std::int32_t>, kMaxTypes> nameIndices_;
};

// Starts an emitter at a point of the world, and leaves it to itself.
OEmeter& SpawnEmitter(const Vec3& position, const EmitterSetup& setup, SharedParticleType type);

// Starts one that rides on `parent`. It stops when its holder lets go, and when it loses its parent.
[[nodiscard]] OwnedObject<OEmeter> AttachEmitter(PFrame& parent, const Vec3& position, const EmitterSetup& setup,
                                                 SharedParticleType type);
