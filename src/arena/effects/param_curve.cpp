#include "arena/effects/param_curve.h"

#include <algorithm>
#include <utility>

#include "core/clock.h"
#include "core/maths/convert.h"
#include "core/maths/random.h"

namespace {

// The arithmetic of the integer parameters, in which everything wraps.
template <class T>
struct Arithmetic {
    static T Add(T a, T b) { return static_cast<T>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
    static T Subtract(T a, T b) {
        return static_cast<T>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    }
    static T RandomShare(T whole) { return static_cast<T>(ToWrapped(double{RandomUnit()} * whole + 0.5)); }
    static T OverFrameStep(T rate) { return static_cast<T>(static_cast<std::uint32_t>(rate) * ToWrapped(FrameStep)); }
};

template <>
struct Arithmetic<float> {
    static float Add(float a, float b) { return a + b; }
    static float Subtract(float a, float b) { return a - b; }
    static float RandomShare(float whole) { return RandomUnit() * whole; }
    static float OverFrameStep(float rate) { return rate * FrameStep; }
};

constexpr bool HasRandomSteps(CurveMode mode) {
    return (mode >= CurveMode::kRandomRiseAndRepeat && mode <= CurveMode::kRandomFall) ||
           mode == CurveMode::kRandomPingPong;
}

}  // namespace

template <class T>
T ParamAnimator<T>::Step(T min, T max, const ParamCurve<Rate>& curve) {
    value_ = NextValue(min, max, curve);
    return value_;
}

template <class T>
T ParamAnimator<T>::NextValue(T min, T max, const ParamCurve<Rate>& curve) {
    using enum CurveMode;
    using Maths = Arithmetic<T>;

    const bool first = std::exchange(restart_, false);
    const auto drawn = [&] { return Maths::Add(min, Maths::RandomShare(Maths::Subtract(max, min))); };
    const auto step = [&] {
        const auto rate = static_cast<T>(curve.rate);
        return Maths::OverFrameStep(HasRandomSteps(curve.mode) ? Maths::RandomShare(rate) : rate);
    };

    switch (curve.mode) {
        case kConstant: return min;
        case kRandomOnce: return first ? drawn() : value_;
        case kRandom: return drawn();
        case kRiseAndRepeat:
        case kRandomRiseAndRepeat: {
            const T risen = Maths::Add(first ? min : value_, step());
            return risen > max ? min : risen;
        }
        case kFallAndRepeat:
        case kRandomFallAndRepeat: {
            const T fallen = Maths::Subtract(first ? max : value_, step());
            return fallen < min ? max : fallen;
        }
        case kRise:
        case kRandomRise:
            if (first) return min;
            return value_ < max ? std::min(Maths::Add(value_, step()), max) : value_;
        case kFall:
        case kRandomFall:
            if (first) return max;
            return value_ > min ? std::max(Maths::Subtract(value_, step()), min) : value_;
        case kPingPong:
        case kRandomPingPong: return PingPong(first ? min : value_, min, max, step());
    }
    return 0;
}

template <class T>
T ParamAnimator<T>::PingPong(T from, T min, T max, T step) {
    if (rising_) {
        const T risen = Arithmetic<T>::Add(from, step);
        rising_ = risen < max;
        return rising_ ? risen : max;
    }
    const T fallen = Arithmetic<T>::Subtract(from, step);
    rising_ = fallen <= min;
    return rising_ ? min : fallen;
}

template class ParamAnimator<float>;
template class ParamAnimator<std::int32_t>;
template class ParamAnimator<std::uint16_t>;

Vec3 Vec3Animator::Step(const AnimatedVec3& parameter) {
    Vec3 value;
    for (int axis = 0; axis < 3; ++axis) value[axis] = StepAxis(axis, parameter);
    return value;
}

float Vec3Animator::StepAxis(int axis, const AnimatedVec3& parameter) {
    return axes_[axis].Step(parameter.min[axis], parameter.max[axis], parameter.curve);
}
