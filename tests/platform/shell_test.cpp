#include <gmock/gmock.h>

#include <cstdlib>

#include "core/clock.h"
#include "core/containers/list.h"
#include "host/clock/clock.h"
#include "host/scripted/devices.h"
#include "platform/input/input.h"
#include "platform/input/input_binding.h"
#include "platform/shell.h"
#include "support/console_capture.h"

using host::scripted::SetKey;
using host::scripted::Type;
using testing::HasSubstr;

namespace {

struct CountingTask final : PTask {
    void Tick() override {
        ++ticks;
        UpdateFrameClock();
    }

    int ticks = 0;
};

struct Loop : testing::Test {
    void Turn() {
        shell.Turn();
        host::WaitForNextTurn();
    }

    ConsoleCapture console;
    PShell shell{{[] { return true; }, [] {}}, ""};
    CountingTask task;
};

TEST_F(Loop, AWrongCharacterRestartsTheKeySequenceWithoutCountingItself) {
    Type("blblorf");
    Turn();
    EXPECT_FALSE(TheConsole->IsVisible());
    Type("blxblorf");
    Turn();
    EXPECT_TRUE(TheConsole->IsVisible());
}

TEST_F(Loop, TheConsoleTakesTheKeyboardAndStopsTheGame) {
    InputInit();
    Type("blorfhelq");
    SetKey(Key::kBackspace, true);
    Type("p");
    SetKey(Key::kReturn, true);
    Turn();
    EXPECT_THAT(console.Out(), HasSubstr("quit\tQuit the game\n"));
    EXPECT_TRUE(host::MainWindow().Console());
    EXPECT_EQ(task.ticks, 0);

    SetKey(Key::kEscape, true);
    Turn();
    PollInput();
    EXPECT_FALSE(host::MainWindow().Console());
    EXPECT_EQ(task.ticks, 1);
    EXPECT_TRUE(KeyState.none());
}

TEST_F(Loop, TimeInTheBackgroundNeverReachesTheGame) {
    Turn();
    host::MainWindow().Post({host::Event::Type::kFocusLost});
    for (int turn = 0; turn < 30; ++turn) Turn();
    host::MainWindow().Post({host::Event::Type::kFocusGained});
    Turn();
    Turn();
    EXPECT_EQ(task.ticks, 3);
    EXPECT_EQ(TickCount, 106);  // one turn
}

TEST_F(Loop, QuittingEndsTheLoopWithoutAnotherTick) {
    RequestQuit();
    EXPECT_EQ(shell.Run(), 0);
    EXPECT_EQ(task.ticks, 0);
}

TEST(Shell, TakesItsConsoleAlongWhenItEnds) {
    {
        const ConsoleCapture console;
        PShell shell{{[] { return true; }, [] {}}, ""};
        Type("blorf");
        shell.Turn();
        ASSERT_TRUE(host::MainWindow().Console());
    }
    EXPECT_FALSE(host::MainWindow().Console());
}

bool GiveUp() {
    RequestQuit();
    return false;
}

TEST(Shell, AGameThatCannotStartEndsTheProgramWithAFailureAndWithoutItsCommandLine) {
    const ConsoleCapture console;
    PShell shell{{GiveUp, [] {}}, "help"};
    EXPECT_NE(shell.ExitCode(), EXIT_SUCCESS);
    EXPECT_EQ(shell.Run(), shell.ExitCode());
    EXPECT_THAT(console.Out(), testing::Not(HasSubstr("Quit the game")));
}

TEST(Input, WhatHappensBetweenPollsCountsForOneFrame) {
    InputInit();
    host::InputCollector& input = host::MainWindow().Input();
    SetKey(Key::kSpace, true);
    SetKey(Key::kSpace, false);
    input.MoveMouse(3, -1);
    input.MoveMouse(4, -1);
    input.SetButton(MouseButton::kRight, true);

    PollInput();
    EXPECT_TRUE(KeyState[0x39]);
    EXPECT_EQ(std::pair(MouseAxisValue(0), MouseAxisValue(1)), std::pair(7.0f, -2.0f));
    PollInput();
    EXPECT_FALSE(KeyState[0x39]);
    EXPECT_EQ(MouseAxisValue(0), 0);
    EXPECT_TRUE(IsMouseButtonDown(MouseButton::kRight));
}

TEST(Input, AnAxisHasADeadZoneAndSnapsAtItsEnds) {
    host::scripted::Joystick = host::JoystickState{.axisCount = 3};
    CheckJoystick(0);
    const std::pair<int, float> cases[] = {{2000, 0}, {2099, 0}, {2500, 0.5f}, {1890, -0.11f}, {2990, 1}, {1010, -1}};
    for (const auto& [position, value] : cases) {
        host::scripted::Joystick->axes[0] = host::scripted::Joystick->axes[3] = {position, 1000, 3000};
        PollInput();
        EXPECT_NEAR(PJoystickAxis(0, JoystickAxis::kX).Value(), value, 1e-5) << position;
        EXPECT_EQ(PJoystickAxis(0, JoystickAxis::kY).Value(), 0);  // has no range
        EXPECT_EQ(PJoystickAxis(0, JoystickAxis::kR).Value(), 0);  // beyond the count
    }
}

TEST(Input, TheHatMatchesExactlyAndAnUnpluggedJoystickIsAtRest) {
    host::scripted::Joystick = host::JoystickState{.buttons = 0b0110, .hat = 0};
    CheckJoystick(0);
    PollInput();
    EXPECT_TRUE(JoystickButtonState(0, kHatForward));
    EXPECT_TRUE(JoystickButtonState(0, 0b1100));
    EXPECT_FALSE(JoystickButtonState(0, kHatForward | kHatRight));

    host::scripted::Joystick.reset();
    PollInput();
    EXPECT_FALSE(JoystickButtonState(0, kHatForward));
}

}  // namespace
