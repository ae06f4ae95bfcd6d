#include <SDL.h>

#include "host/audio/mixer.h"

namespace host {
namespace {

void Fill(void*, Uint8* stream, int size) {
    TheMixer().Mix({reinterpret_cast<std::int16_t*>(stream), size / sizeof(std::int16_t)});
}

// The device closes with the window, when SDL is shut down.
bool OpenDevice() {
    constexpr Uint16 kFramesPerBuffer = 1024;  // 23 ms
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;

    const SDL_AudioSpec format{
        .freq = Mixer::kRate, .format = AUDIO_S16SYS, .channels = 2, .samples = kFramesPerBuffer, .callback = Fill};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (device == 0) return false;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

}  // namespace

std::optional<AudioCapabilities> OpenAudioOutput() {
    static const bool isOpen = OpenDevice();
    if (!isOpen) return std::nullopt;
    return AudioCapabilities{};
}

}  // namespace host
