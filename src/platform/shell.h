#pragma once

#include <span>

#include "core/object.h"
#include "platform/console_view.h"

// The game, as the engine knows it.
struct GameHooks {
    bool (*startUp)();              // false when it gave up; it has then asked to quit
    void (*shutDown)();             // called whether or not the start-up ran to its end
    bool (*isPlaying)() = nullptr;  // while a game runs; none ever does when this is null
};

// The application: the window, the engine's start-up and shut-down, and the main loop. Its name is the window's title.
// The window itself is host::MainWindow(), which stays hidden until the game shows it.
class PShell final : public PNamedObject {
public:
    // Starts the engine and the game, then runs the command line as one console line. A missing display is a failure
    // unless there is a command line: that may be a dedicated server, which the terminal is enough for. After a failure
    // the shell has quit, and its exit code says so.
    //
    // Without a window only the terminal reaches a program that runs no game, so once the terminal has ended the
    // program quits. A program without a window whose command line failed ends with a failure.
    PShell(const GameHooks& game, const String& commandLine);
    ~PShell() override;

    // Turns the loop at 60 Hz until the program quits. Returns the exit code.
    int Run();

    // One turn of the loop, without the wait: events, then the tasks, then the network. The tasks are not ticked in
    // the background or while the console is shown. False once the program is to end.
    bool Turn();
    int ExitCode() const { return exitCode_; }

    // What must be typed into the window to open the console.
    void SetConsoleKeys(String keys) { consoleKeys_ = std::move(keys); }

    // For a console command that could not do what it was asked. Only the command line counts.
    void ReportFailedCommand() { commandLineFailed_ = commandLineFailed_ || runningCommandLine_; }

    // Shows the current screen's palette again, unscaled.
    void RealizePalette() const;

    // The program file's full path, in the program directory.
    const String& ProgramPath() const { return programPath_; }

private:
    friend void SetWindowTitle(const String& title);

    void HandleEvents();
    void ReadTerminal();
    void MatchConsoleKey(char character);
    void TickTasks();

    GameHooks game_;
    String programPath_;
    String consoleKeys_ = "blorf";
    int keysMatched_ = 0;
    ConsoleView consoleView_;
    bool active_ = false;
    bool ticking_ = false;
    bool hasWindow_ = true;
    bool runningCommandLine_ = false;
    bool commandLineFailed_ = false;
    bool quit_ = false;
    int exitCode_ = 0;
};

inline PShell* Shell = nullptr;

// Ends the program at the loop's next turn. The caller carries on.
void RequestQuit();

// Also prints the title on the console.
void SetWindowTitle(const String& title);

// A program's arguments as one console line.
String JoinArguments(std::span<char* const> arguments);
