#pragma once

#include <cstdint>
#include <string_view>

#include "host/display/picture.h"

// The built-in font, which needs no data: printable ASCII at a fixed pitch. Any other character is drawn as a box.
namespace host {

inline constexpr int kGlyphWidth = 6;  // with the gaps to the next character and the next row
inline constexpr int kGlyphHeight = 11;

// (x, y) is the top left of the first character. What lies outside the picture is left out.
void DrawText(Picture& picture, int x, int y, std::string_view text, std::uint8_t colour);

}  // namespace host
