#include "world/objects/collision.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/maths/convert.h"
#include "world/objects/world_object.h"

namespace {

using Volumes = std::span<const PCollisionVolume>;

struct Touch {
    float separation = 0;
    int partOfA = 0;
    int partOfB = 0;
};

float Separation(const Vec3& a, float radiusOfA, const Vec3& b, float radiusOfB) {
    const Vec3 gap = a - b;
    return Dot(gap, gap) - 2 * radiusOfA * radiusOfB - radiusOfA * radiusOfA - radiusOfB * radiusOfB;
}

// A place on a segment, from 0 to 1. A segment without length is its first end.
float SegmentParameter(float numerator, float denominator) {
    return denominator == 0 ? 0 : std::clamp(numerator / denominator, 0.0f, 1.0f);
}

// The place on b is that of the two infinite lines, clamped, and is not sought again once the place on a is known.
float SegmentsSeparation(const PCollisionVolume& a, const PCollisionVolume& b) {
    const Vec3 alongA = a.secondEnd - a.firstEnd;
    const Vec3 alongB = b.secondEnd - b.firstEnd;
    const Vec3 offset = a.firstEnd - b.firstEnd;
    const float aa = Dot(alongA, alongA);
    const float ab = Dot(alongA, alongB);
    const float bb = Dot(alongB, alongB);
    const float aOffset = Dot(alongA, offset);
    const float bOffset = Dot(alongB, offset);

    const float onB = aa == 0 ? 0 : SegmentParameter(bOffset - ab * aOffset / aa, bb - ab * ab / aa);
    const float onA = SegmentParameter(ab * onB - aOffset, aa);
    return Separation(a.firstEnd + alongA * onA, a.segmentRadius, b.firstEnd + alongB * onB, b.segmentRadius);
}

bool HasShape(Volumes volumes) { return !volumes.empty() && (volumes.front().hasSphere || volumes.front().hasSegment); }

Volumes PartsOf(Volumes volumes) { return volumes.size() > 1 ? volumes.subspan(1) : volumes; }

std::optional<Touch> FindTouchingParts(Volumes a, Volumes b) {
    for (int i = 0; i < std::ssize(a); ++i) {
        for (int j = 0; j < std::ssize(b); ++j) {
            const float separation = VolumeSeparation(a[i], b[j]);
            if (separation < 0) return Touch{separation, i, j};
        }
    }
    return std::nullopt;
}

std::optional<Touch> FindTouch(Volumes a, Volumes b) {
    // Written so that a volume that is not a number touches nothing.
    if (!(SphereSphereSeparation(a.front(), b.front()) < 0)) return std::nullopt;
    const float whole = CapsuleCapsuleSeparation(a.front(), b.front());
    if (whole < 0) return Touch{whole};
    if (a.size() == 1 && b.size() == 1) return std::nullopt;
    return FindTouchingParts(PartsOf(a), PartsOf(b));
}

// Either handler may destroy either object.
void ReportTouch(const WeakObject<PWorldObject>& a, const WeakObject<PWorldObject>& b, const Touch& touch) {
    const int separation = ToInt(touch.separation);
    a->OnCollision({b.Get(), separation, touch.partOfA});
    if (a && b) b->OnCollision({a.Get(), separation, touch.partOfB});
}

void TestAgainstList(const WeakObject<PWorldObject>& object, const PWorldList<PWorldObject>& others) {
    const Volumes own = object->CollisionVolumes(0);
    if (!HasShape(own)) return;
    for (PWorldObject& other : others) {
        if (&other == object.Get()) continue;
        const Volumes theirs = other.CollisionVolumes(object->CollisionTag());
        if (!HasShape(theirs)) continue;
        if (const std::optional<Touch> touch = FindTouch(own, theirs)) ReportTouch(object, &other, *touch);
        if (!object) return;
    }
}

}  // namespace

float SphereSphereSeparation(const PCollisionVolume& a, const PCollisionVolume& b) {
    return a.hasSphere && b.hasSphere ? Separation(a.centre, a.radius, b.centre, b.radius) : kNeverTouching;
}

float CapsuleSphereSeparation(const PCollisionVolume& capsule, const PCollisionVolume& sphere) {
    if (!capsule.hasSegment || !capsule.hasSphere) return kNeverTouching;
    const Vec3 along = capsule.secondEnd - capsule.firstEnd;
    const float place = SegmentParameter(Dot(sphere.centre - capsule.firstEnd, along), Dot(along, along));
    return Separation(capsule.firstEnd + along * place, capsule.segmentRadius, sphere.centre, sphere.radius);
}

float CapsuleCapsuleSeparation(const PCollisionVolume& a, const PCollisionVolume& b) {
    if (a.hasSegment && b.hasSegment) return SegmentsSeparation(a, b);
    if (a.hasSegment && b.hasSphere) return CapsuleSphereSeparation(a, b);
    if (a.hasSphere && b.hasSegment) return CapsuleSphereSeparation(b, a);
    return -1;
}

float VolumeSeparation(const PCollisionVolume& a, const PCollisionVolume& b) {
    const float spheres = SphereSphereSeparation(a, b);
    return spheres > 0 || !a.hasSegment || !b.hasSegment ? spheres : SegmentsSeparation(a, b);
}

void TestCollisionLists(const PWorldList<PWorldObject>& first, const PWorldList<PWorldObject>& second) {
    if (second.IsEmpty()) return;
    for (PWorldObject& object : first) TestAgainstList(&object, second);
}
