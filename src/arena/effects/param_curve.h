// Animated parameters: two bounds, and a curve that says how a value moves between them.
//
//     .scale = 2                       .width = Rising(5, 50, 3)
//     .period = 128                    .colour = Falling({240, 240, 60}, {0, 0, 0}, 32)
//     .direction = Vec3{0, 0, -1}      .offset = Scattered(Vec3::All(-50), Vec3::All(50))
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "core/maths/vec3.h"

// The numbers are part of the network records. Any other number makes the value 0.
enum class CurveMode : std::int32_t {
    kConstant,    // the lower bound
    kRandomOnce,  // drawn at the first step, then kept
    kRandom,      // drawn at every step
    kRiseAndRepeat,
    kFallAndRepeat,
    kRise,  // from the lower bound to the upper, where it stays
    kFall,
    // The same four, with each step a random share of the rate.
    kRandomRiseAndRepeat,
    kRandomFallAndRepeat,
    kRandomRise,
    kRandomFall,
    kPingPong,  // up from the lower bound, and down again
    kRandomPingPong,
};

// The rate is per 40-ms frame. Integer rates count whole frames only, so they stand still while frames are shorter.
template <class Rate>
struct ParamCurve {
    CurveMode mode = CurveMode::kConstant;
    Rate rate = 0;
};

// The components of a vector share one curve, but move independently.
template <class T, class Rate = T>
struct Animated {
    constexpr Animated(T constant = {}) : min(constant), max(constant) {}
    constexpr Animated(T lower, T upper, CurveMode mode, Rate rate = 0) : min(lower), max(upper), curve{mode, rate} {}

    T min;
    T max;
    ParamCurve<Rate> curve;
};

using AnimatedFloat = Animated<float>;
using AnimatedInt = Animated<std::int32_t>;
using AnimatedVec3 = Animated<Vec3, float>;

// These start at `from` and stay at `to`.
constexpr AnimatedFloat Rising(float from, float to, float rate) { return {from, to, CurveMode::kRise, rate}; }
constexpr AnimatedFloat Falling(float from, float to, float rate) { return {to, from, CurveMode::kFall, rate}; }
constexpr AnimatedVec3 Falling(const Vec3& from, const Vec3& to, float rate) {
    return {to, from, CurveMode::kFall, rate};
}

// A new point of the box at every step.
constexpr AnimatedVec3 Scattered(const Vec3& min, const Vec3& max) { return {min, max, CurveMode::kRandom}; }

// To and fro in random steps, starting from `min`.
constexpr AnimatedFloat Wandering(float min, float max, float rate) {
    return {min, max, CurveMode::kRandomPingPong, rate};
}
constexpr AnimatedVec3 Wandering(const Vec3& min, const Vec3& max, float rate) {
    return {min, max, CurveMode::kRandomPingPong, rate};
}

// One value on its way along a curve. `T` is float, std::int32_t or std::uint16_t; the integers wrap.
template <class T>
class ParamAnimator {
public:
    using Rate = std::conditional_t<std::is_floating_point_v<T>, float, std::int32_t>;

    // Moves on by one `FrameStep`, and answers the new value.
    T Step(T min, T max, const ParamCurve<Rate>& curve);
    T Step(const Animated<T, Rate>& parameter) { return Step(parameter.min, parameter.max, parameter.curve); }

    // The next step is the curve's first again.
    void Restart() { restart_ = true; }

    T Value() const { return value_; }
    void SetValue(T value) { value_ = value; }

private:
    T NextValue(T min, T max, const ParamCurve<Rate>& curve);
    T PingPong(T from, T min, T max, T step);

    T value_ = 0;
    bool rising_ = true;
    bool restart_ = true;
};

class Vec3Animator {
public:
    // Steps x, then y, then z.
    Vec3 Step(const AnimatedVec3& parameter);
    float StepAxis(int axis, const AnimatedVec3& parameter);

private:
    std::array<ParamAnimator<float>, 3> axes_;
};
