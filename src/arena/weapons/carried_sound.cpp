#include "arena/weapons/carried_sound.h"

#include "sound/sound.h"

CarriedSound::CarriedSound(SoundId id, Voice voice) : id_(id), voice_(voice) {
    const PSound* source = BankSound(id);
    if (voice == Voice::kOwn && source && source->IsLoaded()) alias_ = std::make_unique<PSound>(source->Name());
}

CarriedSound::~CarriedSound() { Stop(); }

PSound* CarriedSound::Node() const { return voice_ == Voice::kOwn ? alias_.get() : BankSound(id_); }

void CarriedSound::Play(PFrame& carrier, const Vec3& position, const Vec3& velocity) {
    PSound* sound = Node();
    if (!sound) return;
    sound->Attach(&carrier);
    sound->PlayAt(position, velocity);
}

void CarriedSound::Loop(PFrame& carrier, const Vec3& position) {
    PSound* sound = Node();
    if (!sound) return;
    sound->Attach(&carrier);
    sound->LoopAt(position);
}

void CarriedSound::SetVelocity(const Vec3& velocity) {
    if (PSound* sound = Node()) sound->SetVelocity(velocity.x, velocity.y, velocity.z);
}

void CarriedSound::Stop() {
    PSound* sound = Node();
    if (!sound) return;
    sound->Detach();
    sound->Stop();
}
