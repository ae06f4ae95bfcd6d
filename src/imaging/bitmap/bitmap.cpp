#include "imaging/bitmap/bitmap.h"

#include "core/files/file.h"
#include "imaging/bitmap/run_codes.h"
#include "imaging/colour/remapping_palette.h"

ResourceClass<PBitmap> PBitmap::Class{{.name = "PBitmap"}};

namespace {

constexpr int kBaseMemorySize = 84;
constexpr int kLongestSide = 0xFFFF;  // the blitter's positions are 16.16
constexpr int kMostBytesPerPixel = 4;
constexpr int kMostPixelBytes = 1 << 26;

// The words before the pixel block in a file.
struct StoredHeader {
    BitmapKind kind;
    std::uint32_t coded;
    std::int32_t width;
    std::int32_t height;
    std::int32_t bytesPerPixel;
    std::uint32_t pixelBytes;
    std::int32_t colourCount;
};

bool IsSoundBlock(ByteSpan block, bool coded, int width, int height, int bytesPerPixel) {
    if (!PBitmap::IsSoundSize(width, height, bytesPerPixel)) return false;
    if (coded) return bytesPerPixel == 1 && RowsStayInsideBlock(block, width, height);
    return std::ssize(block) >= width * height * bytesPerPixel;
}

}  // namespace

bool PBitmap::IsSoundSize(std::int64_t width, std::int64_t height, std::int64_t bytesPerPixel) {
    const auto within = [](std::int64_t value, int least, int most) { return value >= least && value <= most; };
    return within(width, 0, kLongestSide) && within(height, 0, kLongestSide) &&
           within(bytesPerPixel, 1, kMostBytesPerPixel) && width * height * bytesPerPixel <= kMostPixelBytes;
}

void PBitmap::Assign(BitmapKind kind, int width, int height, int bytesPerPixel, ByteBuffer block) {
    kind_ = kind;
    width_ = width;
    height_ = height;
    bytesPerPixel_ = bytesPerPixel;
    pixels_ = std::move(block);
    // Surplus bytes would make a plain bitmap without rows or columns seem to have pixels.
    if (!coded_ && HasPixels()) pixels_.resize(Pitch() * height);
}

void PBitmap::ClearHeader() {
    Assign(BitmapKind::kEmpty, 0, 0, 0, {});
    colourCount_ = 0;
    palette_.Reset();
}

void PBitmap::ReportDamage() {
    ConsoleErr << "Bitmap '" << Name() << "' is damaged\n";
    ClearHeader();
}

bool PBitmap::AllocPixels() { return !coded_ && SetPixels(ByteBuffer(Pitch() * height_)); }

bool PBitmap::SetPixels(ByteBuffer block) {
    if (!IsSoundBlock(block, coded_, width_, height_, bytesPerPixel_)) return false;
    Assign(kind_, width_, height_, bytesPerPixel_, std::move(block));
    return true;
}

void PBitmap::SetPalette(PPalette* palette) {
    if (palette == Palette()) return;
    ReleasePalette();
    palette_ = Ref<PPalette>::Share(palette);
    if (palette) kind_ = BitmapKind::kPalettised;
}

BitmapKind PBitmap::ReleasePalette() {
    palette_.Reset();
    return kind_ == BitmapKind::kPalettised ? std::exchange(kind_, BitmapKind::kNoPalette) : kind_;
}

void PBitmap::SetColourCount(int count) {
    colourCount_ = std::clamp(count, 0, kPaletteSize);
    if (!palette_) return;
    for (int index = 0; index < colourCount_; ++index) palette_->SetColour(index, kBlack);
}

void PBitmap::RealizePalette() {
    PPalette* const target = CurrentPaletteTarget.Palette();
    if (target && kind_ == BitmapKind::kPalettised && HasPixels()) Remap(target);
}

void PBitmap::CopyFrom(const PBitmap& source) {
    if (source.coded_ != coded_) {
        ConsoleErr << "Cannot copy between a plain and a run-length coded bitmap\n";
        return;
    }
    Assign(source.kind_, source.width_, source.height_, source.bytesPerPixel_, source.pixels_);
    if (palette_ && source.palette_) palette_->CopyColours(*source.palette_);
}

void PBitmap::Purge() {
    FreePixels();
    ReleasePalette();
}

int PBitmap::MemorySize() const { return kBaseMemorySize + PixelBytes(); }

bool PBitmap::LoadData(PFile& file) {
    ClearHeader();
    const auto header = file.ReadValue<StoredHeader>();
    ByteBuffer block = file.ReadBytes(header.pixelBytes);
    if (!file.Ok()) return false;
    if (header.kind == BitmapKind::kEmpty) return true;

    if (header.kind > BitmapKind::kNoPalette || header.coded != coded_ ||
        !IsSoundBlock(block, coded_, header.width, header.height, header.bytesPerPixel)) {
        ReportDamage();
        return true;
    }
    Assign(header.kind, header.width, header.height, header.bytesPerPixel, std::move(block));
    colourCount_ = std::clamp(header.colourCount, 0, kPaletteSize);
    if (kind_ == BitmapKind::kPalettised) palette_ = FindPalette(Name(), Storage::kEmbedded);
    return true;
}

void PBitmap::SaveData(PFile& file) const {
    // Loading expects a palette after the pixels of every palettised bitmap, and a plain one.
    const BitmapKind kind = kind_ == BitmapKind::kPalettised && !palette_ ? BitmapKind::kNoPalette : kind_;
    file.WriteValue(StoredHeader{kind, coded_, width_, height_, bytesPerPixel_,
                                 static_cast<std::uint32_t>(pixels_.size()), colourCount_});
    file.WriteBytes(pixels_);
    if (kind == BitmapKind::kPalettised) palette_->PlainCopy()->WriteFile(file);
}
