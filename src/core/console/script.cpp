// The `run` command: a script is a text file of console lines.

#include <optional>

#include "core/console/command.h"
#include "core/files/file.h"

namespace {

constexpr int kDeepestNesting = 64;

int Nesting = 0;
bool Unwinding = false;

std::optional<String> ReadScript(String name) {
    if (!name.FileExists()) name.SetExtension("cmd");
    if (!name.FileExists()) {
        ConsoleOut << "Cannot open script file ' " << name << "'\n";
        return std::nullopt;
    }
    PFile file{name, kReadBinary};
    const ByteBuffer bytes = file.ReadRest();
    if (!file.Ok()) {
        ConsoleOut << "Cannot read script file ' " << name << "'\n";
        return std::nullopt;
    }
    const std::string_view text = AsText(bytes);
    return text.substr(0, text.find('\0'));
}

// Any other first character makes the line a comment.
bool IsCommandLine(const String& line) { return line[0] >= 'A' && line[0] <= 'z'; }

void RunLines(const String& script) {
    for (const String& line : script.Split("\r\n")) {
        if (Unwinding) return;
        if (!IsCommandLine(line)) continue;
        ConsoleOut << "\n> " << line << "\n";
        ExecuteCommandLine(line);
    }
}

void Run(const StringArray& arguments) {
    if (arguments.Count() != 1) {
        ConsoleOut << "You must specify a command script file name !\n";
        return;
    }
    if (Nesting == kDeepestNesting) {
        ConsoleErr << "Scripts are nested too deeply.\n";
        Unwinding = true;
        return;
    }
    const std::optional<String> script = ReadScript(arguments[0]);
    if (!script) return;
    ++Nesting;
    RunLines(*script);
    if (--Nesting == 0) Unwinding = false;
}

const PCommand kRun{"run", "run command script", Run};

}  // namespace
