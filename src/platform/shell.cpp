#include "platform/shell.h"

#include <cstdlib>

#include "core/clock.h"
#include "core/console/command.h"
#include "core/containers/list.h"
#include "core/files/pack_file.h"
#include "core/resources/replication.h"
#include "core/scoped_value.h"
#include "host/clock/clock.h"
#include "host/display/window.h"
#include "host/system/system.h"
#include "host/system/terminal.h"
#include "platform/cd_audio.h"
#include "platform/display/screen.h"
#include "platform/input/input.h"
#include "platform/net/remote_process.h"

namespace {

const PCommand kQuit{"quit", "Quit the game", [](const StringArray&) { RequestQuit(); }};

// Goes on without a window when it need not have one.
bool EngineInit(bool needsDisplay, bool& hasWindow) {
    hasWindow = host::MainWindow().Open();
    if (!hasWindow) {
        if (needsDisplay) return false;
        ConsoleOut << "Going on without a window. Lines typed here are console lines.\n";
        host::MainWindow().Post({host::Event::Type::kFocusGained});
    }
    ClearNetObjectTable();
    ConsoleOut << "Alert: Sync error in PLayer\n";
    return true;
}

void EngineShutdown() {
    CdAudio.Close();
    host::MainWindow().Close();
    FreeReplicationBuffer();
    DestroyAllPackFiles();
    InputShutdown();
}

}  // namespace

PShell::PShell(const GameHooks& game, const String& commandLine) : game_(game), programPath_(host::ProgramPath()) {
    Shell = this;
    if (!EngineInit(commandLine.IsEmpty(), hasWindow_) || !game_.startUp()) {
        quit_ = true;
        exitCode_ = EXIT_FAILURE;
        return;
    }
    const ScopedValue running{runningCommandLine_, true};
    if (!commandLine.IsEmpty()) ExecuteCommandLine(commandLine);
}

PShell::~PShell() {
    game_.shutDown();
    EngineShutdown();
    Shell = nullptr;
}

int PShell::Run() {
    while (Turn()) host::WaitForNextTurn();
    return exitCode_;
}

bool PShell::Turn() {
    HandleEvents();
    if (quit_) return false;

    ReadTerminal();
    CdAudio.RunTimers();
    consoleView_.Refresh();
    TickTasks();
    PollRemoteProcesses();
    return true;
}

void PShell::HandleEvents() {
    using enum host::Event::Type;

    host::MainWindow().Pump();
    while (!quit_) {
        const auto event = host::MainWindow().NextEvent();
        if (!event) break;

        if (event->type == kClose) {
            quit_ = true;
            if (!hasWindow_ && commandLineFailed_) exitCode_ = EXIT_FAILURE;
        } else if (event->type == kFocusGained || event->type == kFocusLost) {
            active_ = event->type == kFocusGained;
        } else if (consoleView_.IsVisible()) {
            consoleView_.Handle(*event);
        } else if (event->type == kCharacter) {
            MatchConsoleKey(event->character);
        } else if (event->type == kEnter || event->type == kBackspace || event->type == kEscape) {
            keysMatched_ = 0;
        }
    }
}

void PShell::ReadTerminal() {
    if (const auto line = host::ReadTerminalLine()) ExecuteCommandLine(String{*line});
    const bool playing = game_.isPlaying && game_.isPlaying();
    if (!hasWindow_ && host::HasTerminalEnded() && !playing) RequestQuit();
}

void PShell::MatchConsoleKey(char character) {
    if (keysMatched_ >= consoleKeys_.Length() || character != consoleKeys_[keysMatched_]) {
        keysMatched_ = 0;
    } else if (++keysMatched_ == consoleKeys_.Length()) {
        keysMatched_ = 0;
        consoleView_.Show();
    }
}

void PShell::TickTasks() {
    const bool wasTicking = std::exchange(ticking_, active_ && !consoleView_.IsVisible());
    if (!ticking_) return;
    if (!wasTicking) StartFrameClock();
    TaskList.TickAll();
}

void PShell::RealizePalette() const {
    if (CurrentScreen) CurrentScreen->SetPalette(CurrentScreen->Palette());
}

void RequestQuit() { host::MainWindow().Post({host::Event::Type::kClose}); }

void SetWindowTitle(const String& title) {
    if (Shell) Shell->Rename(title);
    ConsoleOut << title << "\n";
    host::MainWindow().SetTitle(title);
}

String JoinArguments(std::span<char* const> arguments) {
    String line;
    for (const char* argument : arguments) {
        if (!line.IsEmpty()) line.Append(" ");
        line.Append(argument);
    }
    return line;
}
