// The files that the scrollers show.
//
//     ; a comment
//     [center]     the lines that follow are centred
//     [job]        the next line ends left of the middle, and those after it start beside it, right of the middle
//     [comment]    the next line is small, and close under the one before
//     $169 2030    '$' and a number is the character with that code
//
// A line with no letter or digit is a blank row. An empty line is nothing at all, so blank rows need line ends of CR
// LF. The file's last line is never shown.
#pragma once

#include <string_view>
#include <vector>

#include "game/frontend/screens/screen_parts.h"

// Places are fractions of the screen. The text starts at its bottom edge.
struct ScrollText {
    struct Line {
        String text;
        float x;
        float y;
        TextAlignment alignment;
        TextSize size;
    };

    std::vector<Line> lines;
    float end = 0;  // where a further line would stand
};

ScrollText LayOutScrollText(std::string_view contents);
