#pragma once

#include <span>
#include <vector>

#include "core/maths/vec3.h"

// A way to drive: where it starts, the waypoints between, and where it ends. It is empty when there is no way.
class AIPath {
public:
    // Over the graph of `WorldPathSearch`. False when `to` cannot be reached.
    bool Plan(const Vec3& from, const Vec3& to);

    void SetStraight(const Vec3& from, const Vec3& to) { points_ = {from, to}; }
    void PushFront(const Vec3& point) { points_.insert(points_.begin(), point); }
    void Clear() { points_.clear(); }

    bool IsEmpty() const { return points_.empty(); }
    std::span<const Vec3> Points() const { return points_; }

private:
    std::vector<Vec3> points_;
};
