#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/bytes.h"

// Lays out WAVE files, sound or not, chunk by chunk.
class WaveFile {
public:
    // A whole file of 16-bit samples.
    static ByteBuffer Of(const std::vector<std::int16_t>& values, int rate, int channels = 1) {
        ByteWriter data;
        for (const std::int16_t value : values) data.Int16(value);
        return WaveFile{}.Format(rate, channels, 16).Chunk("data", data.Data()).Bytes();
    }

    WaveFile& Chunk(std::string_view id, ByteSpan data) {
        chunks_.Bytes(AsBytes(id)).UInt32(data.size()).Bytes(data).Zeros(data.size() % 2);
        return *this;
    }

    WaveFile& Format(std::uint32_t rate, int channels, int bits, int encoding = 1) {
        const int frameSize = channels * bits / 8;
        ByteWriter format;
        format.UInt16(encoding).UInt16(channels).UInt32(rate).UInt32(rate * frameSize).UInt16(frameSize).UInt16(bits);
        return Chunk("fmt ", format.Data());
    }

    ByteBuffer Bytes() const {
        ByteWriter file;
        file.Bytes(AsBytes("RIFF")).UInt32(chunks_.Size() + 4).Bytes(AsBytes("WAVE")).Bytes(chunks_.Data());
        return file.Data();
    }

private:
    ByteWriter chunks_;
};
