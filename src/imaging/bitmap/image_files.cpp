#include "imaging/bitmap/image_files.h"

namespace {

enum TgaType : std::uint8_t { kColourMapped = 1, kTrueColour = 2, kGrey = 3, kRunLengthBit = 8 };

constexpr std::uint8_t kTopRowFirst = 0x20;
constexpr std::uint8_t kRepeatPacket = 0x80;
constexpr std::size_t kOriginBytes = 4;  // both formats place the image on a canvas, which we ignore

BitmapKind KindOfTga(int type) {
    switch (type & ~kRunLengthBit) {
        case kColourMapped: return BitmapKind::kPalettised;
        case kTrueColour: return BitmapKind::kTrueColour;
        case kGrey: return BitmapKind::kNoPalette;
        default: return BitmapKind::kEmpty;
    }
}

BitmapKind KindOfPix(int bits) {
    if (bits == 8) return BitmapKind::kNoPalette;
    return bits == 8 * kRgbBytes ? BitmapKind::kTrueColour : BitmapKind::kEmpty;
}

// 15 bits take two bytes.
int TgaBytes(int bits) { return (bits + 1) / 8; }

bool HasSoundHeader(const DecodedImage& image) {
    return image.kind != BitmapKind::kEmpty && image.width > 0 && image.height > 0 &&
           PBitmap::IsSoundSize(image.width, image.height, image.bytesPerPixel);
}

// Fills an image's pixels from packets, which may run on into the next row but are cut at the end of the last.
class PixelFiller {
public:
    PixelFiller(DecodedImage& image, ByteReader& in) : in_(in), pixelSize_(image.bytesPerPixel) {
        image.pixels.resize(pixelSize_ * image.width * image.height);
        unfilled_ = image.pixels;
    }

    bool IsFull() const { return unfilled_.empty(); }
    bool CanGoOn() const { return !IsFull() && in_.Remaining() > 0; }

    void Copy(std::size_t count) { Append(in_.Bytes(std::min(count * pixelSize_, in_.Remaining()))); }

    void Repeat(int count) {
        const ByteSpan pixel = in_.Bytes(pixelSize_);
        for (; count > 0; --count) Append(pixel);
    }

private:
    void Append(ByteSpan bytes) {
        const std::size_t count = std::min(bytes.size(), unfilled_.size());
        std::copy_n(bytes.begin(), count, unfilled_.begin());
        unfilled_ = unfilled_.subspan(count);
    }

    ByteReader& in_;
    std::size_t pixelSize_;
    std::span<std::uint8_t> unfilled_;
};

void ReadTgaPixels(ByteReader& in, bool coded, DecodedImage& image) {
    PixelFiller filler{image, in};
    if (!coded) filler.Copy(image.width * image.height);
    while (filler.CanGoOn()) {
        const std::uint8_t packet = in.UInt8();
        const int count = (packet & ~kRepeatPacket) + 1;
        if (packet & kRepeatPacket) {
            filler.Repeat(count);
        } else {
            filler.Copy(count);
        }
    }
    image.cutShort = !filler.IsFull();
}

std::vector<Colour> ReadColourMap(ByteReader& in, int length, int entryBytes) {
    const ByteSpan bytes = in.Bytes(length * entryBytes);
    std::vector<Colour> colours;
    if (entryBytes != kRgbBytes) return colours;
    for (std::size_t at = 0; at < bytes.size(); at += kRgbBytes) {
        colours.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
    }
    return colours;
}

void FlipRows(DecodedImage& image) {
    const int pitch = image.width * image.bytesPerPixel;
    const auto row = [&](int y) { return image.pixels.begin() + y * pitch; };
    for (int y = 0; y < image.height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(image.height - 1 - y));
}

// Both formats store blue first.
void SwapRedAndBlue(DecodedImage& image) {
    if (image.kind != BitmapKind::kTrueColour || image.bytesPerPixel < kRgbBytes) return;
    for (std::size_t at = 0; at < image.pixels.size(); at += image.bytesPerPixel) {
        std::swap(image.pixels[at], image.pixels[at + 2]);
    }
}

int ReadBigEndian16(ByteReader& in) {
    const int high = in.UInt8();
    return high << 8 | in.UInt8();
}

}  // namespace

std::optional<DecodedImage> DecodeTga(ByteSpan file) {
    ByteReader in{file};
    DecodedImage image;
    const int idLength = in.UInt8();
    const bool hasColourMap = in.UInt8() != 0;
    const int type = in.UInt8();
    in.UInt16();  // the map's first index: we always store it from 0
    const int mapLength = in.UInt16();
    const int mapEntryBytes = TgaBytes(in.UInt8());
    in.Skip(kOriginBytes);
    image.kind = KindOfTga(type);
    image.width = in.UInt16();
    image.height = in.UInt16();
    image.bytesPerPixel = TgaBytes(in.UInt8());
    const bool topRowFirst = in.UInt8() & kTopRowFirst;
    in.Skip(idLength);
    if (hasColourMap) image.colourMap = ReadColourMap(in, mapLength, mapEntryBytes);
    if (!in.Ok() || !HasSoundHeader(image)) return std::nullopt;

    ReadTgaPixels(in, type & kRunLengthBit, image);
    if (!topRowFirst) FlipRows(image);
    SwapRedAndBlue(image);
    return image;
}

std::optional<DecodedImage> DecodePix(ByteSpan file) {
    ByteReader in{file};
    DecodedImage image;
    image.width = ReadBigEndian16(in);
    image.height = ReadBigEndian16(in);
    in.Skip(kOriginBytes);
    const int bits = ReadBigEndian16(in);
    image.kind = KindOfPix(bits);
    image.bytesPerPixel = bits / 8;
    if (!in.Ok() || !HasSoundHeader(image)) return std::nullopt;

    PixelFiller filler{image, in};
    while (filler.CanGoOn()) filler.Repeat(in.UInt8());
    image.cutShort = !filler.IsFull();
    SwapRedAndBlue(image);
    return image;
}

ByteBuffer EncodeTga(const PBitmap& bitmap) {
    ByteWriter out;
    out.UInt8(0).UInt8(true).UInt8(kColourMapped);  // no ID, but a colour map
    out.UInt16(0).UInt16(kPaletteSize).UInt8(8 * kRgbBytes).Zeros(kOriginBytes);
    out.UInt16(static_cast<std::uint16_t>(bitmap.Width())).UInt16(static_cast<std::uint16_t>(bitmap.Height()));
    out.UInt8(kPaletteIndexBits).UInt8(kTopRowFirst);
    for (int index = 0; index < kPaletteSize; ++index) {
        const Colour colour = bitmap.Palette()->ColourAt(index);
        out.UInt8(colour.blue).UInt8(colour.green).UInt8(colour.red);
    }
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) out.UInt8(*bitmap.PixelAt(x, y));
    }
    return std::move(out).Take();
}
