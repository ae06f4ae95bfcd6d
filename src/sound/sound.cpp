#include "sound/sound.h"

#include <algorithm>

#include "core/clock.h"
#include "core/maths/convert.h"
#include "host/audio/mixer.h"
#include "scene/scene_root.h"
#include "sound/sound_device.h"
#include "sound/sound_loader.h"

namespace {

constexpr float kVelocityScale = 40;
constexpr int kUnlimitedInstances = 255;

// A node that has just been started may not be in its place yet, so at first it is not found out of earshot.
constexpr int kSettlingUpdates = 2;

bool IsGiven(const Vec3& vector) { return vector != Vec3Zero; }

bool DeviceWorks() { return CurrentSoundDevice && CurrentSoundDevice->IsEnabled(); }

// In hundredths of a decibel.
int DistanceLoss2D(float distance, float minimumDistance) {
    constexpr double kLossPerUnit = 0.6;
    constexpr float kReachPerMinimumDistance = 5;
    constexpr float kReachShortfall = 2000;  // so a sound of short reach is lowered even right at the camera
    return ToInt(kLossPerUnit *
                 std::max(0.0f, distance - kReachPerMinimumDistance * minimumDistance + kReachShortfall));
}

float DistanceGain3D(float distance, float minimumDistance) {
    constexpr float kRollOff = 0.5f;
    if (distance <= minimumDistance) return 1;
    return minimumDistance / (minimumDistance + kRollOff * (distance - minimumDistance));
}

}  // namespace

PDictionary<PSound>& SoundDictionary() {
    constexpr unsigned kSlots = 4096;
    static auto& dictionary = *new PDictionary<PSound>{kSlots};  // never destroyed: static objects own sounds
    return dictionary;
}

PSound::PSound(const String& name, std::uint32_t flags, float minimumDistance)
    : PNamedObject(name), flags_(flags), minimumDistance_(minimumDistance) {
    SetKind(FrameKind::kSound);
    if (!DeviceWorks()) return;

    if (const PSound* original = SoundDictionary().Find(name)) {
        ShareWith(*original);
    } else {
        Load();
    }
}

PSound::PSound(const String& name) : PNamedObject(name) {
    SetKind(FrameKind::kSound);
    if (!DeviceWorks()) return;

    const PSound* original = SoundDictionary().Find(name);
    if (!original) {
        ConsoleErr << "sound not already created, cant alias\n";
        return;
    }
    flags_ = original->flags_;
    minimumDistance_ = original->minimumDistance_;
    ShareWith(*original);
}

PSound::~PSound() {
    ReleaseVoice();
    if (inDictionary_) SoundDictionary().Remove(*this);
}

void PSound::Load() {
    static int nextId = 0;
    id_ = nextId++;
    inDictionary_ = SoundDictionary().Add(*this);

    auto samples = LoadSoundSamples(Name(), *CurrentSoundDevice);
    if (!samples) return;
    channel_ = std::make_unique<host::Channel>(std::move(samples));
    pitched_ = Has(kSoundPitched);
    if (Has(kSound2D) || !Has(kSoundDetached)) Attach(CurrentSceneRoot);
}

void PSound::ShareWith(const PSound& original) {
    id_ = original.id_;
    pitched_ = original.pitched_;
    if (original.channel_) channel_ = std::make_unique<host::Channel>(original.channel_->Source());
}

bool PSound::IsUsable() const { return channel_ && DeviceWorks(); }

void PSound::Play(bool rewind, bool loop, const Vec3& position, const Vec3& velocity) {
    if (!IsUsable()) return;

    const float distance = CurrentSoundDevice->DistanceToListener(position);
    PSoundVoice* voice = TakeVoice(RequestPriority(distance));
    if (!voice) return;

    loop_ = loop;
    updatesSinceStart_ = 0;
    follow_ = false;
    if (!Has(kSoundDetached)) {
        if (IsGiven(position) && distance > PSoundDevice::kMaximumDistance) return;
        if (IsGiven(position)) StartAt(position);
        if (IsGiven(velocity)) SetVelocity(velocity.x, velocity.y, velocity.z);
        follow_ = !Has(kSoundFixed);
    }

    ReleaseVoice();
    *voice = {this, Priority()};
    voice_ = voice;

    if (is2D_) {
        channel_->SetGain(1);
    } else {
        channel_->SetVolume(volume_);
        Place3D();
    }
    if (rewind) channel_->Seek(0);
    channel_->Play(loop);
}

