#include "scene/mesh/texture_conversion.h"

#include "core/console/environment.h"
#include "core/console/streams.h"
#include "core/files/search_path.h"
#include "host/files/files.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/colour/remapping_palette.h"
#include "scene/mesh/polyset.h"

namespace {

constexpr std::string_view kCachePrefix = "tmp_";
constexpr int kBumpBits = 8;

String InputDirectory() { return GetEnvVariable("in_text_dir"); }
String OutputDirectory() { return GetEnvVariable("out_text_dir"); }

// Changes the working directory for as long as it lives. An empty name leaves it as it is.
class DirectoryVisit {
public:
    explicit DirectoryVisit(const String& directory) : previous_(ChangeDirectory(directory)) {}
    DirectoryVisit(const DirectoryVisit&) = delete;
    DirectoryVisit& operator=(const DirectoryVisit&) = delete;
    ~DirectoryVisit() { ChangeDirectory(previous_); }

private:
    String previous_;
};

// True as well when either file cannot be examined.
bool IsFileNewer(std::string_view file, std::string_view other) {
    const auto time = host::ModificationTime(file);
    const auto otherTime = host::ModificationTime(other);
    return !time || !otherTime || *time > *otherTime;
}

Ref<PPlanarBitmap> ImportImage(const String& name, const String& image, const String& cacheName) {
    Ref<PPlanarBitmap> texture = CreatePlanarBitmap();
    if (!texture->LoadImage(name)) return nullptr;

    ConsoleOut << "Importing & quantizing " << image << "...\n";
    texture->ReduceTo8Bit();
    texture->SetName(cacheName);
    texture->Save();
    return texture;
}

Ref<PPlanarBitmap> BumpImageFor(const PShader& shader, const PPlanarBitmap& texture) {
    if (ConversionOptions.noBump) return nullptr;

    Ref<PPlanarBitmap> bump = ImportTexture(shader.SecondName(), ConversionOptions.forceImport, false);
    if (!bump) bump = ImportTexture("b" + shader.TextureName(), ConversionOptions.forceImport, true);
    if (!bump && ConversionOptions.forceBump) {
        bump = CreatePlanarBitmap();
        bump->CopyFrom(texture);
        bump->SetPalette(texture.Palette());
    }
    return bump;
}

Ref<PPlanarBitmap> ImportWithBumps(const PShader& shader, const String& sourcePath) {
    const DirectoryVisit source{sourcePath};
    const DirectoryVisit input{InputDirectory()};
    Ref<PPlanarBitmap> texture = ImportTexture(shader.TextureName(), ConversionOptions.forceImport, false);
    if (const Ref<PPlanarBitmap> bump = texture ? BumpImageFor(shader, *texture) : nullptr) {
        ConsoleOut << "Embossing " << bump->Name().FullPath() << ".btm\n";
        bump->Emboss(EmbossLightDirection, EmbossStrength, kBumpBits);
        texture->AddPlane(*bump);
    }
    return texture;
}

void ResolveShaders(PPolyset& polyset, const String& directory) {
    const DirectoryVisit visit{directory};
    polyset.ScaleUvsToTexels(false);
    for (PShader& shader : polyset.shaders) shader.Resolve();
    polyset.ScaleUvsToTexels(true);
}

}  // namespace

Ref<PPlanarBitmap> ImportTexture(std::string_view path, bool forceImport, bool quiet) {
    if (path.empty()) return nullptr;
    const String name = String{path}.FileName();
    const String image = name + ".tga";
    const String cacheName = kCachePrefix + name;

    SetCurrentPalette(PaletteTarget::None());
    Ref<PPlanarBitmap> texture;
    if (!forceImport && !IsFileNewer(image, PPlanarBitmap::Class.FileName(cacheName)))
        texture = FindPlanarBitmap(cacheName);
    if (!texture) texture = ImportImage(name, image, cacheName);
    SetCurrentPalette(PaletteTarget::Remap());

    if (texture) {
        texture->SetName(name);
    } else if (!quiet) {
        ConsoleOut << "Texture '" << image << "' not found \n";
    }
    return texture;
}

void PPolyset::ConvertTextures() {
    EmbossLightDirection.Normalize();
    ClearTextures();
    for (const PShader& shader : shaders) {
        const Ref<PPlanarBitmap> texture = ImportWithBumps(shader, sourcePath_);
        if (!texture) continue;
        const DirectoryVisit output{OutputDirectory()};
        ConsoleOut << "Writing " << texture->Name().FullPath() << ".btm\n";
        texture->Save();
    }
    ResolveShaders(*this, OutputDirectory());
}

void PPolyset::ReloadTextures() { ResolveShaders(*this, InputDirectory()); }
