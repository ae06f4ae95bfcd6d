#include "vehicles/controls/combo_detector.h"

#include <algorithm>

#include "core/clock.h"

namespace {

constexpr unsigned kForward = 0x01;
constexpr unsigned kBackward = 0x02;
constexpr unsigned kTurnLeft = 0x04;
constexpr unsigned kTurnRight = 0x08;
constexpr unsigned kStrafeRight = 0x10;
constexpr unsigned kStrafeLeft = 0x20;
constexpr unsigned kHeldLong = 0x40;

constexpr float kLongFrames = 15;

struct Pattern {
    ComboMove move;
    unsigned last;
    std::array<unsigned, 4> before;  // newest first; 0 matches anything
};

constexpr Pattern kPatterns[] = {
    {ComboMove::kDDDUD, kBackward, {kForward, kBackward, kBackward, kBackward}},
    {ComboMove::kChargedUUU, kForward, {kForward, kForward | kHeldLong}},
    {ComboMove::kChargedDDUU, kForward, {kForward, kBackward, kBackward | kHeldLong}},
    {ComboMove::kUUUDU, kForward, {kBackward, kForward, kForward, kForward}},
};

unsigned DirectionOf(float axis, unsigned negative, unsigned positive) {
    constexpr float kThreshold = 0.5f;
    if (axis > kThreshold) return positive;
    return axis < -kThreshold ? negative : 0;
}

}  // namespace

ComboMove ComboDetector::Feed(float thrust, float strafe, float turn) {
    unsigned code = DirectionOf(thrust, kBackward, kForward) | DirectionOf(turn, kTurnLeft, kTurnRight) |
                    DirectionOf(strafe, kStrafeLeft, kStrafeRight);
    const unsigned held = current_ & ~kHeldLong;
    if (code == held) {
        heldFrames_ += FrameStep;
        if (heldFrames_ > kLongFrames) code |= kHeldLong;
    } else {
        if (held != 0) {
            std::shift_right(history_.begin(), history_.end(), 1);
            history_.front() = current_;
        }
        heldFrames_ = FrameStep;
    }
    current_ = code;
    return Match();
}

ComboMove ComboDetector::Match() const {
    const auto fits = [](unsigned wanted, unsigned seen) { return wanted == 0 || wanted == seen; };
    for (const Pattern& pattern : kPatterns) {
        if (current_ == pattern.last && std::ranges::equal(pattern.before, history_, fits)) return pattern.move;
    }
    return ComboMove::kNone;
}
