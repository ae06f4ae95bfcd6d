#include "game/view/menu_background.h"

#include "core/maths/bin_angle.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "platform/display/screen.h"

namespace {

constexpr int kReliefWidth = 320;
constexpr int kReliefHeight = 240;
constexpr int kLightWidth = 512;
constexpr int kLightOrigin = 128;
constexpr int kDrift = 50;
constexpr int kMagnification = 4;
constexpr int kPixelsPerBend = 2;  // of the screen, for each unit of the relief
constexpr int kLightRowsRead =
    kLightOrigin + kDrift + (kReliefHeight + kPixelsPerBend * UINT8_MAX) / kMagnification + 1;

constexpr int kHorizontalSpeed = 303;
constexpr int kVerticalSpeed = 204;

Ref<PPlanarBitmap> FindPicture(const char* name, int width, int leastHeight) {
    Ref<PPlanarBitmap> picture = FindPlanarBitmap(name);
    const bool fits =
        picture && picture->BytesPerPixel() == 1 && picture->Width() == width && picture->Height() >= leastHeight;
    return fits ? picture : nullptr;
}

}  // namespace

MenuBackground::MenuBackground() = default;
MenuBackground::~MenuBackground() = default;

void MenuBackground::Load() {
    bendDown_ = FindPicture("bk_emb_v", kReliefWidth, kReliefHeight);
    bendRight_ = FindPicture("bk_emb_h", kReliefWidth, kReliefHeight);
    light_ = FindPicture("bk_light", kLightWidth, kLightRowsRead);
    sought_ = true;
}

void MenuBackground::Release() {
    bendDown_ = bendRight_ = light_ = nullptr;
    sought_ = false;
}

bool MenuBackground::Draw(PScreen& screen) {
    if (!sought_) Load();
    const int width = screen.Width();
    const int height = screen.Height();
    if (!bendDown_ || !bendRight_ || !light_ || width > kReliefWidth || height > kReliefHeight) return false;
    std::uint8_t* frame = screen.Lock();
    if (!frame) return false;

    horizontalPhase_ += kHorizontalSpeed;
    verticalPhase_ += kVerticalSpeed;
    const int left = kLightOrigin + static_cast<int>(kDrift * Sin(horizontalPhase_));
    const int top = kLightOrigin + static_cast<int>(kDrift * Cos(verticalPhase_));
    const std::uint8_t* light = light_->Pixels() + top * kLightWidth + left;

    for (int y = 0; y < height; ++y) {
        const std::uint8_t* down = bendDown_->Pixels() + y * kReliefWidth;
        const std::uint8_t* right = bendRight_->Pixels() + y * kReliefWidth;
        std::uint8_t* row = frame + y * screen.Pitch();
        for (int x = 0; x < width; ++x) {
            const int lightRow = (y + kPixelsPerBend * down[x]) / kMagnification;
            const int lightColumn = (x + kPixelsPerBend * right[x]) / kMagnification;
            row[x] = light[lightRow * kLightWidth + lightColumn];
        }
    }
    screen.Unlock();
    return true;
}
