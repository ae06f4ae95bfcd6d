#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <utility>

#include "support/drive.h"
#include "support/private_network.h"

// What the `state` step prints, read back.
struct GameState {
    struct Ship {
        bool local = false;
        int life = 0, x = 0, y = 0, z = 0, shield = 0, frags = 0, pilot = 0;
    };

    explicit GameState(std::string report = "") : text(std::move(report)) {
        for (auto at = text.find(R"("local")"); at != std::string::npos; at = text.find(R"("local")", at + 1)) {
            Ship& ship = ships.emplace_back();
            ship.local = text.compare(at, 12, R"("local":true)") == 0;
            std::sscanf(&text[at], R"(%*[^,],"life":%d,"pos":[%d,%d,%d],"shield":%d,%*[^w]wins":%d,"pilot":%d)",
                        &ship.life, &ship.x, &ship.y, &ship.z, &ship.shield, &ship.frags, &ship.pilot);
        }
    }

    bool Has(std::string_view part) const { return text.find(part) != std::string::npos; }
    bool InMainMenu() const { return Has(R"("front","world":"","menu":1,)"); }
    std::string Fixtures() const { return text.substr(std::min(text.find(R"("bonuses")"), text.size())); }

    const Ship* LocalShip() const {
        const auto ship = std::ranges::find(ships, true, &Ship::local);
        return ship == ships.end() ? nullptr : &*ship;
    }

    std::string text;
    std::vector<Ship> ships;
};

// A copy of the game in a process of its own, which plays in real time for as long as Poll is called, and is steered
// meanwhile. It seeks and hosts games at `portBase`, on loopback.
class OtherComputer {
public:
    explicit OtherComputer(std::string game = "skorv", int portBase = PrivatePortBase())
        : installation(std::move(game)) {
        installation.environment["SKORV_PEERS"] = "127.0.0.1:" + std::to_string(portBase);
        installation.files.Write("run.out", "");
        output_.open(installation.files.Path("run.out"));
        signal(SIGPIPE, SIG_IGN);
        Spawn(installation.RealtimeCommand());
    }
    ~OtherComputer() {
        Kill();
        close(script_);
    }

    // Steps of a script. What State shows is no longer current until they have been done.
    void Do(const std::string& steps) {
        Write(steps + "\n");
        staleReports_ = reportsDue_;
        state_ = GameState{};
    }

    void Poll() {
        ReadReports();
        for (; reportsDue_ < kReportsAhead; ++reportsDue_) Write("wait 6\nstate\n");
    }

    const GameState& State() const { return state_; }
    bool HasSaid(std::string_view text) const { return Out().find(text) != std::string::npos; }
    std::string Out() const { return installation.files.Read("run.out"); }
    std::string Err() const { return installation.files.Read("run.err"); }

    // Nothing while it runs; -1 when a signal has ended it.
    std::optional<int> ExitCode() {
        if (int status = 0; !exitCode_ && waitpid(process_, &status, WNOHANG) == process_) {
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return exitCode_;
    }

    // Without a word to anyone, as in a power cut.
    void Kill() {
        if (ExitCode()) return;
        kill(process_, SIGKILL);
        waitpid(process_, nullptr, 0);
        exitCode_ = -1;
    }

    Installation installation;

private:
    static constexpr int kReportsAhead = 2;  // so that the game never waits for its script

    void Spawn(const std::string& command) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
        const char* arguments[] = {"sh", "-c", command.c_str(), nullptr};
        if (posix_spawnp(&process_, "sh", &actions, nullptr, const_cast<char**>(arguments), environ) != 0) std::abort();
        posix_spawn_file_actions_destroy(&actions);
        close(ends[0]);
        script_ = ends[1];
    }

    // It fails only once the game has ended, which ExitCode tells.
    bool Write(std::string_view text) const { return write(script_, text.data(), text.size()) >= 0; }

    void ReadReports() {
        output_.clear();
        for (std::string piece; std::getline(output_, piece);) {
            line_ += piece;
            if (output_.eof()) return;  // the rest of the line is yet to be written
            const std::string line = std::exchange(line_, {});
            const auto start = line.find(R"({"mode")");
            if (start == std::string::npos) continue;
            --reportsDue_;
            if (--staleReports_ < 0) state_ = GameState{line.substr(start)};
        }
    }

    pid_t process_ = 0;
    std::optional<int> exitCode_;
    int script_ = -1;
    std::ifstream output_;
    std::string line_;
    int reportsDue_ = 0;
    int staleReports_ = 0;
    GameState state_;
};
