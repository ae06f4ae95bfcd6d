// Texts that scroll up a black screen of 640 x 480. scroll_text.h describes their files.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/frontend/screens/screen_task.h"
#include "imaging/overlay/text_sprite.h"

// Runs until its text has left the screen or Escape is pressed. A plain scroller then stays in the process list, and
// the display in its high resolution.
class CreditsScroller : public ScreenTask {
public:
    // The file is the base name, the number of the player's language or else that of English, and ".txt".
    explicit CreditsScroller(std::string_view baseName);
    ~CreditsScroller() override;

protected:
    virtual void End() {}

private:
    void Step() override;

    std::vector<std::unique_ptr<PTextSprite>> texts_;
    float cursor_ = 0;  // where the text ends, as a fraction of the screen's height
    bool finished_ = false;
};

inline constexpr std::string_view kCreditsText = "credit";

// The credits, which lead to the main menu.
class EndCreditsScroller final : public CreditsScroller {
public:
    EndCreditsScroller() : CreditsScroller(kCreditsText) {}

private:
    void End() override;
};

// The key help, which leads back to the game or to the main menu. Whoever starts it stops the game clock and hides the
// status panel; it puts both back.
class InfoScroller final : public CreditsScroller {
public:
    InfoScroller() : CreditsScroller("info") {}
    ~InfoScroller() override;

private:
    void End() override;
};

// The closing text after the last stage, which leads to EndCredits.
class EndSequence final : public CreditsScroller {
public:
    EndSequence();

private:
    void End() override;
};
