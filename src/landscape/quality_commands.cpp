// The console's switches for the landscape renderer as a whole.

#include "landscape/renderer_command.h"

namespace {

// Without an argument the switch is printed. Any argument but "on" turns it off.
bool RunSwitch(bool on, const StringArray& args) {
    if (args.Count() > 0) return args[0] == "on";
    ConsoleOut << (on ? "On\n" : "Off\n");
    return on;
}

PCommand::Handler MaskSwitch(int PLandscapeRenderer::*mask, int bit) {
    return OnRenderer([=](PLandscapeRenderer& renderer, const StringArray& args) {
        SetModeBit(renderer.*mask, bit, RunSwitch((renderer.*mask & bit) != 0, args));
    });
}

PCommand::Handler SpanSwitch(int bit) { return MaskSwitch(&PLandscapeRenderer::SpanMask, bit); }

// A switch for experiments. It remembers its state and controls nothing.
PCommand::Handler SpareSwitch() {
    return [on = false](const StringArray& args) mutable { on = RunSwitch(on, args); };
}

PCommand::Handler Quality(bool high) {
    return OnRenderer([high](PLandscapeRenderer& renderer, const StringArray&) {
        SetModeBit(renderer.StepperMask, kStepperDoubleSided, high);
        SetModeBit(renderer.SpanMask, kSpanInterpolated | kSpanDepthCue, high);
        SetModeBit(renderer.SpanMask, kSpanHalfResolution, !high);
    });
}

void SwitchZBuffer(PLandscapeRenderer&, const StringArray& args) {
    if (args.Count() > 0) {
        ReadStrictSwitch(args[0], VoxelState.ZBufferSwitch);
    } else {
        ConsoleOut << (VoxelState.ZBufferSwitch ? "on\n" : "off\n");
    }
}

const PCommand kCommands[] = {
    {"lnd_hq", "Render landscape in maximum quality", Quality(true)},
    {"lnd_lq", "Render landscape in minimum quality", Quality(false)},
    {"lnd_hres", "[on/off] Render in half x resolution", SpanSwitch(kSpanHalfResolution)},
    {"lnd_int", "[on/off] Render with interpolation", SpanSwitch(kSpanInterpolated)},
    {"lnd_tmap", "[on/off] Render texture mapped voxels", SpanSwitch(kSpanTextured)},
    {"lnd_dcue", "[on/off] Render depth cued voxels", SpanSwitch(kSpanDepthCue)},
    {"lnd_dside", "[on/off] Render in double side", MaskSwitch(&PLandscapeRenderer::StepperMask, kStepperDoubleSided)},
    {"lnd_zbuffer", "[on/off] Switch Z Buffer generation off", OnRenderer(SwitchZBuffer)},
    {"lnd_language", "Get landscape language", [](const StringArray&) { ConsoleOut << "ASM\n"; }},
    {"lnd_log", "[on/off] Switches log on/off", SpareSwitch()},
    {"lnd_alt", "[on/off] Toggles alternate algorithm", SpareSwitch()},
    {"lnd_alt0", "[on/off] Toggles alternate algorithm 0", SpareSwitch()},
    {"lnd_alt1", "[on/off] Toggles alternate algorithm 1", SpareSwitch()},
};

}  // namespace
