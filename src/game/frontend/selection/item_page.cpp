#include "game/frontend/selection/item_page.h"

#include <algorithm>
#include <cstdlib>

#include "core/clock.h"
#include "game/frontend/screens/screen_parts.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "match/sound_bank.h"
#include "platform/input/input.h"
#include "platform/input/input_binding.h"

namespace {

constexpr int kJoystick = 0;
constexpr std::uint32_t kChooseButton = 1;
constexpr std::uint32_t kCancelButton = 2;
constexpr float kStickThreshold = 0.5f;
constexpr int kIdleCancelTicks = 30 * kTicksPerSecond;

constexpr Vec3 kTitlePlace{kScreenMiddle, 0.12f, 1};
constexpr int kStride = 4;            // pixels
constexpr float kFullSizeReach = 10;  // a picture this near the middle is not scaled down
constexpr float kSmallestScale = 0.7f;
constexpr float kLockedScale = 0.85f;

}  // namespace

struct ItemPage::Layout {
    Key previousKey;
    Key nextKey;
    JoystickAxis stick;
    float POverlay::*along;
    int (*lengthOf)(const POverlaySprite&);
    float middle;       // pixels along the strip
    Vec3 picturePlace;  // pixels and layer
    Vec3 labelPlace;    // fractions of the screen and layer
    bool stallsAtEnd;   // everything stands still while the player pushes against the last free item
};

const ItemPage::Layout& ItemPage::LayoutFor(Direction direction) {
    static constexpr Layout kAcross{
        .previousKey = Key::kLeft,
        .nextKey = Key::kRight,
        .stick = JoystickAxis::kX,
        .along = &POverlay::x,
        .lengthOf = PictureWidth,
        .middle = 160,
        .picturePlace = {0, 120, 1},
        .labelPlace = {0.5f, 0.88f, 1},
        .stallsAtEnd = false,
    };
    static constexpr Layout kDown{
        .previousKey = Key::kUp,
        .nextKey = Key::kDown,
        .stick = JoystickAxis::kY,
        .along = &POverlay::y,
        .lengthOf = PictureHeight,
        .middle = 120,
        .picturePlace = {80, 0, 2},
        .labelPlace = {0.7f, 0.9f, 1},
        .stallsAtEnd = true,
    };
    return direction == Direction::kAcross ? kAcross : kDown;
}

ItemPage::ItemPage(const String& title, std::vector<PageItem> items, int startIndex, Direction direction)
    : layout_(LayoutFor(direction)),
      items_(std::move(items)),
      title_(MakeText(title, kTitlePlace, Subber)),
      label_(MakeText(items_[startIndex].label, layout_.labelPlace, Adder)),
      selected_(startIndex),
      lastInputTime_(TickCount) {
    int previousHalf = 0;
    for (const PageItem& item : items_) {
        PColorLut* const ghost = item.locked ? Adder : nullptr;
        pictures_.push_back(MakePicture(FindPlanarBitmap(item.pictureName), layout_.picturePlace, ghost));
        const int half = layout_.lengthOf(*pictures_.back()) / 2;
        centres_.push_back(centres_.empty() ? 0 : centres_.back() + previousHalf + half);
        previousHalf = half;
    }
    scrollOffset_ = -centres_[selected_];
    PlacePictures();
}

void ItemPage::Step() {
    if (!Steer() && layout_.stallsAtEnd) return;
    ShowSelection();
    Slide();
    PlacePictures();
    ReadButtons();
}

// False when the player asks for an item where there is no free one.
bool ItemPage::Steer() {
    if (slideWay_ != 0) return true;
    const float stick = PJoystickAxis{kJoystick, layout_.stick}.Value();
    const bool next = IsKeyDown(layout_.nextKey) || stick > kStickThreshold;
    const bool previous = selected_ > 0 && (IsKeyDown(layout_.previousKey) || stick < -kStickThreshold);
    if (!next && !previous) return true;
    return Move(next ? 1 : -1);
}

bool ItemPage::Move(int way) {
    const auto exists = [this](int index) { return index >= 0 && index < std::ssize(items_); };
    int target = selected_ + way;
    while (exists(target) && items_[target].locked) target += way;
    if (!exists(target)) return false;

    slideWay_ = way;
    slideLeft_ = std::abs(centres_[target] - centres_[selected_]);
    selected_ = target;
    lastInputTime_ = TickCount;
    UseFont(TextSize::kLarge);
    label_->SetText(items_[selected_].label);
    PlaySound(SoundId::kMenuMove);
    return true;
}

// The strip moves in whole strides, so the pictures' lengths should be multiples of two strides.
void ItemPage::Slide() {
    if (slideWay_ == 0) return;
    const int distance = StridesPerStep() * kStride;
    scrollOffset_ -= slideWay_ * distance;
    slideLeft_ -= distance;
    if (slideLeft_ <= 0) slideWay_ = 0;
}

void ItemPage::PlacePictures() {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto offset = static_cast<float>(scrollOffset_ + centres_[i]);
        const float nearness = (layout_.middle - std::abs(offset)) / (layout_.middle - kFullSizeReach);
        POverlaySprite& picture = *pictures_[i];
        picture.*layout_.along = layout_.middle + offset;
        picture.scale = items_[i].locked ? kLockedScale : std::clamp(nearness, kSmallestScale, 1.0f);
    }
}

void ItemPage::ReadButtons() {
    const bool choose = IsKeyDown(Key::kReturn) || JoystickButtonState(kJoystick, kChooseButton);
    const bool cancel = IsKeyDown(Key::kEscape) || JoystickButtonState(kJoystick, kCancelButton);
    if (armed_ && choose) {
        PlaySound(SoundId::kMenuSelect);
        Choose();
    } else if ((armed_ && cancel) || TicksSince(lastInputTime_) > kIdleCancelTicks) {
        PlaySound(SoundId::kMenuSelect);
        Cancel();
    } else if (!choose && !cancel) {
        armed_ = true;
    }
}
