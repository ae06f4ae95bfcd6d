// The layer configuration file: a comment, a line with the number of layers, and a line of numbers for each layer.

#include <algorithm>
#include <optional>
#include <vector>

#include "host/files/files.h"
#include "landscape/renderer_command.h"

namespace {

constexpr std::string_view kComment =
    "; Layer %d is %d voxels long, uses x%d resolution maps with %d level depth cueing, is %s tile cut, "
    "is drawn every 1<<%d frame at %s res with %s interpolation\n";

enum Field { kNumber, kLength, kLod, kDepthCue, kCut, kPace, kHalfResolution, kInterpolation, kFieldCount };

// Takes the next line off the text and returns its words.
StringArray TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return String{line}.Split(" \t");
}

std::optional<std::vector<LayerSettings>> ParsePlan(std::string_view text) {
    constexpr int kCountWord = 2;
    TakeLine(text);
    const StringArray heading = TakeLine(text);
    const int count = heading.Count() > kCountWord ? ParseInt(heading[kCountWord]) : 0;
    if (count < 1 || count > kMaxLayers) return std::nullopt;

    std::vector<LayerSettings> plan(count);
    for (LayerSettings& layer : plan) {
        const StringArray fields = TakeLine(text);
        if (fields.Count() < kFieldCount) return std::nullopt;
        layer = {.length = ParseInt(fields[kLength]),
                 .lod = ParseInt(fields[kLod]),
                 .depthCueLevel = ParseInt(fields[kDepthCue]),
                 .tileCut = ParseInt(fields[kCut]) != 0,
                 .refreshPace = ParseInt(fields[kPace]),
                 .halfResolution = ParseInt(fields[kHalfResolution]) != 0,
                 .interpolation = ParseInt(fields[kInterpolation]) != 0};
        if (!layer.IsValid()) return std::nullopt;
    }
    return plan;
}

void SaveLayers(const PLandscapeRenderer& renderer, const String& path) {
    String text = kComment;
    text.Append(Format("There are %d layers\n", renderer.LayerCount()));
    for (int index = 0; index < renderer.LayerCount(); ++index) {
        const LayerSettings layer = renderer.SettingsOf(index);
        text.Append(Format("%d %d %d %d %d %d %d %d\n", index, layer.length, layer.lod, layer.depthCueLevel,
                           layer.tileCut, layer.refreshPace, layer.halfResolution, layer.interpolation));
    }
    if (!host::ReplaceFile(path, text)) {
        ConsoleOut << "Could not write file. Check for free space or read only access on the relevant drive\n";
    }
}

void LoadLayers(PLandscapeRenderer& renderer, const String& path) {
    const auto text = host::ReadTextFile(path);
    if (!text) {
        ConsoleOut << "File not found\n";
    } else if (const auto plan = ParsePlan(*text)) {
        renderer.Configure(*plan);
    } else {
        ConsoleErr << "Invalid layer configuration in '" << path << "'\n";
    }
}

PCommand::Handler OnFile(auto action) {
    return OnRenderer([action](PLandscapeRenderer& renderer, const StringArray& args) {
        if (args.Count() > 0) {
            action(renderer, args[0]);
        } else {
            ConsoleOut << "Syntax error\n";
        }
    });
}

const PCommand kSave{"lnd_save_config", "[file] Save layer configuration", OnFile(SaveLayers)};
const PCommand kLoad{"lnd_load_config", "[file] Load layer configuration", OnFile(LoadLayers)};

}  // namespace
