#pragma once

#include <cstdint>
#include <span>

class PLandscapeRenderer;

// Shifts of the sky picture in pixels, to the left and upwards.
inline int SkyX = 0;
inline int SkyY = 20;

// Covers `area`, the first bytes of the renderer's locked screen, with its landscape's sky. The picture turns with the
// camera and ends a little below the horizon; above its top it goes on mirrored, and below it lies the sky colour.
void DrawSky(const PLandscapeRenderer& renderer, std::span<std::uint8_t> area);

// The same for a range of screen columns, both ends included.
void DrawSky(const PLandscapeRenderer& renderer, std::span<std::uint8_t> area, int firstColumn, int lastColumn);
