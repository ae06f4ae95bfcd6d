#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/bytes.h"
#include "core/resources/resource.h"
#include "imaging/colour/palette.h"

enum class BitmapKind : std::uint32_t {
    kEmpty,
    kTrueColour,
    kPalettised,  // indices into the attached palette
    kNoPalette,   // grey levels, altitudes or other numbers, which are never remapped
};

// The bytes of a pixel that has two.
inline constexpr int kColourPlane = 0;
inline constexpr int kSecondPlane = 1;

// A picture. Its pixel block is either empty or sound: a plain block holds all the rows, from the top down and without
// gaps, and the rows of a coded block (see run_codes.h) stay inside it. Whoever draws it need check no more than
// HasPixels. A palettised bitmap is realised as it loads: its pixels are mapped onto the CurrentPaletteTarget, which
// then becomes its palette.
class PBitmap : public PResource {
public:
    static ResourceClass<PBitmap> Class;

    BitmapKind Kind() const { return kind_; }
    bool IsCoded() const { return coded_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BytesPerPixel() const { return bytesPerPixel_; }

    bool HasPixels() const { return !pixels_.empty(); }
    bool HasRgbPixels() const { return kind_ == BitmapKind::kTrueColour && bytesPerPixel_ >= kRgbBytes && HasPixels(); }
    int PixelBytes() const { return static_cast<int>(pixels_.size()); }
    // Null without pixels.
    const std::uint8_t* Pixels() const { return HasPixels() ? pixels_.data() : nullptr; }
    std::uint8_t* Pixels() { return HasPixels() ? pixels_.data() : nullptr; }
    ByteSpan PixelBlock() const { return pixels_; }
    std::span<std::uint8_t> PixelBlock() { return pixels_; }

    // For plain bitmaps with pixels. The coordinates are not checked.
    int Pitch() const { return width_ * bytesPerPixel_; }
    const std::uint8_t* PixelAt(int x, int y) const { return pixels_.data() + y * Pitch() + x * bytesPerPixel_; }
    std::uint8_t* PixelAt(int x, int y) { return pixels_.data() + y * Pitch() + x * bytesPerPixel_; }
    Colour RgbAt(int x, int y) const { return LoadRgb(PixelAt(x, y)); }
    ByteSpan Row(int y) const { return PixelBlock().subspan(y * Pitch(), Pitch()); }
    std::span<std::uint8_t> Row(int y) { return PixelBlock().subspan(y * Pitch(), Pitch()); }

    // Gives a plain bitmap a new block of zeros.
    bool AllocPixels();
    // False, with nothing changed, if the block does not suit the bitmap's size.
    bool SetPixels(ByteBuffer block);
    void FreePixels() { pixels_ = ByteBuffer{}; }

    PPalette* Palette() const { return palette_.Get(); }
    // Leaves the pixels as they are. A palette makes the bitmap kPalettised, and losing it makes that kNoPalette.
    void SetPalette(PPalette* palette);
    // Answers the kind that the bitmap had.
    BitmapKind ReleasePalette();

    // The leading palette entries that the bitmap reserves: remapping leaves such pixels alone and adds none.
    int ColourCount() const { return colourCount_; }
    // Also blackens those entries of the attached palette.
    void SetColourCount(int count);

    // Maps the pixels onto the entries first ... last of `target`, which becomes the bitmap's palette.
    virtual void Remap(PPalette* target, int first = 0, int last = kLastPaletteIndex) = 0;
    void RealizePalette();

    // Copies size, kind and pixels from a bitmap of the same coding and, if both have a palette, its colours.
    void CopyFrom(const PBitmap& source);

    void AfterLoad() override { RealizePalette(); }
    void Reset() override { ClearHeader(); }
    void Purge() override;
    int MemorySize() const override;

    // Whether the engine takes on a picture of this size.
    static bool IsSoundSize(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel);

protected:
    PBitmap(PClassDescriptor& descriptor, bool coded) : PResource{descriptor}, coded_{coded} {}

    // Becomes another picture, with the palette it has. The block must be empty or sound.
    void Assign(BitmapKind kind, int width, int height, int bytesPerPixel, ByteBuffer block);
    // Unlike SetPalette, these leave the kind alone.
    void AttachPalette(Ref<PPalette> palette) { palette_ = std::move(palette); }
    void StoreColourCount(int count) { colourCount_ = count; }
    void ClearHeader();
    // Says so, and leaves the bitmap empty.
    void ReportDamage();

    bool LoadData(PFile& file) override;
    void SaveData(PFile& file) const override;

private:
    const bool coded_;
    BitmapKind kind_ = BitmapKind::kEmpty;
    int width_ = 0;
    int height_ = 0;
    int bytesPerPixel_ = 0;
    int colourCount_ = 0;
    ByteBuffer pixels_;
    Ref<PPalette> palette_;
};
