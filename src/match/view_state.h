// What play code knows of the game view, which owns the camera and reads the rest.
#pragma once

#include <optional>

#include "core/maths/vec3.h"

class PCamera;

enum class ViewMode {
    kNothing,
    kGame,
    kMenuBackground,
    kServerBanner,  // draws nothing, so that a dedicated server's banner stays on the screen
    kOverlaysOnly,
};

inline ViewMode GameViewMode = ViewMode::kNothing;

// Null while there is no game view.
inline PCamera* GameCamera = nullptr;

struct ScreenPlace {
    Vec2 fractions;  // of the screen's width and height; beyond 0 to 1 for a point beside the view
    float depth;
};

// Where GameCamera sees a point of the world. Nothing for a point behind it, or without a camera.
std::optional<ScreenPlace> ProjectOnScreen(const Vec3& point);

// Red, green and blue that this frame adds to the whole palette. The view shows it and zeroes it every frame.
inline Vec3 FlashTint{};

inline void AddFlashTint(float red, float green, float blue) { FlashTint += Vec3{red, green, blue}; }
