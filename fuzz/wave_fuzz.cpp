// A WAVE file, fitted to the running game's sound device. The first byte says whether memory is low, which halves
// the rate and the samples.
#include <cstdlib>

#include "core/low_memory.h"
#include "sound/sound_device.h"
#include "sound/sound_loader.h"
#include "support/fuzz_game.h"
#include "support/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame();
    ByteSpan rest{data, size};
    LowMemory = TakeChoice(rest, 2) == 1;
    WriteInputFile("input.wav", rest);

    const std::shared_ptr<const host::Samples> samples = LoadSoundSamples("input", *CurrentSoundDevice);
    LowMemory = false;
    if (samples &&
        (samples->channels < 1 || samples->channels > 2 || samples->values.size() % samples->channels != 0)) {
        std::abort();
    }
    FuzzGame();
    return 0;
}
