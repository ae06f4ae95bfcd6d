#include "core/maths/quaternion.h"

#include "core/text/text_stream.h"

namespace {

float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Vec3 VectorPart(const Quaternion& q) { return {q.x, q.y, q.z}; }

Quaternion FromParts(const Vec3& vector, float scalar) { return {vector.x, vector.y, vector.z, scalar}; }

}  // namespace

Quaternion Quaternion::Slerp(const Quaternion& from, const Quaternion& to, float share) {
    constexpr float kNearlyParallel = 0.001f;
    const float cosine = Dot(from, to);
    float fromWeight = 1 - share;
    float toWeight = share;
    if (1 - std::abs(cosine) >= kNearlyParallel) {
        const BinAngle arc = RadiansToBinAngle(std::acos(std::abs(cosine)));
        const BinAngle travelled = ToBinAngle(share * arc);
        fromWeight = Sin(arc - travelled) / Sin(arc);
        toWeight = Sin(travelled) / Sin(arc);
    }
    if (cosine < 0) toWeight = -toWeight;
    return FromParts(VectorPart(from) * fromWeight + VectorPart(to) * toWeight, from.w * fromWeight + to.w * toWeight);
}

Quaternion QuaternionFromVectors(const Vec3& a, const Vec3& b) { return FromParts(Cross(a, b), Dot(a, b)); }

Quaternion QuaternionMultiply(const Quaternion& a, const Quaternion& b) {
    const Vec3 u = VectorPart(a);
    const Vec3 v = VectorPart(b);
    return FromParts(v * a.w + u * b.w + Cross(u, v), a.w * b.w - Dot(u, v));
}

Matrix QuaternionToMatrix(const Quaternion& q, const Vec3& translation) {
    const float norm = Dot(q, q);
    const float s = norm > 0 ? 2 / norm : 0;
    const auto [x, y, z, w] = q;
    return {{1 - s * (y * y + z * z), s * (x * y + z * w), s * (x * z - y * w)},
            {s * (x * y - z * w), 1 - s * (x * x + z * z), s * (y * z + x * w)},
            {s * (x * z + y * w), s * (y * z - x * w), 1 - s * (x * x + y * y)},
            translation};
}

// The other components are found by dividing by the first, so the first is one that is sure to be large.
Quaternion MatrixToQuaternion(const Matrix& m) {
    const Vec3 diagonal{m.r0.x, m.r1.y, m.r2.z};
    const Vec3 differences{m.r1.z - m.r2.y, m.r2.x - m.r0.z, m.r0.y - m.r1.x};
    const float trace = diagonal.x + diagonal.y + diagonal.z;
    if (trace > 0) {
        const float root = std::sqrt(trace + 1);
        return FromParts(differences * (0.5f / root), root / 2);
    }

    int i = diagonal.y > diagonal.x ? 1 : 0;
    if (diagonal.z > diagonal[i]) i = 2;
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    const Vec3 sums{m.r1.z + m.r2.y, m.r2.x + m.r0.z, m.r0.y + m.r1.x};
    const float root = std::sqrt(diagonal[i] - (diagonal[j] + diagonal[k]) + 1);
    const float scale = 0.5f / root;
    Vec3 vector;
    vector[i] = root / 2;
    vector[j] = sums[k] * scale;
    vector[k] = sums[j] * scale;
    return FromParts(vector, differences[i] * scale);
}

void PrintQuaternion(TextStream& out, const Quaternion& q) {
    out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
