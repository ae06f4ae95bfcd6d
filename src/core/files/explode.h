// The decoder for imploded pack members: a sliding dictionary with fixed Huffman codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The numbers appear in error messages.
enum class ExplodeResult { kOk = 0, kBadDictionarySize = 1, kBadMode = 2, kBadData = 3, kCutOff = 4 };

// Decodes a stream that must give exactly `size` bytes. What follows its end mark is ignored. `output` only grows as
// bytes are decoded, so a false size costs no memory.
ExplodeResult Explode(std::span<const std::uint8_t> stream, std::size_t size, std::vector<std::uint8_t>& output);

// No stream that explodes to `size` bytes is longer than this.
constexpr std::size_t LongestImplodedStream(std::size_t size) { return 2 * size + 8; }
