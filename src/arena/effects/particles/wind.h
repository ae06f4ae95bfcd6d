#pragma once

#include <cstdint>

#include "arena/effects/param_curve.h"
#include "core/containers/list.h"
#include "core/resources/resource.h"
#include "world/objects/object_motion.h"

// The session ticks it once a frame after the world's update. It does not own the winds.
inline constinit PList WindList;

enum class WindMode {
    kStill,  // the force stays as it is
    kSteadyTurn,
    kUnevenTurn,   // by a random share of the turn speed
    kLeftOrRight,  // by the whole of it
    kGusty,        // by a random share, either way
};

struct WindSetup {
    WindMode mode = WindMode::kStill;
    std::uint16_t turnSpeed = 1024;  // angle units a frame
    AnimatedFloat strength;
};

// A horizontal force that turns and swells by itself, starting in a random direction. A client's winds only take
// their force from the server.
class OWind final : public PResource, public PListMember, public ForceSource {
public:
    static ResourceClass<OWind> Class;

    OWind() : PResource{Class} { Reset(); }

    static Ref<OWind> Create(const WindSetup& setup, bool shared = true);
    void Replicate() { Class.RecordCreate(*this); }

    void Tick() override;
    Vec3 Force() const override { return force_; }

    void Reset() override;
    void WriteUpdate(ByteWriter& out) override;
    void ApplyUpdate(ByteReader& in) override;

private:
    WindSetup setup_;
    Vec3 force_;
    Vec3 direction_;
    ParamAnimator<float> strength_;
};
