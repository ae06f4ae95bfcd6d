#include "datagen/screens/house_style.h"

#include <map>
#include <string>

#include "datagen/frame/recipe.h"
#include "datagen/kit/colour/palette.h"

namespace datagen {
namespace {

using Outlines = std::vector<std::vector<Point>>;

constexpr float kCapitalHeight = 10, kLetterGap = 1.2f, kBlankWidth = 4;

// Outlines run clockwise and holes the other way, in a box ten units high.
// clang-format off
const std::map<char, Outlines> kCapitals{
    {'A', {{{3, 0}, {8, 0}, {10, 2}, {10, 10}, {7, 10}, {7, 7.6f}, {3, 7.6f}, {3, 10}, {0, 10}, {0, 3}},
           {{4, 2.4f}, {3, 3.4f}, {3, 5.2f}, {7, 5.2f}, {7, 2.4f}}}},
    {'C', {{{2, 0}, {9.5f, 0}, {9.5f, 2.4f}, {3, 2.4f}, {3, 7.6f}, {9.5f, 7.6f}, {9.5f, 10}, {2, 10}, {0, 8}, {0, 2}}}},
    {'D', {{{0, 0}, {7.4f, 0}, {10, 2.6f}, {10, 7.4f}, {7.4f, 10}, {0, 10}},
           {{3, 2.4f}, {3, 7.6f}, {6.2f, 7.6f}, {7, 6.8f}, {7, 3.2f}, {6.2f, 2.4f}}}},
    {'E', {{{0, 0}, {9.5f, 0}, {9.5f, 2.4f}, {3, 2.4f}, {3, 3.8f}, {8, 3.8f}, {8, 6.2f}, {3, 6.2f}, {3, 7.6f},
            {9.5f, 7.6f}, {9.5f, 10}, {0, 10}}}},
    {'F', {{{0, 0}, {9.5f, 0}, {9.5f, 2.4f}, {3, 2.4f}, {3, 4.2f}, {8, 4.2f}, {8, 6.6f}, {3, 6.6f}, {3, 10}, {0, 10}}}},
    {'G', {{{2, 0}, {10, 0}, {10, 2.4f}, {3, 2.4f}, {3, 7.6f}, {7, 7.6f}, {7, 6.2f}, {5, 6.2f}, {5, 4}, {10, 4},
            {10, 10}, {2, 10}, {0, 8}, {0, 2}}}},
    {'H', {{{0, 0}, {3, 0}, {3, 3.8f}, {7, 3.8f}, {7, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 6.2f}, {3, 6.2f}, {3, 10},
            {0, 10}}}},
    {'I', {{{0, 0}, {3, 0}, {3, 10}, {0, 10}}}},
    {'K', {{{0, 0}, {3, 0}, {3, 3.8f}, {4, 3.8f}, {6.8f, 0}, {10.4f, 0}, {6.7f, 5}, {10.4f, 10}, {6.8f, 10}, {4, 6.2f},
            {3, 6.2f}, {3, 10}, {0, 10}}}},
    {'L', {{{0, 0}, {3, 0}, {3, 7.6f}, {9, 7.6f}, {9, 10}, {0, 10}}}},
    {'M', {{{0, 0}, {3.2f, 0}, {6, 4}, {8.8f, 0}, {12, 0}, {12, 10}, {9, 10}, {9, 4.4f}, {6, 8.4f}, {3, 4.4f}, {3, 10},
            {0, 10}}}},
    {'N', {{{0, 0}, {3, 0}, {7, 5.4f}, {7, 0}, {10, 0}, {10, 10}, {7, 10}, {3, 4.6f}, {3, 10}, {0, 10}}}},
    {'O', {{{2, 0}, {8, 0}, {10, 2}, {10, 8}, {8, 10}, {2, 10}, {0, 8}, {0, 2}},
           {{3, 2.4f}, {3, 7.6f}, {7, 7.6f}, {7, 2.4f}}}},
    {'P', {{{0, 0}, {8, 0}, {10, 2}, {10, 5}, {8, 7}, {3, 7}, {3, 10}, {0, 10}},
           {{3, 2.4f}, {3, 4.6f}, {7, 4.6f}, {7, 2.4f}}}},
    {'R', {{{0, 0}, {8, 0}, {10, 2}, {10, 4.8f}, {8.2f, 6.5f}, {10.4f, 10}, {6.9f, 10}, {5, 6.8f}, {3, 6.8f}, {3, 10},
            {0, 10}},
           {{3, 2.4f}, {3, 4.5f}, {7, 4.5f}, {7, 2.4f}}}},
    {'S', {{{2, 0}, {10, 0}, {10, 2.4f}, {3, 2.4f}, {3, 3.8f}, {8.4f, 3.8f}, {10, 5.4f}, {10, 8}, {8, 10}, {0, 10},
            {0, 7.6f}, {7, 7.6f}, {7, 6.2f}, {1.6f, 6.2f}, {0, 4.6f}, {0, 2}}}},
    {'T', {{{0, 0}, {10, 0}, {10, 2.4f}, {6.5f, 2.4f}, {6.5f, 10}, {3.5f, 10}, {3.5f, 2.4f}, {0, 2.4f}}}},
    {'U', {{{0, 0}, {3, 0}, {3, 7.6f}, {7, 7.6f}, {7, 0}, {10, 0}, {10, 8}, {8, 10}, {2, 10}, {0, 8}}}},
    {'V', {{{0, 0}, {3.2f, 0}, {5.3f, 6.6f}, {7.4f, 0}, {10.6f, 0}, {7.2f, 10}, {3.4f, 10}}}},
    {'W', {{{0, 0}, {3, 0}, {3, 5.6f}, {6, 1.6f}, {9, 5.6f}, {9, 0}, {12, 0}, {12, 10}, {8.8f, 10}, {6, 6}, {3.2f, 10},
            {0, 10}}}},
    {'Y', {{{0, 0}, {3.3f, 0}, {5.2f, 3.8f}, {7.1f, 0}, {10.4f, 0}, {6.7f, 6.4f}, {6.7f, 10}, {3.7f, 10},
            {3.7f, 6.4f}}}},
    {'1', {{{2, 0}, {5.6f, 0}, {5.6f, 10}, {2.2f, 10}, {2.2f, 3}, {0, 3}, {0, 2}}}},
    {'2', {{{0, 0}, {8, 0}, {10, 2}, {10, 4.6f}, {8.4f, 6.2f}, {3, 6.2f}, {3, 7.6f}, {10, 7.6f}, {10, 10}, {0, 10},
            {0, 5.4f}, {1.6f, 3.8f}, {7, 3.8f}, {7, 2.4f}, {0, 2.4f}}}},
    {'3', {{{0, 0}, {8, 0}, {10, 2}, {10, 4}, {9, 5}, {10, 6}, {10, 8}, {8, 10}, {0, 10}, {0, 7.6f}, {7, 7.6f},
            {7, 6.2f}, {2, 6.2f}, {2, 3.8f}, {7, 3.8f}, {7, 2.4f}, {0, 2.4f}}}},
    {'!', {{{0, 0}, {3.4f, 0}, {2.9f, 6.4f}, {0.5f, 6.4f}}, {{0.3f, 7.6f}, {3.1f, 7.6f}, {3.1f, 10}, {0.3f, 10}}}},
};
// clang-format on

}  // namespace

Shape Headline(std::string_view text, Point at, const Lettering& lettering) {
    const float scale = lettering.height / kCapitalHeight, across = scale * lettering.stretch;
    Shape line;
    float pen = 0;
    for (const char character : text) {
        if (character == ' ') {
            pen += kBlankWidth * across;
            continue;
        }
        if (!kCapitals.contains(character)) Abandon(std::string{"the headline capitals lack "} + character);
        Outlines outlines = kCapitals.at(character);
        const float width = std::ranges::max(outlines.front(), {}, &Point::x).x;
        for (std::vector<Point>& outline : outlines) {
            for (Point& p : outline) {
                const float down = (p.y - kCapitalHeight / 2) * scale;
                p = {pen + p.x * across - down * lettering.slant, down};
            }
        }
        line = line.distance ? line | Contours(outlines) : Contours(outlines);
        pen += (width + kLetterGap) * across + lettering.tracking;
    }
    return line.Moved({at.x - Mix(line.low.x, line.high.x, lettering.anchor), at.y});
}

Shape Chamfered(Point low, Point high, float cut) {
    return Polygon({{low.x + cut, low.y},
                    {high.x - cut, low.y},
                    {high.x, low.y + cut},
                    {high.x, high.y - cut},
                    {high.x - cut, high.y},
                    {low.x + cut, high.y},
                    {low.x, high.y - cut},
                    {low.x, low.y + cut}});
}

Badge::Badge(Point centre, float radius) {
    const Shape blades = Polygon({{0, -5}, {4, -9}, {5, -5.5f}, {13, -8}, {0, 11}, {-13, -8}, {-5, -5.5f}, {-4, -9}});
    delta = blades.Scaled(radius / 10).Moved(centre);
    ring = Arc(centre, 0.78f * radius, radius, 0, 360) - delta.Grown(0.06f * radius);
}

Paint Chrome(const Gradient& ramp, float top, float bottom) {
    return [=](Point p) {
        const float down = (p.y - top) / (bottom - top);
        return ramp(down < 0.52f ? 0.68f + 0.62f * down : 0.38f + 1.05f * (down - 0.52f));
    };
}

void PaintChromed(Canvas& canvas, const Shape& figure, const Gradient& ramp, float edge) {
    const float bevel = std::max((figure.high.y - figure.low.y) / 16, 1.0f);
    canvas.Fill(figure.Grown(edge), ramp::kSteel(0.03f));
    canvas.Fill(figure, Bevel(figure, bevel, Chrome(ramp, figure.low.y, figure.high.y), 1.3f));
}

void PaintLogo(Canvas& canvas, Point centre, float width) {
    const float unit = width / 200;
    const Badge badge{centre, 34 * unit};
    PaintChromed(canvas, badge.ring, ramp::kSteel, 1.5f * unit);
    const Gradient heat{ramp::kFire(0.8f), ramp::kFire(0.5f), ramp::kFire(0.4f), ramp::kFire(0.7f)};
    canvas.Fill(badge.delta.Grown(1.5f * unit), kBlack);
    canvas.Fill(badge.delta,
                Bevel(badge.delta, 4 * unit, Linear({0, badge.delta.low.y}, {0, badge.delta.high.y}, heat)));

    const Shape name = Headline("SKORVADINE", centre, {.height = 22 * unit, .stretch = 0.8f, .slant = 0.22f});
    canvas.Fill(name.Grown(3.2f * unit), Linear({0, name.low.y}, {0, name.high.y}, {heat(0), heat(0.6f)}));
    PaintChromed(canvas, name, ramp::kSteel, 2 * unit);
}

void PaintGlint(Canvas& canvas, Point centre, float reach) {
    const auto sparkle = [=](Point p) {
        const Point off = p - centre;
        const float fade = Saturate(1 - Length(off) / reach);
        return Faded(kWhite, fade * fade * Saturate(2.5f / (1 + 8 * std::abs(off.x * off.y) / reach)));
    };
    canvas.Fill(Circle(centre, reach), sparkle, Blend::kAdd);
}

}  // namespace datagen
