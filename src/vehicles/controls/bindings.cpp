#include "vehicles/controls/bindings.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "vehicles/controls/ship_controls.h"

float DigitalBinding::Value() {
    if (!IsActive()) {
        const bool wasPressed = pressTick_.has_value();
        pressTick_.reset();
        return wasPressed ? kJustReleased : 0;
    }
    if (!pressTick_) pressTick_ = TickCount;

    // The end of a pause sets the clock back, perhaps to before the press.
    return static_cast<float>(std::max(TicksSince(*pressTick_), 0)) + 1;
}

bool AnyOfBinding::IsActive() { return std::ranges::any_of(children_, &InputBinding::IsActive); }

bool AllOfBinding::IsActive() { return std::ranges::all_of(children_, &InputBinding::IsActive); }

float MappedValueBinding::Value() {
    for (const auto& [child, value] : mapping_) {
        if (child->IsActive()) return value;
    }
    return 0;
}

float MostRecentBinding::Value() {
    constexpr float kLeastChange = 0.1f;
    for (InputBinding* child : children_) {
        const float value = child->Value();
        if (std::abs(value - child->lastValue) >= kLeastChange) current_ = child;
        child->lastValue = value;
    }
    return current_->Value();
}
