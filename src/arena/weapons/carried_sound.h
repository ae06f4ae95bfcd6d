#pragma once

#include <memory>

#include "match/sound_bank.h"

class PFrame;

// A sound of the bank that travels with a node of the scene, and ends with its holder. It is silent without a bank.
class CarriedSound {
public:
    enum class Voice {
        kShared,  // the bank's own node: whoever played it last carries it, and any holder's end stops it
        kOwn,     // an alias that nobody else disturbs
    };

    explicit CarriedSound(SoundId id, Voice voice = Voice::kShared);
    ~CarriedSound();

    void Play(PFrame& carrier, const Vec3& position, const Vec3& velocity = {});
    void Loop(PFrame& carrier, const Vec3& position);
    void SetVelocity(const Vec3& velocity);

    // Also takes the sound off its carrier.
    void Stop();

private:
    PSound* Node() const;

    SoundId id_;
    Voice voice_;
    std::unique_ptr<PSound> alias_;
};
