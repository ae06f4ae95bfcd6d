#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/maths/vec3.h"

// Falls smoothly from 1 at 0 to 0 at -1 and 1, and is 0 beyond.
float CubicFalloff(float x);

// Smooths a moving vector: it remembers the last few values with their ticks and averages them, the newer the heavier.
// A sample counts for as many frames as the buffer has places.
class PSampleBuffer {
public:
    explicit PSampleBuffer(int count, const Vec3& value = Vec3Zero);  // count is at least 1

    int Count() const { return static_cast<int>(samples_.size()); }
    void Reset(const Vec3& value);
    void Push(const Vec3& value);

    // Worked out once for each value of TickCount: what is pushed later in the same tick shows in the next.
    Vec3 Average();

private:
    struct PSample {
        std::int32_t tick;
        Vec3 value;
    };

    std::vector<PSample> samples_;
    int newest_ = 0;
    std::optional<PSample> average_;
};
