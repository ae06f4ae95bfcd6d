// Making a tile's page from its images.
#include <string>

#include "host/files/files.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/tools/texture_pages.h"
#include "world/terrain/textured_tile.h"

namespace {

constexpr std::string_view kInvalidFormat = "Invalid images format";

// The images of one tile. Each builder leaves its page in `colours`, and answers what went wrong or the empty text.
class TileImages {
public:
    explicit TileImages(String number) : number_(std::move(number)) {}

    String BuildFlatPage() {
        if (!Load(colours, "col")) return NotLoaded("col");
        if (!IsImageOf(*colours, BitmapKind::kTrueColour)) return kInvalidFormat;
        FadeTexture(*colours, kAllTextureLevels);
        colours->ReduceTo8Bit();
        return {};
    }

    String BuildVoxelPage() {
        if (String error = BuildFlatPage(); !error.IsEmpty()) return error;
        if (String error = LoadAltitudes(); !error.IsEmpty()) return error;
        BuildTexturePyramid(*altitudes_, kAllTextureLevels);
        colours->AddPlane(*altitudes_);
        return {};
    }

    String BuildTexturedPage() {
        if (!Load(colours, "col")) return NotLoaded("col");
        if (!IsImageOf(*colours, BitmapKind::kTrueColour)) return kInvalidFormat;
        colours->ReduceTo8Bit(kTextureSlots, kLastPaletteIndex);
        if (String error = LoadAltitudes(); !error.IsEmpty()) return error;
        colours->AddPlane(*altitudes_);
        return AddTextureCodes();
    }

    Ref<PPlanarBitmap> colours;

private:
    static bool IsImageOf(const PPlanarBitmap& image, BitmapKind kind) {
        return image.Kind() == kind && image.Width() == kTileCells && image.Height() == kTileCells;
    }

    bool Load(Ref<PPlanarBitmap>& image, std::string_view prefix) const {
        image = CreatePlanarBitmap();
        return image->LoadImage(prefix + number_);
    }

    String NotLoaded(std::string_view prefix) const { return "Error during import of '" + (prefix + number_) + "'"; }

    String LoadAltitudes() {
        if (!Load(altitudes_, "alt")) return NotLoaded("alt");
        return IsImageOf(*altitudes_, BitmapKind::kNoPalette) ? "" : kInvalidFormat;
    }

    String AddTextureCodes() {
        Ref<PPlanarBitmap> codes;
        if (!Load(codes, "cod")) return "Color code file not found";
        if (!IsImageOf(*codes, BitmapKind::kTrueColour)) return kInvalidFormat;
        colours->MapReservedColours(*codes);
        FadeTextureChecked(*colours, kAllTextureLevels);
        GenerateTexture(*codes, kAllTextureLevels, *colours);
        colours->MapReservedColours(*codes);  // now for the smaller levels too
        colours->SetColourCount(kTextureSlots);
        TextureStepDone(*colours);
        return {};
    }

    String number_;
    Ref<PPlanarBitmap> altitudes_;
};

}  // namespace

String PTile::Import(const String& fileName) {
    if (!fileName.View().starts_with("col")) return "Input file dont begin by 'col'";
    if (fileName.Extension() != "tga") return "Input file format not supported";
    if (!fileName.HasDigit()) return "Input filename dont contain a number";
    if (attachedWorldName_.IsEmpty()) return "Attached world name not specified";

    const bool flat = !(stepperFlags_ & kVoxelTileFlag);
    const String number = String::FromLong(fileName.ToInt());
    SetBitmap(nullptr);
    TileImages images{number};
    String error = flat                             ? images.BuildFlatPage()
                   : spanFlags_ & kTexturedTileFlag ? images.BuildTexturedPage()
                                                    : images.BuildVoxelPage();
    if (!error.IsEmpty()) return error;

    const String world = attachedWorldName_.Left(kWorldPrefixLength);
    images.colours->SetName(world + "_v" + number);
    SetName(world + (flat ? "_f" : "_t") + number);
    SetAltShift(flat ? 0 : ReadImportScale("alt" + number, fileName.FullPath()));
    SetBitmap(std::move(images.colours));
    return {};
}

int ReadImportScale(const String& altitudeImage, const String& inputPath) {
    constexpr std::string_view kKeyWords = "is scaled ";
    const std::optional<std::string> index = host::ReadTextFile(inputPath.Path() + "00_index.txt");
    if (!index) return 0;

    String key = altitudeImage + ".tga";
    key.ToLower();
    for (const String& line : String{*index}.Split("\n")) {
        String lowerCase = line;
        lowerCase.ToLower();
        if (lowerCase.View().find(key) == std::string_view::npos) continue;
        const std::size_t found = line.View().find(kKeyWords);
        return found == std::string_view::npos ? 0 : ParseInt(line.View().substr(found + kKeyWords.size()));
    }
    return 0;
}
