#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/bytes.h"

// The pixel block of a run-length coded bitmap is one 32-bit offset a row, counted from the start of the block, and
// then the rows. A row is a series of code bytes, each followed by its pixels if it has any.

// The top two bits of a code.
enum class RunKind : std::uint8_t { kEndOfRow, kTranslucent, kOpaque, kSkip };

inline constexpr int kLongestRun = 64;
inline constexpr std::size_t kRowOffsetBytes = 4;

struct RunCode {
    RunKind kind;
    int length;  // 1 ... kLongestRun

    static constexpr RunCode Decode(std::uint8_t code) {
        return {static_cast<RunKind>(code / kLongestRun), code % kLongestRun + 1};
    }
    constexpr std::uint8_t Encode() const {
        return static_cast<std::uint8_t>(static_cast<int>(kind) * kLongestRun + length - 1);
    }
    // How many pixel bytes follow the code.
    constexpr int DataBytes() const { return kind == RunKind::kTranslucent || kind == RunKind::kOpaque ? length : 0; }
};

inline std::uint32_t RowOffset(ByteSpan block, int row) {
    std::uint32_t offset;
    std::memcpy(&offset, block.data() + row * kRowOffsetBytes, sizeof offset);
    return offset;
}

// Whether every row can be walked to its end code, or to its last column, without leaving the block.
bool RowsStayInsideBlock(ByteSpan block, int width, int height);

// Codes a plain picture. `kinds` says of each pixel whether it is kOpaque, kTranslucent or left out (kSkip).
ByteBuffer EncodeRuns(int width, int height, ByteSpan pixels, std::span<const RunKind> kinds);
