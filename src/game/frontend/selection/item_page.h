#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/frontend/screens/screen_task.h"
#include "imaging/overlay/text_sprite.h"

struct PageItem {
    String pictureName;
    String label;
    bool locked = false;  // it is shown as a ghost, and passed over
};

// Lets the player pick one of a strip of pictures, which slides so that the selected one stands in the middle. A page
// that is left alone for thirty seconds cancels itself.
class ItemPage : public ScreenTask {
protected:
    enum class Direction { kAcross, kDown };

    ItemPage(const String& title, std::vector<PageItem> items, int startIndex,
             Direction direction = Direction::kAcross);

    int Selected() const { return selected_; }

    // Called in every step, after any change of the selection.
    virtual void ShowSelection() {}

    // Both must delete the page.
    virtual void Choose() = 0;
    virtual void Cancel() = 0;

private:
    struct Layout;
    static const Layout& LayoutFor(Direction direction);

    void Step() override;
    bool Steer();
    bool Move(int way);
    void Slide();
    void PlacePictures();
    void ReadButtons();

    const Layout& layout_;
    std::vector<PageItem> items_;
    std::vector<std::unique_ptr<POverlaySprite>> pictures_;
    std::vector<int> centres_;  // in pixels along the strip, from the first picture's
    std::unique_ptr<PTextSprite> title_;
    std::unique_ptr<PTextSprite> label_;

    int selected_;
    int scrollOffset_ = 0;  // of the first picture from the middle of the screen
    int slideWay_ = 0;      // 1 towards later items and -1 towards earlier ones
    int slideLeft_ = 0;     // pixels
    bool armed_ = false;    // the press that opened the page has ended
    std::int32_t lastInputTime_;
};
