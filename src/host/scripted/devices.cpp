#include "host/scripted/devices.h"

#include <cstdio>

#include "host/audio/mixer.h"
#include "host/display/dialogs.h"
#include "host/display/window.h"
#include "host/scripted/simulated_clock.h"
#include "host/system/terminal.h"

namespace host {
namespace {

// Some screens wait by presenting until the clock has moved on. A few presents still fit into one turn.
constexpr std::uint64_t kPresentMicroseconds = 4000;

class ScriptedWindow final : public Window {
public:
    using Window::HandleKey;

    bool Open() override {
        Post({Event::Type::kFocusGained});
        return true;
    }

    void Present(int width, int height, std::span<const std::uint8_t> pixels) override {
        Window::Present(width, height, pixels);
        scripted::AdvanceClock(kPresentMicroseconds);
    }
};

ScriptedWindow& TheWindow() {
    static ScriptedWindow window;
    return window;
}

class RecordedWaitBox final : public WaitBox {
public:
    explicit RecordedWaitBox(std::string_view text) {
        scripted::OpenWaitBox = scripted::WaitBoxesShown.emplace_back(text);
    }
    ~RecordedWaitBox() override { scripted::OpenWaitBox.reset(); }
};

}  // namespace

void scripted::SetKey(Key key, bool down) { TheWindow().HandleKey(key, down); }

void scripted::Type(std::string_view text) {
    for (const char character : text) TheWindow().Post({Event::Type::kCharacter, character});
}

Window& MainWindow() { return TheWindow(); }

bool HasJoystickDriver() { return true; }

std::optional<JoystickState> ReadJoystick() { return scripted::Joystick; }

// Nobody listens: the clock lets the output pass.
std::optional<AudioCapabilities> OpenAudioOutput() { return AudioCapabilities{}; }

// Standard input may be the script.
std::optional<std::string> ReadTerminalLine() { return std::nullopt; }

bool HasTerminalEnded() { return false; }

void ShowErrorBox(std::string_view caption, std::string_view text) {
    std::fprintf(stderr, "%s: %s\n", std::string{caption}.c_str(), std::string{text}.c_str());
}

std::unique_ptr<WaitBox> ShowWaitBox(std::string_view text) { return std::make_unique<RecordedWaitBox>(text); }

}  // namespace host