int PSound::RequestPriority(float distance) const {
    const int limit = flags_ >> kSoundInstanceLimitShift;
    if (CurrentSoundDevice->CountPlaying(id_) >= (limit == 0 ? kUnlimitedInstances : limit)) return 0;

    if (Has(kSoundKeepsPriority)) return Priority();
    if (distance > PSoundDevice::kMaximumDistance * 2 / 3) return Priority() / 2;
    if (distance > PSoundDevice::kMaximumDistance / 2) return Priority() * 2 / 3;
    return Priority();
}

PSoundVoice* PSound::TakeVoice(int priority) {
    PSoundDevice& device = *CurrentSoundDevice;
    if (!Has(kSound2D) && !Has(kSoundDetached)) {
        is2D_ = false;
        PSoundVoice* voice = device.AllocVoice(device.Voices3D(), id_, priority, flags_);
        if (voice || Has(kSoundOnly3D)) return voice;
    }
    is2D_ = true;
    return device.AllocVoice(device.Voices2D(), id_, priority, flags_);
}

void PSound::ReleaseVoice() {
    if (voice_) *voice_ = {};
    voice_ = nullptr;
}

void PSound::Silence() {
    channel_->Stop();
    ReleaseVoice();
}

void PSound::Stop() {
    if (IsUsable()) Silence();
}

bool PSound::IsPlaying() const { return IsUsable() && channel_->IsPlaying(); }

void PSound::SetVolume(int volume) {
    if (!IsUsable()) return;
    volume_ = volume;
    channel_->SetVolume(volume);
}

void PSound::SetFrequency(int frequency) {
    if (IsUsable() && pitched_) channel_->SetFrequency(frequency);
}

void PSound::SetVelocity(float x, float y, float z) { velocity_ = Vec3{x, y, z} * kVelocityScale; }

void PSound::StartAt(const Vec3& position) {
    if (Parent() == CurrentSceneRoot) Position() = position;
    if (is2D_) {
        PFrame::Update(Parent());
        Place2D(CameraViewMatrix.TransformPoint(position));
    } else {
        heardAt_ = position;
    }
}

void PSound::Update(PFrame* parent) {
    if (!DeviceWorks()) return PFrame::Update(parent);
    if (!follow_ || !IsPlaying()) return;

    PFrame::Update(parent);
    if (!is2D_) {
        Update3D();
    } else if (IsGiven(WorldPosition())) {
        Place2D(view.t);
    }
}

void PSound::Place2D(const Vec3& viewPosition) {
    channel_->SetPan(ToInt(viewPosition.x));
    channel_->SetVolume(ToInt(static_cast<double>(volume_) - DistanceLoss2D(viewPosition.Length(), minimumDistance_)));
}

void PSound::Update3D() {
    heardAt_ = WorldPosition();
    if (Has(kSoundVelocityFromMotion)) {
        if (FrameStep != 0) velocity_ = (heardAt_ - previousPosition_) / FrameStep * kVelocityScale;
        previousPosition_ = heardAt_;
    }

    if (updatesSinceStart_ == 0) Place3D();
    if (updatesSinceStart_ < kSettlingUpdates) {
        ++updatesSinceStart_;
    } else if (CurrentSoundDevice->DistanceToListener(heardAt_) > PSoundDevice::kMaximumDistance) {
        Silence();
    }
}

void PSound::Place3D() {
    constexpr float kPanAtTheSide = 2000;
    const PFrame* listener = CurrentSoundDevice->Listener();
    const Vec3 offset = listener ? Vec3InverseTransform(heardAt_, listener->world) : Vec3Zero;
    const float distance = offset.Length();

    channel_->SetPan(distance > 0 ? ToInt(kPanAtTheSide * offset.x / distance) : 0);
    channel_->SetGain(DistanceGain3D(distance, minimumDistance_));
}
