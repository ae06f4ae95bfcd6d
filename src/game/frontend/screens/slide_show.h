// Full-screen pictures, each in a palette of its own, that fade in and out.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/clock.h"
#include "game/frontend/screens/screen_task.h"
#include "imaging/bitmap/planar_bitmap.h"

inline constexpr int kSlideTicks = 4 * kTicksPerSecond;
inline constexpr int kShortSlideTicks = kTicksPerSecond * 28 / 10;

struct Slide {
    String name;
    int duration;        // ticks
    bool stays = false;  // it is not faded out
    Ref<PPlanarBitmap> picture{};
};

// The fades block, for about half a second each. A plain slide show stays in the process list when it is over.
class SlideShow : public ScreenTask {
public:
    explicit SlideShow(std::vector<Slide> slides) : slides_(std::move(slides)) {}
    ~SlideShow() override;

    // Loads the pictures and fades the first one in. Slides without a picture are left out, and in windowed play all
    // of them: the show may have ended, and be deleted, when this returns.
    void Start();

protected:
    void Step() override;
    virtual void End() {}

    bool IsOver() const { return current_ >= slides_.size(); }
    void Advance();
    void Present() const;
    void FadeOut() const;

private:
    void LoadPictures();
    void ShowSlide() const;
    void SetBrightness(int level) const;

    std::vector<Slide> slides_;
    std::size_t current_ = 0;
    std::optional<std::int32_t> slideStart_;
};

// The opening pictures. Escape skips them; the main menu follows.
class Bumpers final : public SlideShow {
public:
    Bumpers();

private:
    void Step() override;
    void End() override;

    std::optional<std::int32_t> start_;
    bool musicStarted_ = false;
};

// The picture of the winner's vehicle, which leads to the credits.
class EndCredits final : private SlideShow {
public:
    // Blocks for about eleven seconds.
    static void Play();

private:
    explicit EndCredits(String picture) : SlideShow({{std::move(picture), 0}}) {}

    void Show();
};
