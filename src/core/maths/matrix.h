#pragma once

#include <optional>

#include "core/maths/bin_angle.h"
#include "core/maths/vec3.h"

// An affine transform, the identity by default. A point (x, y, z) maps to x * r0 + y * r1 + z * r2 + t, so the rows
// are the images of the three axes. "A then B" below is the transform that applies A first.
struct Matrix {
    Vec3 r0 = Vec3UnitX;
    Vec3 r1 = Vec3UnitY;
    Vec3 r2 = Vec3UnitZ;
    Vec3 t = Vec3Zero;

    static Matrix FromAngles(const AngleTriple& angles, const Vec3& translation = Vec3Zero);

    void SetIdentity() { *this = {}; }
    void SetTranslation(const Vec3& translation) { t = translation; }
    constexpr Vec3 TransformPoint(const Vec3& point) const { return r0 * point.x + r1 * point.y + r2 * point.z + t; }

    // These replace the rotation and keep the translation.
    void SetAngles(const AngleTriple& angles);
    void SetAnglesRadians(double x, double y, double z);
    void SetRotation(const Matrix& other) { *this = {other.r0, other.r1, other.r2, t}; }

    // These write only the four entries that the rotation changes, so start from the identity.
    void SetRotationX(int angle);
    void SetRotationY(int angle);
    void SetRotationZ(int angle);

    void PreMultiply(const Matrix& other);   // other then this
    void PostMultiply(const Matrix& other);  // this then other

    // This then a rotation: the translation turns too.
    void TurnX(int angle);
    void TurnY(int angle);
    void TurnZ(int angle);

    // A rotation then this: a turn about the matrix's own axis.
    void TurnLocalX(int angle);
    void TurnLocalY(int angle);
    void TurnLocalZ(int angle);

    void ScaleAxes(const Vec3& scale);  // this then a scale
    void ScaleRows(const Vec3& scale);  // a scale then this

    // The transposed rotation with the translation negated but not rotated, so not the inverse.
    Matrix TransposeNegate() const;

    // The inverse of a uniformly scaled rotation, without translation. None when the scale is 0.
    std::optional<Matrix> InverseScaledRotation() const;

    // Keep a joint within its limits, about the axes of `frame` or about its own. Equal limits leave an axis free.
    void ClampAngles(const AngleTriple& lower, const AngleTriple& upper, const Matrix& frame);
    void ClampAnglesLocal(const AngleTriple& lower, const AngleTriple& upper);

    bool operator==(const Matrix&) const = default;
};

constexpr Vec3 Vec3Rotate(const Vec3& v, const Matrix& m) { return m.r0 * v.x + m.r1 * v.y + m.r2 * v.z; }
constexpr Vec3 Vec3Transform(const Vec3& point, const Matrix& m) { return m.TransformPoint(point); }

// The inverses of those two, for an unscaled rotation.
constexpr Vec3 Vec3InverseRotate(const Vec3& v, const Matrix& m) { return {Dot(m.r0, v), Dot(m.r1, v), Dot(m.r2, v)}; }
constexpr Vec3 Vec3InverseTransform(const Vec3& point, const Matrix& m) { return Vec3InverseRotate(point - m.t, m); }

// b then a: MatrixMultiply(parent, local) is the child's place in the parent's space.
constexpr Matrix MatrixMultiply(const Matrix& a, const Matrix& b) {
    return {Vec3Rotate(b.r0, a), Vec3Rotate(b.r1, a), Vec3Rotate(b.r2, a), Vec3Transform(b.t, a)};
}

// b then the inverse of the rigid transform a: b as seen from a.
constexpr Matrix MatInvMul(const Matrix& a, const Matrix& b) {
    return {Vec3InverseRotate(b.r0, a), Vec3InverseRotate(b.r1, a), Vec3InverseRotate(b.r2, a),
            Vec3InverseTransform(b.t, a)};
}

// None for a singular matrix.
std::optional<Matrix> MatrixInverse(const Matrix& m);

// Every rotation has two triples. The plain form keeps y within a quarter turn; the others switch to the second
// triple when x and z, x alone or z alone lie beyond a quarter turn.
AngleTriple MatrixToAngles(const Matrix& m);
AngleTriple MatrixToAnglesUpright(const Matrix& m);
AngleTriple MatrixToAnglesFoldX(const Matrix& m);
AngleTriple MatrixToAnglesFoldZ(const Matrix& m);
Vec3 MatrixToDegrees(const Matrix& m);

void PrintMatrix(TextStream& out, const Matrix& m);
