#include "sound/sound_device.h"

#include <algorithm>

#include "core/console/info_page.h"
#include "platform/display/screen_text.h"
#include "sound/sound.h"

namespace {

constexpr int kMostVoices = 1024;

bool IsPlaying(const PSoundVoice& voice) { return voice.sound && voice.sound->IsPlaying(); }

void PrintVoices(TextStream& out, std::string_view heading, std::span<const PSoundVoice> table) {
    out << WriteTextAttr4 << heading << WriteTextAttr1 << "VOICES\tPRI\tSOUND\n" << WriteTextAttr0;
    for (int index = 0; const PSoundVoice& voice : table) {
        out << index++ << "\t";
        if (IsPlaying(voice)) {
            out << voice.priority << "\t" << voice.sound->Name();
        } else {
            out << "0\t" << WriteTextAttr1 << "Free" << WriteTextAttr0;
        }
        out << "\n";
    }
}

void PrintSoundVoices(TextStream& out) {
    static constexpr int kTabStops[] = {8, 16, 24};
    if (!CurrentSoundDevice) return;
    ScreenTextStream.SetTabStops(kTabStops);
    PrintVoices(out, "2D VOICES\n", CurrentSoundDevice->Voices2D());
    PrintVoices(out, "\n3D VOICES\n", CurrentSoundDevice->Voices3D());
}

const PInfoPage kSoundVoices{"Sound voices", PrintSoundVoices};

}  // namespace

PSoundDevice::PSoundDevice(const std::optional<host::AudioCapabilities>& output) : output_(output) {
    CurrentSoundDevice = this;
    if (!SetEnabled(true)) ConsoleErr << "Cant create DirectSound object\n";
    SetVoiceCount(1, 1);
}

PSoundDevice::~PSoundDevice() {
    Empty(voices2D_);
    Empty(voices3D_);
    if (CurrentSoundDevice == this) CurrentSoundDevice = nullptr;
}

bool PSoundDevice::SetEnabled(bool enabled) {
    if (enabled && !output_) return false;
    enabled_ = enabled;
    host::TheMixer().MuteEffects(!enabled);
    return true;
}

void PSoundDevice::Empty(std::span<PSoundVoice> table) {
    for (PSoundVoice& voice : table) {
        if (voice.sound) voice.sound->Silence();
    }
}

void PSoundDevice::SetVoiceCount(int count3D, int count2D) {
    if (!enabled_) return;
    const auto resize = [](std::vector<PSoundVoice>& table, int count, int least) {
        Empty(table);
        table.assign(std::min(std::max(count, least), kMostVoices), {});
    };
    resize(voices2D_, count2D, hardwareVoices_ ? output_->hardwareVoices : 0);
    resize(voices3D_, count3D, output_->hardware3DVoices);
}

PSoundVoice* PSoundDevice::AllocVoice(std::span<PSoundVoice> table, int soundId, int priority, std::uint32_t flags) {
    if (!enabled_) return nullptr;

    PSoundVoice* weakest = nullptr;
    for (PSoundVoice& voice : table) {
        if (!IsPlaying(voice)) {
            if (voice.sound) voice.sound->ReleaseVoice();
            return &voice;
        }
        if (voice.sound->Id() == soundId && !(flags & kSoundKeepsPriority)) voice.priority = voice.priority * 3 / 4;
        if (voice.sound->Has(kSoundStealable) && (!weakest || voice.priority < weakest->priority)) weakest = &voice;
    }

    if (!weakest || weakest->priority > priority) return nullptr;
    weakest->sound->Silence();
    return weakest;
}

int PSoundDevice::CountPlaying(int soundId) const {
    const auto playsIt = [=](const PSoundVoice& voice) { return IsPlaying(voice) && voice.sound->Id() == soundId; };
    return std::ranges::count_if(voices2D_, playsIt) + std::ranges::count_if(voices3D_, playsIt);
}

float PSoundDevice::DistanceToListener(const Vec3& position) const {
    return Listener() ? Distance(position, Listener()->WorldPosition()) : 0;
}

void PSoundDevice::Update() {
    if (!enabled_) return;
    for (std::vector<PSoundVoice>* table : {&voices2D_, &voices3D_}) {
        for (PSoundVoice& voice : *table) {
            if (voice.sound && !IsPlaying(voice)) voice.sound->ReleaseVoice();
        }
    }
    for (PSoundVoice& voice : voices3D_) {
        if (voice.sound) voice.sound->Place3D();
    }
}

void PSoundDevice::ReparentSounds(PFrame* node) {
    for (PSound* sound : SoundDictionary().Slots()) {
        if (sound) sound->Attach(node);
    }
}
