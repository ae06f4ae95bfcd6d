#include "host/sdl/canvas.h"

#include <algorithm>
#include <cmath>

namespace host::sdl {
namespace {

void Upload(const Picture& picture, SDL_Texture* texture) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;

    std::array<Uint32, std::tuple_size_v<Palette>> colours;
    std::ranges::transform(picture.palette, colours.begin(), [](Rgb c) { return c.red << 16 | c.green << 8 | c.blue; });
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* indices = &picture.pixels[y * picture.width];
        Uint32* row = static_cast<Uint32*>(pixels) + y * pitch / sizeof(Uint32);
        std::transform(indices, indices + picture.width, row, [&](std::uint8_t index) { return colours[index]; });
    }
    SDL_UnlockTexture(texture);
}

}  // namespace

std::unique_ptr<Canvas> Canvas::Create(int width, int height, Uint32 windowFlags) {
    auto canvas = std::make_unique<Canvas>();
    canvas->window_.reset(
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags));
    if (canvas->window_) canvas->renderer_.reset(SDL_CreateRenderer(canvas->Window(), -1, 0));
    if (!canvas->renderer_) return nullptr;
    return canvas;
}

void Canvas::Paint(const Picture& picture, float shape, const Picture* overlay) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
    const int width = std::min<int>(outputWidth, std::lround(outputHeight * shape));
    const int height = std::lround(width / shape);
    const SDL_Rect place{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};

    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_.get());
    Draw(picture_, picture, place, SDL_ScaleModeNearest);
    if (overlay) {
        // Small print stays even at an odd scale only if it is smoothed.
        const SDL_ScaleMode scaling = width % overlay->width == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        const int overlayHeight = overlay->height * width / overlay->width;
        Draw(overlay_, *overlay, {place.x, place.y + height - overlayHeight, width, overlayHeight}, scaling);
    }
    SDL_RenderPresent(renderer_.get());
}

void Canvas::Draw(Layer& layer, const Picture& picture, const SDL_Rect& place, SDL_ScaleMode scaling) {
    if (picture.pixels.empty()) return;
    if (layer.width != picture.width || layer.height != picture.height) {
        layer.texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                              picture.width, picture.height));
        layer.width = picture.width;
        layer.height = picture.height;
    }
    if (!layer.texture) return;

    Upload(picture, layer.texture.get());
    SDL_SetTextureScaleMode(layer.texture.get(), scaling);
    SDL_RenderCopy(renderer_.get(), layer.texture.get(), nullptr, &place);
}

}  // namespace host::sdl
