#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

class PShell;

// Turns the shell's loop as a script says. A script has one step a line, and '#' starts a comment:
//
//     wait N          run N turns
//     down KEY        also `up KEY`, and `tap KEY`: three turns down, three up. Up, Return, LCtrl, F5, A, Keypad8...
//     type TEXT       type into the window; the next turn reads it
//     console LINE    run a console line
//     shot FILE.png   save the picture last presented
//     time N          run N turns and print the real time that one takes
//     state           print what the game is doing
class Driver {
public:
    static constexpr int kBadScript = 2;

    // Pictures with relative names go into `directory`.
    Driver(PShell& shell, std::string directory) : shell_(shell), directory_(std::move(directory)) {}

    // Stops at the script's end, at a bad step, or when the game quits. Runs no step when the game could not start:
    // the steps would reach what it never made. Returns the exit code.
    int Run(std::istream& script);

private:
    // Each is false when it cannot be done.
    bool Step(std::string_view line);
    bool Wait(std::string_view turns);
    bool Down(std::string_view key);
    bool Up(std::string_view key);
    bool Tap(std::string_view key);
    bool Type(std::string_view text);
    bool Console(std::string_view line);
    bool Shot(std::string_view file);
    bool Time(std::string_view turns);
    bool State(std::string_view nothing);

    // Returns the real time that it took, in milliseconds, without the wait for the next.
    double Turn();

    PShell& shell_;
    std::string directory_;
    bool running_ = true;
};
