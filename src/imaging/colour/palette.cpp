#include "imaging/colour/palette.h"

#include <limits>

#include "core/resources/field.h"
#include "imaging/bitmap/image_files.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/screen_painting.h"

ResourceClass<PPalette> PPalette::Class{
    {.name = "PPalette", .fileType = "plt", .dictionarySize = 4096, .sharedFile = true},
    {{"Colors", &PPalette::colours_, {{"Color", WholeElement{}}}}}};

namespace {

constexpr int kBaseMemorySize = 60;
constexpr int kSwatchesPerSide = 16;
constexpr int kSwatchItem = 0;

ScreenPoint SwatchSize(const PScreen& screen) {
    return {screen.Width() / kSwatchesPerSide, screen.Height() / kSwatchesPerSide};
}

}  // namespace

void PPalette::SetColour(int index, Colour colour) {
    if (colours_.HasIndex(index)) colours_[index] = colour;
}

void PPalette::SetColours(std::span<const Colour> colours) {
    PArray<Colour> copy(static_cast<int>(colours.size()));
    std::ranges::copy(colours, copy.begin());
    colours_ = std::move(copy);
}

Ref<PPalette> PPalette::PlainCopy() const {
    Ref<PPalette> copy = CreatePalette();
    copy->CopyColours(*this);
    return copy;
}

std::uint8_t PPalette::NearestColour(Colour colour, int first, int last) const {
    const ColourCoordinates wanted{colour};
    last = std::min({last, Count() - 1, kLastPaletteIndex});
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int index = std::max(first, 0); index <= last && bestDistance > 0; ++index) {
        const int distance = wanted.DistanceTo(colours_[index]);
        if (distance >= bestDistance) continue;
        best = index;
        bestDistance = distance;
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t PPalette::NearestInRange(Colour colour, int first, int last) const {
    return NearestColour(colour, first, last);
}

std::uint8_t PPalette::Nearest565(std::uint16_t value) const {
    return Nearest({static_cast<std::uint8_t>((value >> 11) << 3), static_cast<std::uint8_t>((value >> 5 & 63) << 2),
                    static_cast<std::uint8_t>((value & 31) << 3)});
}

bool PPalette::LoadFromBitmap(const String& name) {
    const Ref<PPlanarBitmap> image = CreatePlanarBitmap();
    if (!image->LoadImage(name) || !image->Palette()) return false;
    CopyColours(*image->Palette());
    return true;
}

String PPalette::Import(const String& fileName) {
    if (fileName.Extension() != kTgaExtension) return kUnsupportedFormat;
    if (!LoadFromBitmap(fileName.FileName())) return kImportFailed;
    SetName(fileName.FileName());
    return {};
}

bool PPalette::DrawSwatches(PScreen* screen) const {
    if (!screen) return false;
    const ScreenPoint swatch = SwatchSize(*screen);
    PaintScreen(*screen, swatch.x * kSwatchesPerSide, swatch.y * kSwatchesPerSide,
                [&](int x, int y) { return x / swatch.x * kSwatchesPerSide + y / swatch.y; });
    screen->SetPalette(PlainCopy().Get());
    return true;
}

ScreenPoint PPalette::ViewPoint(PScreen*, const ViewSpec*, float x, float y) { return {ToInt(x), ToInt(y)}; }

ViewItem PPalette::Pick(PScreen* screen, const ViewSpec*, int x, int y) {
    const ScreenPoint swatch = screen ? SwatchSize(*screen) : ScreenPoint{};
    if (swatch.x == 0 || swatch.y == 0) return {};
    return {.kind = kSwatchItem, .index = x / swatch.x * kSwatchesPerSide + y / swatch.y};
}

ViewBox PPalette::PickBounds(PScreen* screen, const ViewItem& item) {
    if (!screen || item.kind != kSwatchItem) return {};
    const ScreenPoint swatch = SwatchSize(*screen);
    const int left = swatch.x * (item.index / kSwatchesPerSide);
    const int top = swatch.y * (item.index % kSwatchesPerSide);
    return {.x0 = left, .y0 = top, .x1 = left + swatch.x - 1, .y1 = top + swatch.y - 1};
}

ViewOptions PPalette::ViewInfo() {
    return {.renders = true, .picks = true, .hasPoints = true, .hasItemBounds = true, .scales = true};
}

int PPalette::MemorySize() const { return kBaseMemorySize + Count() * static_cast<int>(sizeof(Colour)); }

host::Rgb PPalette::ShownColour(int index) const {
    const Colour colour = ColourAt(index);
    return {colour.red, colour.green, colour.blue};
}

bool PaletteExists(std::string_view name) {
    return PPalette::Class.Instances()->Find(name) || PPalette::Class.FileExists(name);
}

Ref<PPalette> FindPalette(const String& name, Storage storage, bool shared) {
    if (storage == Storage::kOwnFile && !name.IsEmpty() && !PaletteExists(name)) {
        ConsoleErr << PPalette::Class.Name() << " resource '" << name << "' not found\n";
        return nullptr;
    }
    return PPalette::Class.FindOrLoad(name, storage, shared);
}
