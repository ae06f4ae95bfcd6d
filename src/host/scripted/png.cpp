#include "host/scripted/png.h"

#include <png.h>

namespace host::scripted {

bool WritePng(const std::string& path, const Picture& picture) {
    static_assert(sizeof(Rgb) == 3, "the palette is handed over as it lies in memory");
    if (picture.pixels.empty() || std::ssize(picture.pixels) != picture.width * picture.height) return false;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = picture.palette.size();
    return png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, picture.palette.data()) != 0;
}

}  // namespace host::scripted
