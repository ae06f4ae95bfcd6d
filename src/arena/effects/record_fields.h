// What the network records of the effects are made of.
#pragma once

#include <cstddef>
#include <type_traits>

#include "arena/effects/param_curve.h"
#include "core/bytes.h"
#include "core/maths/matrix.h"
#include "core/resources/resource_class.h"

// A curve's record ends with three words that mean nothing to a peer.
inline constexpr std::size_t kCurvePadding = 12;

// Fails the reader on a number that is not finite.
template <class T>
T ReadValue(ByteReader& in) {
    if constexpr (std::is_same_v<T, float>) return in.FiniteFloat();
    if constexpr (std::is_same_v<T, Vec3>) return in.FiniteVec3();
    return in.Read<T>();
}

template <class Rate>
void WriteField(ByteWriter& out, const ParamCurve<Rate>& curve) {
    out.Write(curve.rate).Write(curve.mode).Zeros(kCurvePadding);
}

template <class Rate>
void ReadField(ByteReader& in, ParamCurve<Rate>& curve) {
    curve.rate = ReadValue<Rate>(in);
    curve.mode = in.Read<CurveMode>();
    in.Skip(kCurvePadding);
}

template <class T, class Rate>
void WriteField(ByteWriter& out, const Animated<T, Rate>& parameter) {
    WriteField(out.Write(parameter.min).Write(parameter.max), parameter.curve);
}

template <class T, class Rate>
void ReadField(ByteReader& in, Animated<T, Rate>& parameter) {
    parameter.min = ReadValue<T>(in);
    parameter.max = ReadValue<T>(in);
    ReadField(in, parameter.curve);
}

inline Matrix ReadPlacement(ByteReader& in) {
    return {in.FiniteVec3(), in.FiniteVec3(), in.FiniteVec3(), in.FiniteVec3()};
}

// Fails the reader on a name that would lead out of the game's data.
inline String ReadResourceName(ByteReader& in) {
    String name = in.Text();
    if (!IsPlainName(name)) in.Fail();
    return name;
}
