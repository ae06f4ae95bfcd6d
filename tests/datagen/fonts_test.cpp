#include <gtest/gtest.h>

#include <algorithm>

#include "core/files/search_path.h"
#include "host/system/system.h"
#include "imaging/bitmap/run_codes.h"
#include "imaging/overlay/font.h"
#include "support/console_capture.h"

namespace {

// Whether each column of a coded picture shows anything, read from its runs.
std::vector<bool> ShownColumns(const PRlcBitmap& picture) {
    std::vector<bool> shown(picture.Width());
    const ByteSpan block = picture.PixelBlock();
    for (int row = 0; row < picture.Height(); ++row) {
        std::size_t at = RowOffset(block, row);
        for (int x = 0; x < picture.Width() && at < block.size();) {
            const RunCode run = RunCode::Decode(block[at++]);
            if (run.kind == RunKind::kEndOfRow) break;
            if (run.kind != RunKind::kSkip)
                std::fill_n(shown.begin() + x, std::min(run.length, picture.Width() - x), true);
            x += run.length;
            at += run.DataBytes();
        }
    }
    return shown;
}

// The menu font's letters share a column of border with their neighbours, and most end in a clear column. One that
// also began with a clear column would stand apart from the letter before it, with the ground showing between them.
TEST(GeneratedFonts, TheMenuFontsLettersJoinWithoutAGap) {
    AddSearchPath(String{host::ProgramDirectory() + "/Fonts.pak"});
    const ConsoleCapture console;
    const Ref<PFont> font = FindFont("sf");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->xSpacing, -1);
    std::string endClear, beginClear;
    for (int code = 0; code < font->characters.Count(); ++code) {
        const PRlcBitmap* picture = font->characters[code].bitmap.Get();
        if (!picture) continue;
        const std::vector<bool> shown = ShownColumns(*picture);
        if (!shown.back()) endClear += static_cast<char>(code);
        if (!shown.front()) beginClear += static_cast<char>(code);
    }
    EXPECT_NE(endClear.find('s'), std::string::npos);
    EXPECT_EQ(beginClear, "");
    EXPECT_EQ(console.Err(), "");
}

}  // namespace
