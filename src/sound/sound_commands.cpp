#include <memory>

#include "core/console/command.h"
#include "sound/sound.h"
#include "sound/sound_device.h"

namespace {

std::unique_ptr<PSoundDevice> ConsoleDevice;  // only when the game has made none
std::unique_ptr<PSound> ConsoleSound;

void SwitchDevice(bool enabled) {
    if (!CurrentSoundDevice || !CurrentSoundDevice->SetEnabled(enabled)) return;
    ConsoleOut << (enabled ? "Sound port enabled !\n" : "Sound port disabled !\n");
}

void PlayNew(const StringArray& arguments, bool loop) {
    constexpr std::uint32_t kHighestPriority = kSoundPriorityMask;
    constexpr std::uint32_t kFlags = kSoundDetached | kHighestPriority;
    constexpr float kMinimumDistance = 100;
    if (arguments.IsEmpty()) return;

    if (!CurrentSoundDevice) {
        ConsoleDevice = std::make_unique<PSoundDevice>();
        ConsoleDevice->SetVoiceCount(2, 2);
    }
    ConsoleSound.reset();  // first, or a new sound of its name would become its alias
    ConsoleSound = std::make_unique<PSound>(arguments[0], kFlags, kMinimumDistance);
    ConsoleSound->Play(true, loop, Vec3Zero, Vec3Zero);
}

PCommand::Handler OnSound(void (*action)(PSound&)) {
    return [action](const StringArray&) {
        if (ConsoleSound) action(*ConsoleSound);
    };
}

void SetVolume(const StringArray& arguments) {
    if (ConsoleSound && !arguments.IsEmpty()) ConsoleSound->SetVolume(arguments[0].ToInt());
}

void PrintStatus(PSound& sound) { ConsoleOut << (sound.IsPlaying() ? "Playing.\n" : "Stopped.\n"); }

const PCommand kCommands[] = {
    {"snd_on", "enable sound port", [](const StringArray&) { SwitchDevice(true); }},
    {"snd_off", "disable sound port", [](const StringArray&) { SwitchDevice(false); }},
    {"snd_play", "[name] play specified sound", [](const StringArray& arguments) { PlayNew(arguments, false); }},
    {"snd_playl", "[name] play specified sound in loop",
     [](const StringArray& arguments) { PlayNew(arguments, true); }},
    {"snd_stop", "stop current sound", OnSound([](PSound& sound) { sound.Stop(); })},
    {"snd_resume", "resume play of current sound", OnSound([](PSound& sound) { sound.Resume(); })},
    {"snd_restart", "restart play of current sound", OnSound([](PSound& sound) { sound.PlayAt(); })},
    {"snd_vol", "set volume of current sound", SetVolume},
    {"snd_stat", "status of current sound", OnSound(PrintStatus)},
};

}  // namespace
