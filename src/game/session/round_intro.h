#pragma once

#include <memory>
#include <optional>

#include "core/maths/vec3.h"

class OShip;
class POverlaySprite;

// The game's clocks lose this much in a frame of 40 ms, so they run at five sixths of real time.
inline constexpr float kClockMillisecondsPerFrame = 33.333332f;

// The opening of a round: the camera flies towards the player's ship while the count-down runs. It is what
// Phase::kIntro stands for.
class RoundIntro {
public:
    RoundIntro();
    ~RoundIntro();

    void Start();
    void Skip();  // the intro still begins, and ends in its first step

    // Counts the last frame off. Ends the phase when the time is up.
    void Advance();

    // Places the camera and the count-down for this frame.
    void Show();

    // Until then the picture of the loading screen stays.
    bool HasCountDownBegun() const;

private:
    struct FlightPath {
        Vec3 start;
        Vec3 target;
    };

    void End();
    void Fly(OShip& ship);
    void CountDown();

    float phaseTime_ = 0;  // milliseconds left
    std::optional<FlightPath> path_;
    std::unique_ptr<POverlaySprite> countdownSprite_;
};

// The count-down's pictures.
void LoadGameData();
void UnloadGameData();
