#include "platform/display/display.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/console/command.h"
#include "core/console/info_page.h"
#include "host/clock/clock.h"
#include "host/display/window.h"

namespace {

struct DisplayMode {
    int width;
    int height;
};

constexpr DisplayMode DisplayModes[] = {{320, 240}, {640, 480}};

DisplayMode NearestMode(int width, int height) {
    return std::ranges::min(DisplayModes, {}, [=](DisplayMode mode) {
        return std::pair{std::abs(mode.width - width), std::abs(mode.height - height)};
    });
}

// There is only one kind of memory to put the frame buffer in, so both commands come to the same.
void RemakeBuffers(const StringArray&) {
    if (CurrentDisplay) CurrentDisplay->UpdateClientRect();
}

const PCommand kSystemMemory{"sysmem", "set frame buffer in system memory", RemakeBuffers};
const PCommand kVideoMemory{"videomem", "set frame buffer in video memory", RemakeBuffers};

void PrintSurface(TextStream& out, std::string_view heading, int backBuffers) {
    out << WriteTextAttr4 << heading << WriteTextAttr0;
    out << "Width\t" << CurrentDisplay->Width() << "\n";
    out << "Height\t" << CurrentDisplay->Height() << "\n";
    out << "Pitch\t" << CurrentDisplay->Pitch() << "\n";
    out << "BackBufferCount\t" << backBuffers << "\n";
    out << "RefreshRate\t" << host::kTurnsPerSecond << "\n";
}

void PrintViewportInfo(TextStream& out) {
    if (!CurrentDisplay || CurrentDisplay->Pixels().empty()) {
        out << "No DirectDraw Surface !\n";
        return;
    }
    PrintSurface(out, "Front surface\n", 1);
    PrintSurface(out, "Back surface\n", 0);
}

const PInfoPage kViewportInfo{"Viewport Info", PrintViewportInfo};

}  // namespace

PDisplay::PDisplay() { CurrentDisplay = this; }

PDisplay::~PDisplay() {
    if (CurrentDisplay == this) CurrentDisplay = nullptr;
}

void PDisplay::SetPalette(ScreenPalette* palette, const Vec3& scale, PaletteScaling scaling) {
    if (!palette || !PaletteEnabled) return;
    MemoryScreen::SetPalette(palette, scale, scaling);
    host::MainWindow().SetPalette(Picture().palette);
}

void PDisplay::Flip() {
    if (FlipEnabled) host::MainWindow().Present(Width(), Height(), Pixels());
}

void PDisplay::SetFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return;
    fullScreen_ = fullScreen;
    host::MainWindow().ShowCursor(!fullScreen);
    host::MainWindow().SetFullScreen(fullScreen);

    const DisplayMode mode = fullScreen ? NearestMode(Width(), Height()) : DisplayMode{Width(), Height()};
    SetMode(mode.width, mode.height, BitsPerPixel());
}

void PDisplay::UpdateClientRect() { SetMode(Width(), Height(), BitsPerPixel()); }
