#pragma once

#include "core/maths/matrix.h"

// A rotation, none by default. It need not be of unit length.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    // Along the shorter arc. The result is not normalised.
    static Quaternion Slerp(const Quaternion& from, const Quaternion& to, float share);

    constexpr Quaternion Conjugate() const { return {-x, -y, -z, w}; }
    bool IsFinite() const { return Vec3{x, y, z}.IsFinite() && std::isfinite(w); }
    bool operator==(const Quaternion&) const = default;
};

// For unit vectors, a turn by twice the angle from a to b.
Quaternion QuaternionFromVectors(const Vec3& a, const Vec3& b);

Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b);

// The zero quaternion gives no rotation.
Matrix QuaternionToMatrix(const Quaternion& q, const Vec3& translation = Vec3Zero);
Quaternion MatrixToQuaternion(const Matrix& m);

void PrintQuaternion(TextStream& out, const Quaternion& q);
