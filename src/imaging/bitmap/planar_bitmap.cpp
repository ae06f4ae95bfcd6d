#include "imaging/bitmap/planar_bitmap.h"

#include "core/files/file.h"
#include "core/low_memory.h"
#include "imaging/bitmap/colour_mapping.h"
#include "imaging/bitmap/image_files.h"
#include "imaging/screen_painting.h"
#include "imaging/tools/quantiser.h"
#include "imaging/tools/texture_pages.h"

ResourceClass<PPlanarBitmap> PPlanarBitmap::Class{
    {.name = "PPlanarBitmap", .parent = &PBitmap::Class, .fileType = "btm", .dictionarySize = 4096}};

namespace {

constexpr int kConversionMemorySize = 12;
constexpr int kLargePageSide = 2 * kTexturePageSide;

bool IsPage(const PBitmap& bitmap, int side, int bytesPerPixel) {
    return bitmap.Width() == side && bitmap.Height() == side + side / 2 && bitmap.BytesPerPixel() == bytesPerPixel;
}

String FindImageFile(const String& name) {
    for (const std::string_view extension : {kTgaExtension, kPixExtension}) {
        String fileName = name + "." + extension;
        if (fileName.FileExists()) return fileName;
    }
    return {};
}

}  // namespace

bool PPlanarBitmap::Create(int width, int height, BitmapKind kind, int bytesPerPixel) {
    if (bytesPerPixel == 0) bytesPerPixel = kind == BitmapKind::kTrueColour ? kRgbBytes : 1;
    if (!IsSoundSize(width, height, bytesPerPixel)) {
        ConsoleErr << "Cannot make a bitmap of " << width << " x " << height << " x " << bytesPerPixel << " bytes\n";
        return false;
    }
    AttachPalette(nullptr);
    Assign(kind, width, height, bytesPerPixel, {});
    if (kind != BitmapKind::kEmpty) AllocPixels();
    if (kind == BitmapKind::kPalettised) {
        AttachPalette(!Name().IsEmpty() && PaletteExists(Name()) ? FindPalette(Name()) : CreatePalette());
    }
    return true;
}

void PPlanarBitmap::SetHeight(int height) {
    if (!HasPixels() || !IsSoundSize(Width(), height, BytesPerPixel())) return;
    ByteBuffer block(Pitch() * height);
    std::copy_n(Pixels(), Pitch() * std::min(height, Height()), block.begin());
    Assign(Kind(), Width(), height, BytesPerPixel(), std::move(block));
}

bool PPlanarBitmap::LoadImage(const String& name, bool hasExtension) {
    const String fileName = hasExtension ? name : FindImageFile(name);
    if (fileName.IsEmpty() || !fileName.FileExists()) return false;
    const ByteBuffer bytes = PFile{fileName, kReadBinary}.ReadRest();

    std::optional<DecodedImage> image = fileName.Extension() == kTgaExtension ? DecodeTga(bytes) : DecodePix(bytes);
    if (!image) {
        ConsoleErr << "Image '" << fileName << "' is damaged or of an unknown type\n";
        return false;
    }
    if (image->cutShort) ConsoleErr << "Image '" << fileName << "' is cut short\n";

    Assign(image->kind, image->width, image->height, image->bytesPerPixel, std::move(image->pixels));
    AttachPalette(Kind() == BitmapKind::kPalettised ? CreatePalette() : nullptr);
    if (!Palette()) return true;
    for (int index = 0; const Colour colour : image->colourMap) Palette()->SetColour(index++, colour);
    return true;
}

String PPlanarBitmap::Import(const String& fileName) {
    if (fileName.Extension() != kTgaExtension && fileName.Extension() != kPixExtension) return kUnsupportedFormat;
    if (!LoadImage(fileName.FileName())) return kImportFailed;
    Transpose();
    if (HasRgbPixels() && Width() == kLargePageSide && Height() == kLargePageSide) {
        FadeTexture256(*this, kAllTextureLevels);
    }
    ReduceTo8Bit();
    SetName(fileName.FileName());
    return {};
}

bool PPlanarBitmap::Export(const String& fileName) const {
    if (Kind() != BitmapKind::kPalettised || !Palette() || !HasPixels()) {
        ConsoleErr << "Cant export this bitmap\n";
        return false;
    }
    String tgaName = fileName;
    tgaName.SetExtension(kTgaExtension);
    PFile file{tgaName, kWriteBinary};
    if (!file.IsOpen()) return false;
    file.WriteBytes(EncodeTga(*this));
    if (file.Close()) return true;
    ConsoleErr << "Cannot write " << tgaName << "\n";
    return false;
}

void PPlanarBitmap::Remap(PPalette* target, int first, int last) {
    if (!target) {
        ReleasePalette();
        return;
    }
    if (HasRgbPixels()) {
        ByteBuffer indices = MapOntoPalette(*this, *target, first + ColourCount(), last);
        Assign(BitmapKind::kPalettised, Width(), Height(), 1, std::move(indices));
    } else if (Kind() == BitmapKind::kPalettised && Palette() && HasPixels()) {
        const ByteBuffer indices = MapOntoPalette(*this, *target, first + ColourCount(), last);
        for (std::size_t pixel = 0; pixel < indices.size(); ++pixel) Pixels()[pixel * BytesPerPixel()] = indices[pixel];
    }
    AttachPalette(Ref<PPalette>::Share(target));
}

void PPlanarBitmap::ReduceTo8Bit(int first, int last) {
    if (!HasRgbPixels()) return;
    const Ref<PPalette> palette = CreatePalette();
    palette->SetName(Name());
    QuantizeColours(*palette, *this, first, last);
    Remap(palette.Get(), first, last);
}

void PPlanarBitmap::ResetConversion() {
    conversionMode = ConversionMode::kNearest;
    ditherStrength = kDefaultDitherStrength;
    StoreColourCount(0);
}

bool PPlanarBitmap::View(PScreen* screen, bool scaled) const {
    if (!screen || !HasPixels()) return false;
    if (scaled) {
        const int width = screen->Width();
        const int height = screen->Height();
        PaintScreen(*screen, width, height,
                    [&](int x, int y) { return *PixelAt(x * Width() / width, y * Height() / height); });
    } else {
        PaintScreen(*screen, Width(), Height(), [&](int x, int y) { return *PixelAt(x, y); });
    }
    screen->SetPalette(Palette());
    return true;
}

void PPlanarBitmap::AfterLoad() {
    RealizePalette();
    if (LowMemory && (IsPage(*this, kTexturePageSide, 2) || IsPage(*this, kLargePageSide, 1))) SetHeight(Width());
}

int PPlanarBitmap::MemorySize() const { return PBitmap::MemorySize() + kConversionMemorySize; }
