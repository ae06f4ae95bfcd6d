#include "core/maths/matrix.h"

#include "core/text/text_stream.h"

namespace {

// Turns the pair (a, b) so that a moves toward b.
template <class T>
void TurnPair(T& a, T& b, int angle) {
    const T turnedA = a * Cos(angle) - b * Sin(angle);
    b = a * Sin(angle) + b * Cos(angle);
    a = turnedA;
}

void Turn(Matrix& m, int axis, int angle) {
    for (Vec3* row : {&m.r0, &m.r1, &m.r2, &m.t}) TurnPair((*row)[(axis + 1) % 3], (*row)[(axis + 2) % 3], angle);
}

void TurnLocal(Matrix& m, int axis, int angle) {
    Vec3* const rows[] = {&m.r0, &m.r1, &m.r2};
    TurnPair(*rows[(axis + 2) % 3], *rows[(axis + 1) % 3], angle);
}

void SetEuler(Matrix& m, const Vec3& s, const Vec3& c) {
    m.r0 = {c.y * c.z, c.y * s.z, -s.y};
    m.r1 = {s.y * s.x * c.z - c.x * s.z, c.x * c.z + s.y * s.x * s.z, s.x * c.y};
    m.r2 = {s.y * c.x * c.z + s.x * s.z, s.y * c.x * s.z - s.x * c.z, c.x * c.y};
}

struct Radians {
    double x, y, z;
};

Radians EulerAngles(const Matrix& m) {
    constexpr double kGimbalLock = 0x1p-19;
    const auto angleOf = [](double sine, double cosine) { return std::atan2(sine, cosine); };
    const double cosY = std::hypot(double{m.r0.x}, double{m.r0.y});
    const double y = angleOf(-m.r0.z, cosY);
    if (cosY > kGimbalLock) return {angleOf(m.r1.z, m.r2.z), y, angleOf(m.r0.y, m.r0.x)};
    return {angleOf(-m.r2.y, m.r1.y), y, 0};
}

bool IsBeyondQuarterTurn(BinAngle angle) { return angle < -kQuarterTurn || angle > kQuarterTurn; }

AngleTriple Fold(const AngleTriple& angles) {
    return {angles.x + kHalfTurn, kHalfTurn - angles.y, angles.z + kHalfTurn};
}

// The turn about an axis that brings a joint back to its nearer limit, when it has left the arc between them.
std::optional<int> TurnToLimit(const Matrix& m, int axis, BinAngle lower, BinAngle upper) {
    if (lower == upper) return std::nullopt;
    const Vec2 directions[] = {{m.r1.y, m.r1.z}, {m.r2.z, m.r2.x}, {m.r0.x, m.r0.y}};
    const BinAngle present = RadiansToBinAngle(std::atan2(directions[axis].y, directions[axis].x));
    const auto arc = static_cast<std::uint16_t>(upper - lower);
    const auto pastLower = static_cast<std::uint16_t>(present - lower);
    if (pastLower <= arc) return std::nullopt;
    return (pastLower < arc / 2 + kHalfTurn ? upper : lower) - present;
}

Matrix Transposed(const Matrix& m) {
    return {{m.r0.x, m.r1.x, m.r2.x}, {m.r0.y, m.r1.y, m.r2.y}, {m.r0.z, m.r1.z, m.r2.z}, Vec3Zero};
}

// None when the terms cancel to within rounding.
std::optional<double> Determinant(const Matrix& m) {
    constexpr double kSmallestShare = 1e-15;
    double sum = 0;
    double magnitude = 0;
    for (int i = 0; i < 3; ++i) {
        const double first = m.r0[i];
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (const double term : {first * m.r1[j] * m.r2[k], -first * m.r1[k] * m.r2[j]}) {
            sum += term;
            magnitude += std::abs(term);
        }
    }
    if (sum == 0 || std::abs(sum / magnitude) < kSmallestShare) return std::nullopt;
    return sum;
}

}  // namespace

Matrix Matrix::FromAngles(const AngleTriple& angles, const Vec3& translation) {
    Matrix m{.t = translation};
    m.SetAngles(angles);
    return m;
}

void Matrix::SetAngles(const AngleTriple& angles) {
    if (angles == AngleTriple{}) return SetRotation({});
    SetEuler(*this, {Sin(angles.x), Sin(angles.y), Sin(angles.z)}, {Cos(angles.x), Cos(angles.y), Cos(angles.z)});
}

void Matrix::SetAnglesRadians(double x, double y, double z) {
    const auto sine = [](double radians) { return static_cast<float>(std::sin(radians)); };
    const auto cosine = [](double radians) { return static_cast<float>(std::cos(radians)); };
    SetEuler(*this, {sine(x), sine(y), sine(z)}, {cosine(x), cosine(y), cosine(z)});
}

