#include "platform/wave.h"

#include <optional>

namespace {

constexpr int kPcm = 1;
constexpr std::uint32_t kHighestRate = 1'000'000;
constexpr std::string_view kBadChunks = " have no good chunks.";

struct WaveFormat {
    std::uint16_t encoding;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint32_t bytesPerSecond;
    std::uint16_t frameSize;
    std::uint16_t bitsPerSample;
};

std::string_view FaultOf(const WaveFormat& format) {
    if (format.frameSize == 0) return kBadChunks;
    const bool knownWidth = format.bitsPerSample == 8 || format.bitsPerSample == 16;
    const bool knownLayout = format.channels == 1 || format.channels == 2;
    if (format.encoding != kPcm || !knownWidth || !knownLayout) return " is not of PCM format.";
    if (format.frameSize < format.channels * format.bitsPerSample / 8) return kBadChunks;
    if (format.rate == 0 || format.rate > kHighestRate) return Wave::kBadRate;
    return {};
}

// Samples of 8 bits are unsigned.
int Widen(std::uint8_t sample) { return (sample - 128) * 256; }

Wave Decode(const WaveFormat& format, ByteSpan data) {
    Wave wave{{static_cast<int>(format.rate), format.channels, {}}, format.bitsPerSample};
    wave.samples.values.reserve(data.size() / format.frameSize * format.channels);
    for (; data.size() >= format.frameSize; data = data.subspan(format.frameSize)) {
        ByteReader frame{data};
        for (int channel = 0; channel < format.channels; ++channel) {
            wave.samples.values.push_back(format.bitsPerSample == 8 ? Widen(frame.UInt8()) : frame.Int16());
        }
    }
    return wave;
}

}  // namespace

Wave ParseWave(ByteSpan bytes) {
    ByteReader in{bytes};
    if (AsText(in.Bytes(4)) != "RIFF") return {.error = " is not a RIFF file."};
    in.UInt32();  // the size of the rest, which many writers get wrong
    if (AsText(in.Bytes(4)) != "WAVE") return {.error = " is not a WAVE file."};

    std::optional<WaveFormat> format;
    while (true) {
        const std::string_view id = AsText(in.Bytes(4));
        const ByteSpan chunk = in.Bytes(in.UInt32());
        if (!in.Ok()) return {.error = kBadChunks};

        if (id == "data") return format ? Decode(*format, chunk) : Wave{.error = kBadChunks};
        if (id == "fmt ") {
            format = ByteReader{chunk}.Read<WaveFormat>();
            if (const std::string_view fault = FaultOf(*format); !fault.empty()) return {.error = fault};
        }
        in.Skip(chunk.size() % 2);
    }
}
