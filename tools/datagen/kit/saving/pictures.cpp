#include "datagen/kit/saving/pictures.h"

#include "datagen/frame/preview.h"
#include "datagen/kit/saving/resources.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "imaging/bitmap/run_codes.h"
#include "imaging/colour/remapping_palette.h"

namespace datagen {
namespace {

template <class EnginePalette = PPalette>
Ref<EnginePalette> ToEngine(std::span<const Palette::Entry> entries) {
    std::vector<::Colour> colours;
    for (const auto& [red, green, blue] : entries) colours.push_back({red, green, blue});
    Ref<EnginePalette> palette = EnginePalette::Class.Create();
    palette->SetColours(colours);
    return palette;
}

template <class IsShown>
void PreviewIndexed(std::string_view name, const IndexedPicture& indices, const Palette& palette, IsShown isShown) {
    if (!PreviewsWanted()) return;
    Canvas picture{indices.Width(), indices.Height()};
    picture.Generate([&](int x, int y) { return isShown(x, y) ? palette.Colour(indices.At(x, y)) : kClear; });
    Preview(name, picture);
}

Ref<PBitmap> SavedBitmap(std::string_view name, const Canvas& picture, Dither dither, const Palette& palette) {
    const IndexedPicture indices = palette.Quantise(picture, dither);
    const Ref<PPlanarBitmap> bitmap = RawBitmap(indices);
    bitmap->SetPalette(ToEngine(palette.Entries()).Get());
    SaveAs(name, *bitmap);
    PreviewIndexed(name, indices, palette, [](int, int) { return true; });
    return bitmap;
}

Ref<PBitmap> SavedSprite(std::string_view name, const Canvas& picture, Holes holes, Dither dither) {
    const Palette& palette = Palette::Common();
    Canvas shown = picture;
    if (holes == Holes::kWhereClear) {
        shown.Generate([&](int x, int y) {
            const Rgba pixel = picture.At(x, y);
            return pixel.a < 0.5f ? kClear : Rgba{pixel.r, pixel.g, pixel.b};
        });
    }
    const IndexedPicture indices = palette.Quantise(shown, dither);
    const auto isShown = [&](int x, int y) {
        return holes == Holes::kWhereClear ? shown.At(x, y).a > 0 : indices.At(x, y) != palette.Nearest(kBlack);
    };
    Grid<RunKind> kinds{picture.Width(), picture.Height()};
    kinds.Generate([&](int x, int y) { return isShown(x, y) ? RunKind::kOpaque : RunKind::kSkip; });

    const Ref<PRlcBitmap> bitmap = CreateRlcBitmap();
    const ByteBuffer runs = EncodeRuns(picture.Width(), picture.Height(), indices.Values(), kinds.Values());
    if (!bitmap->Create(picture.Width(), picture.Height(), runs, ToEngine(palette.Entries()).Get())) {
        Abandon("cannot code the picture " + std::string{name});
    }
    SaveAs(name, *bitmap);
    PreviewIndexed(name, indices, palette, isShown);
    return bitmap;
}

}  // namespace

void SaveBitmap(std::string_view name, const Canvas& picture, Dither dither, const Palette& palette) {
    SavedBitmap(name, picture, dither, palette);
}

Ref<PPlanarBitmap> RawBitmap(const IndexedPicture& bytes, int bytesPerPixel) {
    Ref<PPlanarBitmap> bitmap = CreatePlanarBitmap();
    if (!bitmap->Create(bytes.Width() / bytesPerPixel, bytes.Height(), BitmapKind::kNoPalette, bytesPerPixel)) {
        Abandon("a picture has an impossible size");
    }
    std::ranges::copy(bytes.Values(), bitmap->Pixels());
    return bitmap;
}

void SaveRawBitmap(std::string_view name, const IndexedPicture& bytes) { SaveAs(name, *RawBitmap(bytes)); }

void SaveSprite(std::string_view name, const Canvas& picture, Holes holes, Dither dither) {
    SavedSprite(name, picture, holes, dither);
}

void SaveSequence(std::string_view name, std::span<const Canvas> pictures, const Animation& animation) {
    const Ref<PBtmSeq> sequence = PBtmSeq::Class.Create();
    for (const Canvas& picture : pictures) {
        const std::string pictureName = Numbered(std::string{name} + "_", sequence->exposures.Count());
        const Ref<PBitmap> bitmap = animation.asTextures
                                        ? SavedBitmap(pictureName, picture, animation.dither, Palette::Common())
                                        : SavedSprite(pictureName, picture, animation.holes, animation.dither);
        sequence->exposures.Add({bitmap, picture.Centre().x, picture.Centre().y, animation.ticksEach, animation.scale});
    }
    if (pictures.empty()) Abandon("the sequence " + std::string{name} + " has no pictures");
    sequence->exposures.Add(sequence->exposures[sequence->exposures.Count() - 1]);
    SaveAs(name, *sequence);
}

void SaveRemappingPalette(std::string_view name, const Palette& palette) {
    const Ref<PRemappingPalette> remapping = ToEngine<PRemappingPalette>(palette.Entries());
    remapping->BuildRemapTable();
    SaveAs(name, *remapping);

    constexpr int kSwatch = 12, kAcross = 16;
    IndexedPicture swatches{kAcross * kSwatch, kAcross * kSwatch};
    swatches.Generate([](int x, int y) { return static_cast<std::uint8_t>(y / kSwatch * kAcross + x / kSwatch); });
    PreviewIndexed("palette_" + std::string{name}, swatches, palette, [](int, int) { return true; });
}

void SaveColours(std::string_view name, std::span<const Palette::Entry> colours) { SaveAs(name, *ToEngine(colours)); }

}  // namespace datagen