void Matrix::SetRotationX(int angle) {
    r1.y = r2.z = Cos(angle);
    r1.z = Sin(angle);
    r2.y = -Sin(angle);
}

void Matrix::SetRotationY(int angle) {
    r2.z = r0.x = Cos(angle);
    r2.x = Sin(angle);
    r0.z = -Sin(angle);
}

void Matrix::SetRotationZ(int angle) {
    r0.x = r1.y = Cos(angle);
    r0.y = Sin(angle);
    r1.x = -Sin(angle);
}

void Matrix::PreMultiply(const Matrix& other) { *this = MatrixMultiply(*this, other); }
void Matrix::PostMultiply(const Matrix& other) { *this = MatrixMultiply(other, *this); }

void Matrix::TurnX(int angle) { Turn(*this, 0, angle); }
void Matrix::TurnY(int angle) { Turn(*this, 1, angle); }
void Matrix::TurnZ(int angle) { Turn(*this, 2, angle); }

void Matrix::TurnLocalX(int angle) { TurnLocal(*this, 0, angle); }
void Matrix::TurnLocalY(int angle) { TurnLocal(*this, 1, angle); }
void Matrix::TurnLocalZ(int angle) { TurnLocal(*this, 2, angle); }

void Matrix::ScaleAxes(const Vec3& scale) {
    for (Vec3* row : {&r0, &r1, &r2, &t}) *row = MulComponents(*row, scale);
}

void Matrix::ScaleRows(const Vec3& scale) {
    r0 *= scale.x;
    r1 *= scale.y;
    r2 *= scale.z;
}

Matrix Matrix::TransposeNegate() const {
    Matrix result = Transposed(*this);
    result.t = -t;
    return result;
}

std::optional<Matrix> Matrix::InverseScaledRotation() const {
    Matrix result = Transposed(*this);
    const float scaleSquared = result.r0.LengthSquared();
    if (scaleSquared == 0) return std::nullopt;
    result.ScaleRows(Vec3::All(1 / scaleSquared));
    return result;
}

void Matrix::ClampAngles(const AngleTriple& lower, const AngleTriple& upper, const Matrix& frame) {
    for (int axis = 0; axis < 3; ++axis) {
        const std::optional<int> turn = TurnToLimit(*this, axis, lower[axis], upper[axis]);
        if (!turn) continue;
        Matrix placed = MatrixMultiply(frame, *this);
        Turn(placed, axis, *turn);
        *this = MatInvMul(frame, placed);
    }
}

void Matrix::ClampAnglesLocal(const AngleTriple& lower, const AngleTriple& upper) {
    for (int axis = 0; axis < 3; ++axis) {
        if (const auto turn = TurnToLimit(*this, axis, lower[axis], upper[axis])) TurnLocal(*this, axis, *turn);
    }
}

std::optional<Matrix> MatrixInverse(const Matrix& m) {
    const std::optional<double> determinant = Determinant(m);
    if (!determinant) return std::nullopt;
    Matrix inverse = Transposed({Cross(m.r1, m.r2), Cross(m.r2, m.r0), Cross(m.r0, m.r1)});
    inverse.ScaleRows(Vec3::All(static_cast<float>(1 / *determinant)));
    inverse.t = -Vec3Rotate(m.t, inverse);
    return inverse;
}

AngleTriple MatrixToAngles(const Matrix& m) {
    const auto [x, y, z] = EulerAngles(m);
    return {RadiansToBinAngle(x), RadiansToBinAngle(y), RadiansToBinAngle(z)};
}

AngleTriple MatrixToAnglesUpright(const Matrix& m) {
    const AngleTriple angles = MatrixToAngles(m);
    return IsBeyondQuarterTurn(angles.x) && IsBeyondQuarterTurn(angles.z) ? Fold(angles) : angles;
}

AngleTriple MatrixToAnglesFoldX(const Matrix& m) {
    const AngleTriple angles = MatrixToAngles(m);
    return IsBeyondQuarterTurn(angles.x) ? Fold(angles) : angles;
}

AngleTriple MatrixToAnglesFoldZ(const Matrix& m) {
    const AngleTriple angles = MatrixToAngles(m);
    return IsBeyondQuarterTurn(angles.z) ? Fold(angles) : angles;
}

Vec3 MatrixToDegrees(const Matrix& m) {
    constexpr float kDegreesPerRadian = 57.295776f;
    const auto [x, y, z] = EulerAngles(m);
    return Vec3{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)} * kDegreesPerRadian;
}

void PrintMatrix(TextStream& out, const Matrix& m) {
    for (int axis = 0; axis < 3; ++axis) {
        out << "(" << m.r0[axis] << ", " << m.r1[axis] << ", " << m.r2[axis] << ", " << m.t[axis];
        out << (axis < 2 ? "\n" : ")\n\n");
    }
}
