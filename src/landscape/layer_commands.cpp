// The console commands that show and change the landscape renderer's layers.

#include <optional>

#include "landscape/renderer_command.h"

namespace {

constexpr std::string_view kLengthError = "Length must be positive\n";
constexpr std::string_view kResolutionError = "Resolutions range from 0 to 7\n";

PLandscapeLayer* FindLayer(PLandscapeRenderer& renderer, const String& number) {
    const int index = ParseInt(number);
    if (index >= 0 && index < renderer.LayerCount()) return &renderer.Layer(index);
    ConsoleOut << "Invalid layer number\n";
    return nullptr;
}

// The commands for one setting of one layer.

using Setter = void (*)(PLandscapeRenderer& renderer, PLandscapeLayer& layer, const String& value);
using Getter = int (*)(const PLandscapeLayer& layer);

PCommand::Handler LayerSetting(Setter set, Getter get = nullptr) {
    return OnRenderer([=](PLandscapeRenderer& renderer, const StringArray& args) {
        if (args.Count() == 0) {
            ConsoleOut << "Error\n";
            return;
        }
        PLandscapeLayer* layer = FindLayer(renderer, args[0]);
        if (!layer) return;
        if (args.Count() > 1) return set(renderer, *layer, args[1]);
        ConsoleOut << "Layer " << layer->Index() << ": " << (get ? String::FromLong(get(*layer)) : "") << "\n";
    });
}

std::optional<int> ReadUpTo(int highest, const String& word, std::string_view error) {
    const int value = ParseInt(word);
    if (value >= 0 && value <= highest) return value;
    ConsoleOut << error;
    return std::nullopt;
}

void SetLength(PLandscapeRenderer& renderer, PLandscapeLayer& layer, const String& value) {
    if (const int length = ParseInt(value); length > 0) {
        renderer.SetLayerLength(layer.Index(), length);
    } else {
        ConsoleOut << kLengthError;
    }
}

void SetResolution(PLandscapeRenderer&, PLandscapeLayer& layer, const String& value) {
    if (const auto lod = ReadUpTo(kMaxLod, value, kResolutionError)) layer.Lod = *lod;
}

void SetTileCut(PLandscapeRenderer&, PLandscapeLayer& layer, const String& value) {
    ReadStrictSwitch(value, layer.TileCut);
}

template <SpanMode Bit>
void SetSpanBit(PLandscapeRenderer&, PLandscapeLayer& layer, const String& value) {
    if (bool on = false; ReadStrictSwitch(value, on)) SetModeBit(layer.SpanBits, Bit, on);
}

void SetPace(PLandscapeRenderer& renderer, PLandscapeLayer& layer, const String& value) {
    if (const auto pace = ReadUpTo(kMaxRefreshPace, value, kResolutionError)) {
        layer.SetRefreshPace(*pace);
        renderer.PlanRefresh();
    }
}

void SetDepthCue(PLandscapeRenderer&, PLandscapeLayer& layer, const String& value) {
    const auto level = ReadUpTo(kMaxDepthCueLevel, value, "Depth cueing levels range from 0 to 2\n");
    if (level) layer.DepthCueLevel = *level;
}

void SetDepthWrite(PLandscapeRenderer&, PLandscapeLayer& layer, const String& value) {
    layer.DepthWrite = value == "on";
}

// The commands for whole layers.

void Describe(const PLandscapeRenderer& renderer, int index) {
    const LayerSettings layer = renderer.SettingsOf(index);
    const char* ordinal = layer.refreshPace == 0 ? "st" : layer.refreshPace == 1 ? "nd" : "th";
    ConsoleOut << Format(
        "Layer %d is %d voxels long, uses x%d resolution maps with %d level depth cueing, is %stile cut, "
        "is drawn every %d%s frame at %s res with %sinterpolation\n",
        index, layer.length, layer.lod, layer.depthCueLevel, layer.tileCut ? "" : "not ", 1 << layer.refreshPace,
        ordinal, layer.halfResolution ? "half" : "full", layer.interpolation ? "" : "no ");
}

bool ReadLooseSwitch(const String& word, bool& value) {
    value = EqualIgnoringCase(word, "on");
    return value || EqualIgnoringCase(word, "off");
}

void SetLayerFeatures(PLandscapeRenderer& renderer, const StringArray& args) {
    enum Argument { kNumber, kLength, kLod, kCut, kInterpolation, kHalfResolution, kPace, kDepthCue, kArgumentCount };
    if (args.Count() == 0) {
        for (int index = 0; index < renderer.LayerCount(); ++index) Describe(renderer, index);
    } else if (args.Count() == 1) {
        if (const PLandscapeLayer* layer = FindLayer(renderer, args[kNumber])) Describe(renderer, layer->Index());
    } else if (args.Count() < kArgumentCount) {
        ConsoleOut << "Syntax error\n";
    } else {
        const int index = ParseInt(args[kNumber]);
        LayerSettings settings{.length = ParseInt(args[kLength]),
                               .lod = ParseInt(args[kLod]),
                               .depthCueLevel = ParseInt(args[kDepthCue]),
                               .refreshPace = ParseInt(args[kPace])};
        if (index >= 0 && index < renderer.LayerCount() && settings.IsValid() &&
            ReadLooseSwitch(args[kCut], settings.tileCut) &&
            ReadLooseSwitch(args[kInterpolation], settings.interpolation) &&
            ReadLooseSwitch(args[kHalfResolution], settings.halfResolution)) {
            renderer.ConfigureLayer(index, settings);
        } else {
            ConsoleOut << "Error in a parameter. Like Windows, I don't tell you where\n";
        }
    }
}

// The arguments are joined: one digit for the count, then the length. A 0 for either leaves it as it is.
void SetEqualLayers(PLandscapeRenderer& renderer, const StringArray& args) {
    String text;
    for (const String& word : args) text.Append(word);
    if (text.IsEmpty()) {
        ConsoleOut << Format("There are %d %d voxels deep layers\n", renderer.LayerCount(),
                             VoxelState.DefaultLayerLength);
        return;
    }
    const int count = text[0] - '0';
    const int length = ParseInt(text.View().substr(1));
    if (count < 0 || count > kMaxLayers) {
        ConsoleOut << "Syntax error\n";
    } else if (length < 0) {
        ConsoleOut << kLengthError;
    } else {
        VoxelState.LayerCount = count != 0 ? count : renderer.LayerCount();
        if (length != 0) VoxelState.DefaultLayerLength = length;
        renderer.LayerLengths.fill(VoxelState.DefaultLayerLength);
        renderer.BuildLayers();
        renderer.PlanRefresh();
    }
}

void PrintSkyLayer(PLandscapeRenderer& renderer, const StringArray&) {
    renderer.PlanRefresh();
    for (int index = 0; index < renderer.LayerCount(); ++index) {
        if (renderer.Layer(index).SkyLayer) ConsoleOut << index << "\n";
    }
}

void ClearRefreshPaces(PLandscapeRenderer& renderer, const StringArray&) {
    for (int index = 0; index < renderer.LayerCount(); ++index) renderer.Layer(index).SetRefreshPace(0);
    renderer.PlanRefresh();
}

const PCommand kCommands[] = {
    {"lnd_layers", "[[n][,d]] Sets n d voxels deep layers", OnRenderer(SetEqualLayers)},
    {"lnd_layer", "[num,len,res,cut,int,halfres,refresh,dcue] Set layers features", OnRenderer(SetLayerFeatures)},
    {"lnd_layer_len", "[num,len] Set layer length", LayerSetting(SetLength)},
    {"lnd_layer_res", "[num,len] Set layer resolution", LayerSetting(SetResolution)},
    {"lnd_layer_cut", "[num,on|off] Set layer strict visit calc", LayerSetting(SetTileCut)},
    {"lnd_layer_int", "[num,on|off] Set layer interpolation", LayerSetting(SetSpanBit<kSpanInterpolated>)},
    {"lnd_layer_hres", "[num,on|off] Set layer half res rendering", LayerSetting(SetSpanBit<kSpanHalfResolution>)},
    {"lnd_layer_refresh", "[num,len] Set layer refresh pace", LayerSetting(SetPace)},
    {"lnd_layer_dcue", "[num,level] Set layer depth cueing level",
     LayerSetting(SetDepthCue, [](const PLandscapeLayer& layer) { return layer.DepthCueLevel; })},
    {"lnd_layer_zbuffer", "[num,on/off] Toggles z buffer generation",
     LayerSetting(SetDepthWrite, [](const PLandscapeLayer& layer) { return int{layer.DepthWrite}; })},
    {"lnd_skylayer", "Get sky layer", OnRenderer(PrintSkyLayer)},
    {"lnd_norefresh", "Switch refresh off", OnRenderer(ClearRefreshPaces)},
};

}  // namespace
