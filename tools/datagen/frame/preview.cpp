#include "datagen/frame/preview.h"

#include <png.h>

#include <cmath>

#include "datagen/frame/recipe.h"

namespace datagen {
namespace {

std::string PreviewFolder;

}  // namespace

void SetPreviewFolder(std::string absolutePath) { PreviewFolder = std::move(absolutePath); }

bool PreviewsWanted() { return !PreviewFolder.empty(); }

void Preview(std::string_view name, const Canvas& picture) {
    if (!PreviewsWanted() || picture.Values().empty()) return;
    std::vector<std::uint8_t> bytes;
    for (const Rgba& pixel : picture.Values()) {
        for (const float channel : {pixel.r, pixel.g, pixel.b, pixel.a}) {
            bytes.push_back(static_cast<std::uint8_t>(std::lround(Saturate(channel) * 255)));
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.Width();
    image.height = picture.Height();
    image.format = PNG_FORMAT_RGBA;
    const std::string path = PreviewFolder + "/" + std::string{name} + ".png";
    if (!png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) Abandon("cannot write " + path);
}

}  // namespace datagen
