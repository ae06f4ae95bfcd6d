// The description from which an emitter builds its particles.
//
//     MakeParticleType({.look = AnimationLook{.scale = Rising(2, 5.6f, 0.3f), .table = AlphaMix},
//                       .names = {"firwal_s"},
//                       .speed = {2, 3},
//                       .drag = kLightDrag})
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "arena/effects/param_curve.h"
#include "core/ref.h"
#include "core/text/string.h"
#include "imaging/colour/color_lut.h"
#include "imaging/colour/color_tables.h"

class ByteReader;
class ByteWriter;
class P3DObject;

// A reference to a colour table that can be given as a plain pointer, such as `AlphaMix`.
struct SharedTable {
    SharedTable(PColorLut* table = nullptr) : ref(Ref<PColorLut>::Share(table)) {}

    Ref<PColorLut> ref;
};

// A still picture; the names are those of run-length coded bitmaps.
struct SpriteLook {
    AnimatedFloat scale = 1;
    SharedTable table;
};

// The names are those of bitmap sequences. The particle ends with its sequence.
struct AnimationLook {
    AnimatedFloat scale = 1;
    AnimatedFloat timeScale = 1;  // stretches every exposure
    SharedTable table;
};

// The names are those of meshes.
struct MeshLook {
    using Spin = std::array<std::uint16_t, 3>;  // angle units a frame, about x, y and z

    // As the least spin about x: the mesh points along its velocity instead of spinning.
    static constexpr std::uint16_t kAlongVelocity = 1;

    AnimatedFloat scale = 1;
    Animated<Spin, std::int32_t> spin;
    bool takesGroundColour = false;  // of the landscape under its start
    bool animatedTexture = false;    // glows with the sequence of the mesh's name, and ends with it
};

// A band from each particle to the one emitted before it. A particle ends when its width or its colour reaches 0.
struct TrailLook {
    AnimatedFloat width = 20;
    AnimatedVec3 colour = Vec3::All(255);
    bool doubled = false;  // a further particle halves each band
};

// Each particle draws its own value.
template <class T>
struct RandomRange {
    constexpr RandomRange(T only = 0) : min(only), max(only) {}
    constexpr RandomRange(T lower, T upper) : min(lower), max(upper) {}

    // `share` runs from 0 to 1.
    constexpr float At(float share) const { return min + share * (max - min); }

    T min;
    T max;
};

// The drag of nearly all sparks, flames and puffs.
inline constexpr RandomRange<float> kLightDrag{0.02f, 0.03f};

// Makes a trail drift upwards.
inline constexpr RandomRange<float> kTrailMass{-3.5f, -1.5f};

enum class GroundRule : std::int32_t { kNone, kDieOnContact, kDieAtLimit };

// Adds behaviour of its own to one particle, and lives as long as that does. The node is gone by the time of its
// destructor.
class ParticleController {
public:
    virtual ~ParticleController() = default;

    virtual void Attach(P3DObject& /*node*/) {}
    virtual void Step() {}
};

struct ParticleType {
    static constexpr int kMaxNames = 8;

    std::variant<SpriteLook, AnimationLook, MeshLook, TrailLook> look;
    std::vector<String> names;
    ParamCurve<std::int32_t> nameCurve;  // chooses among them

    RandomRange<std::int32_t> life = 32000;  // ticks
    RandomRange<float> speed = 0;
    RandomRange<float> mass = 0;  // a negative one rises
    RandomRange<float> drag = 0.5f;
    RandomRange<float> bounce = 0.5f;

    GroundRule groundRule = GroundRule::kNone;
    std::int32_t groundLimit = 2;  // the frames on the ground that `kDieAtLimit` allows
    bool diesAtRest = false;       // on the ground, and slower than one unit a frame

    // May be empty. It does not reach network peers.
    std::function<std::unique_ptr<ParticleController>()> makeController;

    // The record tells whether the particles take their emitter's wind with them.
    void Write(ByteWriter& out, bool keepsWind) const;

    // A record that makes no sense fails the reader.
    static ParticleType Read(ByteReader& in);
};

// Emitters and their particles share a type, which goes with the last of them. A change to it reaches all of them.
using SharedParticleType = std::shared_ptr<ParticleType>;

inline SharedParticleType MakeParticleType(ParticleType type) {
    return std::make_shared<ParticleType>(std::move(type));
}

// What nearly every trail is: doubled, and drifting upwards.
SharedParticleType MakeTrail(const AnimatedFloat& width, const AnimatedVec3& colour);
