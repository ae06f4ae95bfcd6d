// Ships in a world made in memory, with the game's own tuning values. Without mesh files they are invisible, but whole.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arena/effects/particles/emitter.h"
#include "arena/effects/particles/particle.h"
#include "arena/fixtures/arena_setup.h"
#include "arena/fixtures/geyser.h"
#include "core/maths/random.h"
#include "host/scripted/devices.h"
#include "host/system/system.h"
#include "match/hud.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "match/net_state.h"
#include "match/view_state.h"
#include "platform/input/input.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"
#include "support/test_world.h"
#include "vehicles/controls/mouse_look.h"
#include "vehicles/controls/ship_controls.h"
#include "vehicles/players/roster.h"
#include "vehicles/ship/placement.h"
#include "vehicles/ship/ship.h"
#include "vehicles/ship/switches.h"
#include "vehicles/tuning/profile.h"

// A character for each vehicle type.
inline constexpr int kTruckCharacter = 8;
inline constexpr int kMediumCharacter = 2;
inline constexpr int kHandyCharacter = 1;
inline constexpr int kFastCharacter = 3;

// A program directory that holds a copy of the game's ini file, which has been loaded.
struct TunedDirectory : TempDirectory {
    TunedDirectory() {
        setenv("SKORV_DIR", Path().c_str(), 1);
        host::SetProgramName("skorv");
        Write("skorv.ini", Read(ProjectPath("data/skorv.ini")));
        LoadTuningProfile();
    }
};

// Controls that stay as the test sets them.
struct TestPilot final : ShipControls {
    float Thrust() override { return steering.thrust; }
    float Strafe() override { return steering.strafe; }
    float Turn() override { return steering.turn; }
    float FirePrimary() override { return primary; }
    float FireSecondary() override { return secondary; }
    ComboMove Combo() override { return std::exchange(combo, ComboMove::kNone); }

    Steering steering;
    float primary = 0;
    float secondary = 0;
    ComboMove combo = ComboMove::kNone;
};

// Collects the texts shown to the local player. Without a text table each of them names its key.
struct ShownMessages final : MessageDisplay {
    ShownMessages() { HudMessages.Install(this); }
    ~ShownMessages() override { HudMessages.Remove(this); }

    void Show(std::string_view text, int slot) override {
        if (slot == LocalPlayerSlot) texts.emplace_back(text);
    }
    int Count(const std::string& key) const {
        return static_cast<int>(std::ranges::count_if(
            texts, [&key](const std::string& text) { return text.find("'" + key + "'") != std::string::npos; }));
    }

    std::vector<std::string> texts;
};

// No key, button or stick held, and no mouse motion, as a program starts.
inline void ResetInput() {
    KeyState.reset();
    MouseDeltaX = MouseDeltaY = 0;
    MouseButtons = {};
    JoystickPresent = false;
    JoystickInfo.reset();
    host::scripted::Joystick.reset();
}

// What the tests of ships change about the game, as a program starts with it.
inline void ResetPlay() {
    ResetInput();
    MouseLookSwitch = false;
    MouseInvertSwitch = true;
    HorizontalMouseSensitivity = VerticalMouseSensitivity = 50;
    MusicOn = true;
    NetState = NetRole::kSingle;
    SessionPhase = Phase::kPlay;
    ClearArenaTables();
    EruptionFree = true;
    FlashTint = {};
    AcidSwitch = CounterSwitch = true;
    IamAiSwitch = false;
    RandomTable.Reset();
}

// Takes the arguments of TestWorld. The first ship added is the local player's.
class ShipArena {
public:
    static constexpr float kDryGround = 200;

    explicit ShipArena(float height = kDryGround, int reach = 3) : world(height, reach) { ResetPlay(); }
    explicit ShipArena(const TestWorld::HeightFunction& height, int reach = 3) : world(height, reach) { ResetPlay(); }
    ~ShipArena() {
        if (GameCamera == &world.camera) GameCamera = nullptr;
        DeleteAllShips();
        DeleteAllPlayers();
        ParticleList.DeleteAll();
        ReleaseAllObjects();
        OEmeter::DestroyAll();
    }

    // A ship with a TestPilot, hovering and ready for anything once Settle has been called.
    OShip& AddShip(int character, float x = 0, float z = 0, BinAngle heading = 0) {
        OShip& ship = *new OShip;
        if (PlayerCount == 0) LocalPlayerSlot = 0;
        ship.BuildForCharacter(character);
        ship.SetControls(std::make_unique<TestPilot>());
        SeatShip(ship, PlayerCount);
        ship.Activate();
        ship.PlaceAtStartPoint({{x, kDryGround, z}, heading}, Arrival::kFresh);
        return ship;
    }

    // Particles stand still unless the test ticks them.
    void Run(int frames = 1, float step = 1) { world.Run(frames, step); }
    void Settle() { Run(25); }

    ConsoleCapture console;
    TunedDirectory directory;
    ShownMessages messages;
    TestWorld world;
};

inline TestPilot& PilotOf(OShip& ship) { return static_cast<TestPilot&>(*ship.Controls()); }
