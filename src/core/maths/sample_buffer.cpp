#include "core/maths/sample_buffer.h"

#include <algorithm>

#include "core/clock.h"

float CubicFalloff(float x) {
    const float u = std::abs(x);
    return u < 1 ? (2 * u - 3) * u * u + 1 : 0;
}

PSampleBuffer::PSampleBuffer(int count, const Vec3& value) : samples_(static_cast<std::size_t>(count)) { Reset(value); }

void PSampleBuffer::Reset(const Vec3& value) {
    std::ranges::fill(samples_, PSample{TickCount, value});
    newest_ = 0;
}

void PSampleBuffer::Push(const Vec3& value) {
    newest_ = (newest_ + 1) % Count();
    samples_[newest_] = {TickCount, value};
}

Vec3 PSampleBuffer::Average() {
    if (average_ && average_->tick == TickCount) return average_->value;

    const auto span = static_cast<float>(Count() * kTicksPerFrame);
    Vec3 sum = samples_[newest_].value;
    float totalWeight = 1;
    for (int back = 1; back < Count(); ++back) {
        const PSample& sample = samples_[(newest_ + Count() - back) % Count()];
        const auto age = static_cast<float>(TicksSince(sample.tick));
        if (age > span) break;
        const float weight = CubicFalloff(age / span);
        sum += sample.value * weight;
        totalWeight += weight;
    }
    average_ = {TickCount, sum / totalWeight};
    return average_->value;
}
