#pragma once

#include <span>

#include "datagen/audio/signal.h"

namespace datagen {

struct SoundEffect {
    const char* name;
    float peak;  // 1 is full level
    Signal (*make)();
};

// The game has few voices, so whatever happens often is kept short.
std::span<const SoundEffect> CombatSounds();

// Machines, fields and the arena's own noises.
std::span<const SoundEffect> ArenaSounds();

// Menus, pick-ups and the announcer.
std::span<const SoundEffect> CueSounds();

}  // namespace datagen
