#pragma once

#include <initializer_list>

#include "datagen/audio/signal.h"

// The announcer: a machine's voice, made of a buzz and the resonances of a mouth.
namespace datagen {

struct Phoneme {
    float formants[3];   // hertz
    float voice = 1;     // how loud the buzz is
    float breath = 0;    // how loud the air is that goes through the mouth
    float friction = 0;  // and the air at the teeth
    float frictionPitch = 4500;
};

namespace phoneme {
constexpr Phoneme kEe{{290, 2250, 2950}};  // as in "see"
constexpr Phoneme kI{{410, 1900, 2570}};   // "sit"
constexpr Phoneme kAh{{740, 1220, 2550}};  // "far"
constexpr Phoneme kUh{{630, 1190, 2500}};  // "sun"
constexpr Phoneme kOh{{530, 1000, 2350}};  // the start of "oh"
constexpr Phoneme kOo{{320, 900, 2240}};   // "too"
constexpr Phoneme kW{{290, 610, 2150}, 0.55f};
constexpr Phoneme kY{{260, 2100, 3020}, 0.6f};
constexpr Phoneme kR{{330, 1060, 1400}, 0.6f};
constexpr Phoneme kL{{320, 1050, 2880}, 0.55f};
constexpr Phoneme kM{{240, 1000, 2200}, 0.45f};
constexpr Phoneme kN{{240, 1500, 2600}, 0.45f};
constexpr Phoneme kZ{{250, 1400, 2550}, 0.3f, 0, 0.45f, 5500};
constexpr Phoneme kTh{{320, 1300, 2500}, 0, 0.05f, 0.22f, 6000};
constexpr Phoneme kT{{380, 1650, 2600}, 0, 0.3f, 0.8f, 4200};
constexpr Phoneme kG{{230, 1500, 2000}, 0.35f, 0.3f, 0.6f, 1600};
constexpr Phoneme kStop{{300, 1600, 2600}, 0};  // the shut mouth before a "t"
}  // namespace phoneme

struct Spoken {
    const Phoneme& phoneme;
    int milliseconds;
};

Signal Speak(std::initializer_list<Spoken> sounds, const Contour& pitch);

}  // namespace datagen
