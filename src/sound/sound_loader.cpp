#include "sound/sound_loader.h"

#include "core/console/streams.h"
#include "core/files/file.h"
#include "core/files/search_path.h"
#include "core/low_memory.h"
#include "platform/wave.h"
#include "sound/sound_device.h"

namespace {

void ReduceTo8Bit(host::Samples& samples) {
    for (std::int16_t& value : samples.values) value &= ~0xFF;
}

// Replaces every two successive groups of values by their mean. A group left over is dropped.
void AveragePairs(std::vector<std::int16_t>& values, std::size_t groupSize) {
    const std::size_t count = values.size() / (2 * groupSize) * groupSize;
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t first = 2 * index - index % groupSize;
        values[index] = (values[first] + values[first + groupSize]) / 2;
    }
    values.resize(count);
    values.shrink_to_fit();
}

bool TakesRate(const host::AudioCapabilities& output, int rate) {
    const bool limited = output.minimumRate > 0 && output.maximumRate > 0;
    return limited ? rate >= output.minimumRate && rate <= output.maximumRate : rate > 0;
}

void FitToDevice(Wave& wave, PSoundDevice& device) {
    const host::AudioCapabilities& output = device.Capabilities();
    host::Samples& samples = wave.samples;

    if (LowMemory) samples.rate /= 2;
    if (!TakesRate(output, samples.rate)) {
        wave.error = Wave::kBadRate;
        return;
    }
    if (wave.bitsPerSample == 16 && !output.takes16Bit && output.takes8Bit) ReduceTo8Bit(samples);
    if (wave.bitsPerSample == 8 && !output.takes8Bit && output.takes16Bit) device.GiveUpHardwareVoices();
    if (samples.channels == 2 && !output.takesStereo) {
        AveragePairs(samples.values, 1);
        samples.channels = 1;
    }
    if (LowMemory) AveragePairs(samples.values, samples.channels);
}

constexpr std::string_view kNotFound = " file not found.";

Wave ReadWave(const String& fileName) {
    if (!fileName.FileExists()) return {.error = kNotFound};
    return ParseWave(PFile{fileName, kReadBinary}.ReadRest());
}

}  // namespace

std::shared_ptr<const host::Samples> LoadSoundSamples(const String& name, PSoundDevice& device) {
    String fileName = name;
    fileName.SetExtension("wav");
    Wave wave = ReadWave(fileName);
    if (wave.error.empty()) FitToDevice(wave, device);
    if (wave.error.empty()) return std::make_shared<host::Samples>(std::move(wave.samples));

    if (wave.error != kNotFound || !IsSaidMissing(fileName)) ConsoleErr << name << wave.error << "\n";
    return nullptr;
}
