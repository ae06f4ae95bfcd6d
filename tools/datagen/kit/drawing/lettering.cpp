#include "datagen/kit/drawing/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cctype>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "datagen/frame/recipe.h"

namespace datagen {
namespace {

using Contour = std::vector<Point>;

// The type face, held for as long as this object lives. FreeType serves one caller at a time.
class Face {
public:
    FT_Face operator->() const { return Shared().face; }
    operator FT_Face() const { return Shared().face; }

private:
    struct Library {
        Library() {
            if (FT_Init_FreeType(&library) || FT_New_Face(library, SKORV_TYPE_FACE, 0, &face)) {
                Abandon("cannot read the type face " SKORV_TYPE_FACE);
            }
        }
        ~Library() { FT_Done_FreeType(library); }

        FT_Library library = nullptr;
        FT_Face face = nullptr;
        std::mutex mutex;
    };

    static Library& Shared() {
        static Library library;
        return library;
    }

    std::scoped_lock<std::mutex> lock_{Shared().mutex};
};

Point ToPoint(const FT_Vector* v) { return {static_cast<float>(v->x), static_cast<float>(v->y)}; }
std::vector<Contour>& Traced(void* contours) { return *static_cast<std::vector<Contour>*>(contours); }

int TraceMove(const FT_Vector* to, void* contours) {
    Traced(contours).push_back({ToPoint(to)});
    return 0;
}

int TraceLine(const FT_Vector* to, void* contours) {
    Traced(contours).back().push_back(ToPoint(to));
    return 0;
}

int TraceConic(const FT_Vector* control, const FT_Vector* to, void* contours) {
    Contour& contour = Traced(contours).back();
    const Point from = contour.back();
    for (const float t : {1 / 3.0f, 2 / 3.0f, 1.0f}) {
        contour.push_back(from * ((1 - t) * (1 - t)) + ToPoint(control) * (2 * t * (1 - t)) + ToPoint(to) * (t * t));
    }
    return 0;
}

// In the face's own units, y up. A TrueType face has no cubic curves.
std::vector<Contour> TraceCharacter(const Face& face, unsigned char character) {
    const FT_Outline_Funcs tracer{TraceMove, TraceLine, TraceConic, nullptr, 0, 0};
    std::vector<Contour> contours;
    if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE) == 0) {
        FT_Outline_Decompose(&face->glyph->outline, &tracer, &contours);
    }
    return contours;
}

constexpr int kSmallHeight = 5;

// The file holds bands of six lines: the characters, then their five rows, side by side with blanks between.
std::map<char, Canvas> ReadSmallCapitals() {
    std::map<char, Canvas> capitals;
    std::istringstream file{ReadDataFile("fonts/small.txt")};
    for (std::string heading; std::getline(file, heading);) {
        if (heading.empty() || heading.starts_with("//")) continue;
        std::erase(heading, ' ');
        for (int y = 0; y < kSmallHeight; ++y) {
            for (const char character : heading) {
                std::string row;
                file >> row;
                Canvas& picture = capitals.try_emplace(character, row.size(), kSmallHeight).first->second;
                for (int x = 0; x < std::ssize(row); ++x) picture.Plot(x, y, row[x] == '#' ? kWhite : kClear);
            }
        }
    }
    return capitals;
}

}  // namespace

Shape Text(std::string_view text, Point at, const Lettering& lettering) {
    const Face face;
    TraceCharacter(face, 'H');
    const float scale = lettering.height / face->glyph->metrics.height;

    std::optional<Shape> line;
    float pen = 0;
    for (const char character : text) {
        std::vector<Contour> contours = TraceCharacter(face, character);
        for (Contour& contour : contours) {
            for (Point& p : contour) {
                const float up = p.y * scale - lettering.height / 2;
                p = {pen + p.x * scale * lettering.stretch + up * lettering.slant, -up};
            }
        }
        if (!contours.empty()) line = line ? *line | Contours(contours) : Contours(contours);
        pen += face->glyph->advance.x * scale * lettering.stretch + lettering.tracking;
    }
    if (!line) return Circle(at, -1);
    return line->Moved({at.x - Mix(line->low.x, line->high.x, lettering.anchor), at.y});
}

Glyph HintedGlyph(unsigned char character, int emWidth, int emHeight) {
    const Face face;
    FT_Set_Pixel_Sizes(face, emWidth, emHeight);
    if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT) != 0) return {};
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Canvas picture(bitmap.width, bitmap.rows);
    picture.Generate([&](int x, int y) { return Faded(kWhite, bitmap.buffer[y * bitmap.pitch + x] / 255.0f); });
    return {picture, face->glyph->bitmap_top};
}

Canvas SmallText(std::string_view text) {
    constexpr int kBlankWidth = 2, kWidest = 5;
    static const std::map<char, Canvas> capitals = ReadSmallCapitals();
    Canvas line(text.size() * (kWidest + 1), kSmallHeight);
    int pen = 0;
    for (const unsigned char character : text) {
        const auto found = capitals.find(static_cast<char>(std::toupper(character)));
        if (found != capitals.end()) line.Draw(found->second, pen, 0);
        pen += (found != capitals.end() ? found->second.Width() : kBlankWidth) + 1;
    }
    return line.Cropped(0, 0, std::max(pen - 1, 0), kSmallHeight);
}

Canvas Bordered(const Canvas& picture, Rgba border) {
    Canvas shadow{picture.Width(), picture.Height()};
    shadow.Generate([&](int x, int y) { return picture.At(x, y).a >= 0.4f ? border : kClear; });
    Canvas bordered{picture.Width() + 2, picture.Height() + 2};
    for (int i = 0; i < 9; ++i) bordered.Draw(shadow, i % 3, i / 3);
    bordered.Draw(picture, 1, 1);
    return bordered;
}

}  // namespace datagen
