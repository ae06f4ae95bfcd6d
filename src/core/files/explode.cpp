#include "core/files/explode.h"

#include <array>

namespace {

constexpr unsigned kPlainLiterals = 0;
constexpr unsigned kCodedLiterals = 1;

// The low bits of a distance are stored plainly: 4, 5 or 6 of them, for a dictionary of 1, 2 or 4 KiB.
constexpr unsigned kFewestDistanceBits = 4;
constexpr unsigned kMostDistanceBits = 6;
constexpr unsigned kShortestCopy = 2;
constexpr unsigned kShortestCopyDistanceBits = 2;
constexpr unsigned kEndMark = 519;  // in place of a length

// Least significant bit first. Past the end it gives zeros.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_{bytes} {}

    unsigned Bit() {
        const std::size_t at = position_++;
        return Overrun() ? 0 : (bytes_[at / 8] >> (at % 8)) & 1;
    }
    unsigned Bits(unsigned count) {
        unsigned value = 0;
        for (unsigned i = 0; i < count; ++i) value |= Bit() << i;
        return value;
    }
    bool Overrun() const { return position_ > 8 * bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// A complete canonical Huffman code, given by each symbol's length in bits. The stream holds its codes inverted.
class HuffmanCode {
public:
    template <std::size_t kSymbols>
    constexpr explicit HuffmanCode(const std::uint8_t (&lengths)[kSymbols]) {
        std::size_t rank = 0;
        for (std::size_t length = 1; length < codesOfLength_.size(); ++length) {
            for (std::size_t symbol = 0; symbol < kSymbols; ++symbol) {
                if (lengths[symbol] != length) continue;
                symbolsByRank_[rank++] = static_cast<std::uint8_t>(symbol);
                ++codesOfLength_[length];
            }
        }
    }

    unsigned Decode(BitReader& in) const {
        unsigned shorterCodes = 0;
        unsigned place = 0;  // among the bit patterns of this length that no shorter code has claimed
        for (std::size_t length = 1;; ++length) {
            place = place << 1 | (in.Bit() ^ 1);
            if (place < codesOfLength_[length]) return symbolsByRank_[shorterCodes + place];
            place -= codesOfLength_[length];
            shorterCodes += codesOfLength_[length];
        }
    }

private:
    static constexpr std::size_t kLongestCode = 13;

    std::array<unsigned, kLongestCode + 1> codesOfLength_{};
    std::array<std::uint8_t, 256> symbolsByRank_{};
};

// clang-format off
constexpr HuffmanCode kLiteralCode{{
    11, 12, 12, 12, 12, 12, 12, 12, 12,  8,  7, 12, 12,  7, 12, 12,
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13, 12, 12, 12, 12, 12,
     4, 10,  8, 12, 10, 12, 10,  8,  7,  7,  8,  9,  7,  6,  7,  8,
     7,  6,  7,  7,  7,  7,  8,  7,  7,  8,  8, 12, 11,  7,  9, 11,
    12,  6,  7,  6,  6,  5,  7,  8,  8,  6, 11,  9,  6,  7,  6,  6,
     7, 11,  6,  6,  6,  7,  9,  8,  9,  9, 11,  8, 11,  9, 12,  8,
    12,  5,  6,  6,  6,  5,  6,  6,  6,  5, 11,  7,  5,  6,  5,  5,
     6, 10,  5,  5,  5,  5,  8,  7,  8,  8, 10, 11, 11, 12, 12, 12,
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
    13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
    13, 12, 13, 13, 13, 12, 13, 13, 13, 12, 13, 13, 13, 13, 12, 13,
    13, 13, 12, 12, 12, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13, 13,
}};
constexpr HuffmanCode kDistanceCode{{
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
}};
constexpr HuffmanCode kLengthCode      {{2, 3, 3, 3, 4, 4, 4, 5,  5,  5,  5,  6,  6,  6,   7,   7}};
constexpr unsigned kLengthBase[]      = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
constexpr unsigned kLengthExtraBits[] = {0, 0, 0, 0, 0, 0, 0, 0,  1,  2,  3,  4,  5,  6,   7,   8};
// clang-format on

unsigned ReadLength(BitReader& in) {
    const unsigned symbol = kLengthCode.Decode(in);
    return kLengthBase[symbol] + in.Bits(kLengthExtraBits[symbol]);
}

unsigned ReadDistance(BitReader& in, unsigned lowBits) {
    const unsigned high = kDistanceCode.Decode(in);
    return (high << lowBits | in.Bits(lowBits)) + 1;
}

bool DecodeTokens(BitReader& in, bool codedLiterals, unsigned distanceBits, std::size_t size,
                  std::vector<std::uint8_t>& output) {
    while (!in.Overrun()) {
        if (in.Bit() == 0) {
            if (output.size() == size) return false;
            output.push_back(static_cast<std::uint8_t>(codedLiterals ? kLiteralCode.Decode(in) : in.Bits(8)));
            continue;
        }
        const unsigned length = ReadLength(in);
        if (length == kEndMark) return output.size() == size;
        const unsigned distance = ReadDistance(in, length == kShortestCopy ? kShortestCopyDistanceBits : distanceBits);
        if (distance > output.size() || length > size - output.size()) return false;
        for (unsigned i = 0; i < length; ++i) output.push_back(output[output.size() - distance]);
    }
    return false;
}

}  // namespace

ExplodeResult Explode(std::span<const std::uint8_t> stream, std::size_t size, std::vector<std::uint8_t>& output) {
    output.clear();
    BitReader in{stream};
    const unsigned mode = in.Bits(8);
    const unsigned distanceBits = in.Bits(8);
    if (in.Overrun()) return ExplodeResult::kCutOff;
    if (distanceBits < kFewestDistanceBits || distanceBits > kMostDistanceBits) {
        return ExplodeResult::kBadDictionarySize;
    }
    if (mode != kPlainLiterals && mode != kCodedLiterals) return ExplodeResult::kBadMode;

    const bool sound = DecodeTokens(in, mode == kCodedLiterals, distanceBits, size, output);
    if (in.Overrun()) return ExplodeResult::kCutOff;
    return sound ? ExplodeResult::kOk : ExplodeResult::kBadData;
}
