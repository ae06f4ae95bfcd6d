#include "vehicles/controls/human_controls.h"

#include <initializer_list>
#include <utility>

#include "match/net_state.h"
#include "vehicles/controls/bindings.h"
#include "vehicles/players/state_messages.h"

namespace {

constexpr int kJoystick = 0;

// A stick with this many axes turns by its rudder, which frees sideways movement for strafing.
constexpr int kAxesWithRudder = 4;

// Makes the nodes of a binding graph, and owns them.
class BindingGraph {
protected:
    template <class Binding, class... Arguments>
    InputBinding* Make(Arguments&&... arguments) {
        return nodes_.emplace_back(std::make_unique<Binding>(std::forward<Arguments>(arguments)...)).get();
    }

    InputBinding* AnyOf(std::initializer_list<Key> keys, BindingList others = {}) {
        for (const Key key : keys) others.push_back(Make<KeyBinding>(key));
        return Make<AnyOfBinding>(std::move(others));
    }
    InputBinding* Both(InputBinding* first, InputBinding* second) {
        return Make<AllOfBinding>(BindingList{first, second});
    }
    InputBinding* Mapped(MappedValueBinding::Mapping mapping) { return Make<MappedValueBinding>(std::move(mapping)); }
    InputBinding* MostRecent(BindingList children) { return Make<MostRecentBinding>(std::move(children)); }

    InputBinding* Mouse(MouseButton button) { return Make<MouseButtonBinding>(button); }
    InputBinding* Stick(JoystickAxis axis) { return Make<PJoystickAxis>(kJoystick, axis); }
    InputBinding* Hat(std::uint32_t direction) { return Make<JoystickButtonBinding>(kJoystick, direction); }
    InputBinding* StickButton(int number) { return Make<JoystickButtonBinding>(kJoystick, 1u << (number - 1)); }

private:
    std::vector<std::unique_ptr<InputBinding>> nodes_;
};

}  // namespace

class HumanControls::Bindings : BindingGraph {
    using enum Key;

public:
    explicit Bindings(Mode mode)
        : back(AnyOf({kEscape}, mode == Mode::kFrontEnd ? BindingList{StickButton(2)} : BindingList{})) {
        BindThrust();
        BindTurnAndStrafe();
    }

    InputBinding* thrust = nullptr;  // positive backward, like the stick
    InputBinding* strafe = nullptr;
    InputBinding* turn = nullptr;
    InputBinding* throttle = nullptr;  // stays null without a rudder

    InputBinding* modifier = AnyOf({kLeftAlt, kKeypad0});
    InputBinding* stickModifier = AnyOf({}, {StickButton(3), StickButton(4)});

    InputBinding* firstPersonView = AnyOf({kF6}, {Hat(kHatForward)});
    InputBinding* chaseView = AnyOf({kF5}, {Hat(kHatBackward)});
    InputBinding* firePrimary =
        AnyOf({kLeftCtrl, kRightCtrl, kB, kF, kR, kKeypad7, kKeypadEnter}, {StickButton(1), Mouse(MouseButton::kLeft)});
    InputBinding* fireSecondary =
        AnyOf({kLeftShift, kRightShift, kSpace, kKeypad9, kKeypadPlus}, {StickButton(2), Mouse(MouseButton::kRight)});

    InputBinding* help = AnyOf({kF1});
    InputBinding* save = AnyOf({kF2});
    InputBinding* music = AnyOf({kF3});
    InputBinding* pause = AnyOf({kF4});
    InputBinding* horizontalSensitivity = AnyOf({kF7});
    InputBinding* verticalSensitivity = AnyOf({kF8});
    InputBinding* mouseLookMode = AnyOf({kF9});
    InputBinding* quit = AnyOf({kF10});

    InputBinding* select = AnyOf({kReturn}, {StickButton(1)});
    InputBinding* back;

private:
    void BindThrust() {
        InputBinding* up = AnyOf({kUp, kKeypad8, kHome});
        InputBinding* down = AnyOf({kDown, kKeypad5, kEnd});
        InputBinding* keys = Mapped({{Both(down, modifier), 0.5f}, {Both(up, modifier), -0.5f}, {down, 1}, {up, -1}});
        thrust = MostRecent({keys, Stick(JoystickAxis::kY)});
    }

    void BindTurnAndStrafe() {
        InputBinding* left = AnyOf({kLeft, kE, kKeypad4});
        InputBinding* right = AnyOf({kRight, kT, kKeypad6});
        InputBinding* slideLeft = AnyOf({kC, kD, kDelete, kKeypad1}, {Both(left, modifier), StickButton(7)});
        InputBinding* slideRight = AnyOf({kV, kG, kPageDown, kKeypad3}, {Both(right, modifier), StickButton(8)});

        const bool hasRudder = JoystickAxisCount(kJoystick) >= kAxesWithRudder;
        turn = MostRecent({Stick(hasRudder ? JoystickAxis::kR : JoystickAxis::kX), Mapped({{left, -1}, {right, 1}})});
        strafe = Mapped({{slideLeft, -1}, {slideRight, 1}});
        if (hasRudder) {
            strafe = MostRecent({strafe, Stick(JoystickAxis::kX)});
            throttle = Stick(JoystickAxis::kZ);
        }
    }
};

HumanControls::HumanControls(Mode mode) : mode_(mode), bindings_(std::make_unique<Bindings>(mode)) {
    if (mode == Mode::kClient) ClientControls = this;
}

HumanControls::~HumanControls() {
    if (ClientControls == this) ClientControls = nullptr;
}

void HumanControls::Tick() {
    if (mode_ == Mode::kClient && std::exchange(StateReplyDue, false) && IsClient()) SendLocalShipState();
}

float HumanControls::Thrust() { return -bindings_->thrust->Value(); }

float HumanControls::Strafe() {
    return bindings_->stickModifier->IsActive() ? bindings_->turn->Value() : bindings_->strafe->Value();
}

float HumanControls::Turn() {
    return bindings_->modifier->IsActive() || bindings_->stickModifier->IsActive() ? 0 : bindings_->turn->Value();
}

float HumanControls::Throttle() { return bindings_->throttle ? bindings_->throttle->Value() : 0; }
float HumanControls::FirstPersonView() { return bindings_->firstPersonView->Value(); }
float HumanControls::ChaseView() { return bindings_->chaseView->Value(); }
float HumanControls::FirePrimary() { return bindings_->firePrimary->Value(); }
float HumanControls::FireSecondary() { return bindings_->fireSecondary->Value(); }
float HumanControls::Function1() { return bindings_->help->Value(); }
float HumanControls::Function2() { return bindings_->save->Value(); }
float HumanControls::Function3() { return bindings_->music->Value(); }
float HumanControls::Pause() { return bindings_->pause->Value(); }
float HumanControls::Quit() { return bindings_->quit->Value(); }
float HumanControls::HorizontalSensitivity() { return bindings_->horizontalSensitivity->Value(); }
float HumanControls::VerticalSensitivity() { return bindings_->verticalSensitivity->Value(); }
float HumanControls::MouseLookMode() { return bindings_->mouseLookMode->Value(); }
float HumanControls::Select() { return bindings_->select->Value(); }
float HumanControls::Back() { return bindings_->back->Value(); }

ComboMove HumanControls::Combo() {
    const float thrust = Thrust();
    const float strafe = Strafe();
    return combo_.Feed(thrust, strafe, Turn());
}

void HumanControls::ResetCombo() { combo_ = {}; }
