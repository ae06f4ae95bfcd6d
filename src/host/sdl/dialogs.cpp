#include "host/display/dialogs.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "host/display/font.h"
#include "host/sdl/canvas.h"
#include "host/sdl/wait_box.h"

namespace host {
namespace {

Picture DrawFramedText(std::string_view text) {
    enum Ink : std::uint8_t { kFrame, kFace, kText };
    constexpr Palette kInks{{{120, 136, 156}, {36, 46, 60}, {230, 236, 240}}};
    constexpr int kMargin = 10;

    const int width = text.size() * kGlyphWidth + 2 * kMargin;
    const int height = kGlyphHeight + 2 * kMargin;
    Picture picture{width, height, std::vector<std::uint8_t>(width * height, kFrame), kInks};
    for (int y = 1; y < height - 1; ++y) std::fill_n(&picture.pixels[y * width + 1], width - 2, kFace);
    DrawText(picture, kMargin, kMargin, text, kText);
    return picture;
}

class SdlWaitBox final : public WaitBox {
public:
    SdlWaitBox(std::unique_ptr<sdl::Canvas> canvas, Picture picture)
        : canvas_(std::move(canvas)), picture_(std::move(picture)) {
        open_ = this;
        SDL_ShowWindow(canvas_->Window());
        Raise();
    }
    ~SdlWaitBox() override { open_ = nullptr; }

    static void Raise() {
        if (!open_) return;
        SDL_RaiseWindow(open_->canvas_->Window());
        open_->canvas_->Paint(open_->picture_, static_cast<float>(open_->picture_.width) / open_->picture_.height);
    }

private:
    static inline SdlWaitBox* open_ = nullptr;

    std::unique_ptr<sdl::Canvas> canvas_;
    Picture picture_;
};

}  // namespace

void sdl::RaiseWaitBox() { SdlWaitBox::Raise(); }

void ShowErrorBox(std::string_view caption, std::string_view text) {
    const std::string title{caption};
    const std::string message{text};
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

std::unique_ptr<WaitBox> ShowWaitBox(std::string_view text) {
    constexpr int kScale = 2;
    // A tool tip is the kind of window that a desktop never gives the focus to.
    constexpr Uint32 kFlags = SDL_WINDOW_TOOLTIP | SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_HIDDEN;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;

    const Picture picture = DrawFramedText(text);
    auto canvas = sdl::Canvas::Create(picture.width * kScale, picture.height * kScale, kFlags);
    if (!canvas) return nullptr;
    return std::make_unique<SdlWaitBox>(std::move(canvas), picture);
}

}  // namespace host
