#pragma once

#include <SDL.h>

#include <memory>

#include "host/display/picture.h"

namespace host::sdl {

template <auto Destroy>
struct Deleter {
    void operator()(auto* object) const { Destroy(object); }
};

// An SDL window that indexed pictures can be painted on.
class Canvas {
public:
    // The window is centred. Null when it cannot be made; SDL_GetError says why.
    static std::unique_ptr<Canvas> Create(int width, int height, Uint32 windowFlags);

    SDL_Window* Window() const { return window_.get(); }

    // Shows the picture as large as its shape allows, with the overlay, if any, as wide and at its foot.
    void Paint(const Picture& picture, float shape, const Picture* overlay = nullptr);

private:
    struct Layer {
        std::unique_ptr<SDL_Texture, Deleter<SDL_DestroyTexture>> texture;
        int width = 0;
        int height = 0;
    };

    void Draw(Layer& layer, const Picture& picture, const SDL_Rect& place, SDL_ScaleMode scaling);

    std::unique_ptr<SDL_Window, Deleter<SDL_DestroyWindow>> window_;
    std::unique_ptr<SDL_Renderer, Deleter<SDL_DestroyRenderer>> renderer_;
    Layer picture_;
    Layer overlay_;
};

}  // namespace host::sdl
