#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "datagen/kit/drawing/canvas.h"

// The front end and the four lands each have a palette, and all five agree on the common colours. Whatever is drawn
// in those alone (ships, sprites, panel, portraits, menus) looks the same everywhere. The rest of a palette is its own.
namespace datagen {

// The ramps that the common colours are taken from, dark (0) to light (1). Colours on them come out clean; those
// between them are dithered or shift in hue.
namespace ramp {
inline const Gradient kGrey{kBlack, kWhite};
inline const Gradient kSteel{Hex(0x080c18), Hex(0x212c42), Hex(0x425975), Hex(0x6b86a5), Hex(0xa5bad6), Hex(0xe6f3ff)};
inline const Gradient kFire{kBlack, Hex(0x5a1000), Hex(0xb53400), Hex(0xf77108), Hex(0xffb629), Hex(0xffeb84), kWhite};
inline const Gradient kRed{kBlack, Hex(0x630408), Hex(0xb50c10), Hex(0xff2821), Hex(0xff867b), Hex(0xffdbd6)};
inline const Gradient kGold{Hex(0x100c00), Hex(0x5a4508), Hex(0xa58610), Hex(0xe6ca29), Hex(0xffff63)};
inline const Gradient kGreen{kBlack, Hex(0x084510), Hex(0x188e21), Hex(0x4ad739), Hex(0xa5ff84), Hex(0xefffe6)};
inline const Gradient kOlive{Hex(0x080c00), Hex(0x394521), Hex(0x738242), Hex(0xbdc684)};
inline const Gradient kCyan{kBlack, Hex(0x00455a), Hex(0x088ead), Hex(0x31d2ef), Hex(0x9cf7ff), kWhite};
inline const Gradient kBlue{kBlack, Hex(0x080c63), Hex(0x1024c5), Hex(0x3161ff), Hex(0x849eff), Hex(0xd6d7ff)};
inline const Gradient kViolet{kBlack, Hex(0x42105a), Hex(0x8c28b5), Hex(0xd661ef), Hex(0xffceff)};
inline const Gradient kEarth{Hex(0x100800), Hex(0x422c18), Hex(0x825f32), Hex(0xc59a5a), Hex(0xffdb9c)};
inline const Gradient kSkin{Hex(0x291010), Hex(0x7b4531), Hex(0xc58263), Hex(0xefba9c), Hex(0xffebde)};
}  // namespace ramp

using IndexedPicture = Grid<std::uint8_t>;

enum class Dither {
    kNone,      // sprites that are scaled or animated, textures, lettering
    kOrdered,   // a regular pattern that stays put from one picture of a series to the next
    kDiffused,  // the smoothest, for still pictures
};

// 256 colours, each exact in 5:6:5 so that the engine's tables give it back unchanged.
class Palette {
public:
    static constexpr int kSize = 256;
    static constexpr int kTextureCodes = 16;  // the first entries, which terrain cannot use as colours
    using Entry = std::array<std::uint8_t, 3>;

    // The common colours and no others.
    static const Palette& Common();

    // The common colours, and in the other entries whatever serves the samples best. Never picks a texture code.
    static Palette ForWorld(std::span<const Rgba> samples);

    // Nearly all entries fitted to one picture, for slides.
    static Palette ForPicture(const Canvas& picture);

    const std::array<Entry, kSize>& Entries() const { return entries_; }
    Rgba Colour(std::uint8_t index) const;

    // A colour rounded to 5:6:5, which is all that the search looks at.
    enum class Packed : std::uint16_t {};
    static Packed Pack(Rgba c) {
        const auto level = [](float value, int top) { return static_cast<int>(std::lround(Saturate(value) * top)); };
        return static_cast<Packed>(level(c.r, 31) << 11 | level(c.g, 63) << 5 | level(c.b, 31));
    }
    static Rgba Unpack(Packed packed);

    std::uint8_t Nearest(Packed colour) const { return nearest_[static_cast<std::uint16_t>(colour)]; }
    std::uint8_t Nearest(Rgba colour) const { return Nearest(Pack(colour)); }

    // The picture over black.
    IndexedPicture Quantise(const Canvas& picture, Dither dither) const;

private:
    Palette();
    void Set(int index, Rgba colour);
    void Fit(std::span<const Rgba> samples, int firstFree);
    void BuildNearest();

    std::array<Entry, kSize> entries_{};
    std::vector<std::uint8_t> usable_;   // the entries that Nearest may answer
    std::vector<std::uint8_t> nearest_;  // by 5:6:5 value
};

}  // namespace datagen
