#include "platform/display/memory_screen.h"

#include <algorithm>
#include <utility>

#include "core/maths/convert.h"
#include "platform/display/screen_text.h"

namespace {

constexpr int kLongestSide = 4096;
constexpr int kPixelsPerDepth = 4;

std::uint8_t Scaled(std::uint8_t component, float scale, PaletteScaling scaling) {
    if (scaling == PaletteScaling::kNone) return component;
    return std::clamp(ToInt(scaling == PaletteScaling::kAdd ? component + scale : component * scale), 0, 255);
}

}  // namespace

MemoryScreen::MemoryScreen(int width, int height) { MemoryScreen::SetMode(width, height, 8); }

MemoryScreen::~MemoryScreen() {
    if (DepthBuffer == depths_.data()) DepthBuffer = nullptr;
    if (palette_) palette_->ReleaseFromScreen();
}

std::uint8_t* MemoryScreen::Lock() { return picture_.pixels.empty() ? nullptr : picture_.pixels.data(); }

void MemoryScreen::SetPalette(ScreenPalette* palette, const Vec3& scale, PaletteScaling scaling) {
    if (!palette) return;

    const int count = std::min<int>(palette->ShownColourCount(), picture_.palette.size());
    for (int index = 0; index < count; ++index) {
        const auto [red, green, blue] = palette->ShownColour(index);
        picture_.palette[index] = {Scaled(red, scale.x, scaling), Scaled(green, scale.y, scaling),
                                   Scaled(blue, scale.z, scaling)};
    }

    // In this order, because the new palette may be the old one.
    palette->HoldForScreen();
    if (ScreenPalette* previous = std::exchange(palette_, palette)) previous->ReleaseFromScreen();
}

bool MemoryScreen::SetMode(int width, int height, int /*bitsPerPixel*/) {
    if (std::min(width, height) < 1 || std::max(width, height) > kLongestSide) return false;

    picture_.width = width;
    picture_.height = height;
    picture_.pixels.assign(width * height, 0);
    depths_.assign((width * height + kPixelsPerDepth - 1) / kPixelsPerDepth, kFarthestDepth);
    DepthBuffer = depths_.data();
    return true;
}

void MemoryScreen::Print(std::string_view text) { ScreenTextStream.Draw(*this, text); }

void MemoryScreen::SetTextCursor(int column, int row) { ScreenTextStream.SetCursor(column, row); }

void MemoryScreen::Clear() { std::ranges::fill(picture_.pixels, 0); }

std::uint8_t MemoryScreen::NearestColour(host::Rgb colour) const {
    const auto distance = [colour](host::Rgb entry) {
        const int red = entry.red - colour.red;
        const int green = entry.green - colour.green;
        const int blue = entry.blue - colour.blue;
        return red * red + green * green + blue * blue;
    };
    return std::ranges::min_element(picture_.palette, {}, distance) - picture_.palette.begin();
}
