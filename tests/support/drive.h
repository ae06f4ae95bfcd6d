#pragma once

#include <sys/wait.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_directory.h"

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;

    // What the `state` and `time` steps printed, in order.
    std::vector<std::string> Reports() const {
        std::vector<std::string> reports;
        std::istringstream lines{out};
        for (std::string line; std::getline(lines, line);) {
            if (const auto start = line.find("{\""); start != std::string::npos) reports.push_back(line.substr(start));
        }
        return reports;
    }
};

// A computer with the game freshly installed: a private program directory that holds the generated data. What a run
// saves is there for the next one. Several of them can play together, over loopback only.
class Installation {
public:
    explicit Installation(std::string game = "skorv") : game_(std::move(game)) {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator{SKORV_BIN_DIR}) {
            const fs::path name = entry.path().filename();
            if (entry.is_directory() || name.extension() == ".pak") {
                fs::create_symlink(entry, files.Path(name.string()));
            } else if (name.has_extension() && name != "sk.rep") {
                fs::copy_file(entry, files.Path(name.string()));
            }
        }
    }

    // Plays a script on the simulated clock. Pictures with relative names land in `files`.
    RunResult Drive(std::string_view script, std::string_view consoleLine = "") const {
        return Run(game_ + "-drive", {"-", std::string{consoleLine}}, script);
    }

    // Runs any of the built programs here, with `input` as its standard input. One that hangs is ended.
    RunResult Run(const std::string& program, const std::vector<std::string>& arguments, std::string_view input) const {
        files.Write("run.in", input);
        std::string command = Launcher() + " timeout -k 5 800 " + Quoted(SKORV_BIN_DIR "/" + program);
        for (const std::string& argument : arguments) command += ' ' + Quoted(argument);

        const int status = std::system((command + " <run.in >run.out 2>run.err").c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, files.Read("run.out"), files.Read("run.err")};
    }

    // A shell command that becomes the driver, playing its standard input on the real clock.
    std::string RealtimeCommand() const {
        return Launcher() + ' ' + Quoted(SKORV_BIN_DIR "/" + game_ + "-drive") + " --realtime - >run.out 2>run.err";
    }

    TempDirectory files;
    std::map<std::string, std::string> environment{
        {"SKORV_DIR", files.Path()}, {"SKORV_CTRL", "0"}, {"SKORV_PEERS", "127.0.0.1"}, {"LC_ALL", "C"}};

private:
    std::string Launcher() const {
        std::string command = "cd " + Quoted(files.Path()) + " && exec env -u DISPLAY -u WAYLAND_DISPLAY";
        for (const auto& [name, value] : environment) command += ' ' + Quoted((name + '=').append(value));
        return command;
    }

    static std::string Quoted(std::string_view word) {
        std::string quoted = "'";
        for (const char character : word) quoted += character == '\'' ? "'\\''" : std::string{character};
        return quoted + "'";
    }

    std::string game_;
};
