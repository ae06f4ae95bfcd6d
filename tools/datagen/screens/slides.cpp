// The full-screen pictures: the opening, the title and the four endings.
#include "datagen/frame/parallel.h"
#include "datagen/frame/recipe.h"
#include "datagen/kit/noise.h"
#include "datagen/kit/saving/pictures.h"
#include "datagen/screens/house_style.h"
#include "datagen/screens/portraits.h"
#include "datagen/screens/props.h"
#include "datagen/screens/vista.h"

namespace datagen {
namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr float kMiddle = kWidth / 2.0f;

Canvas Backdrop(const Vista& vista) {
    return PaintVista(vista, kFineness * kWidth, kFineness * kHeight).Reduced(kFineness);
}

Canvas Night() {
    Canvas slide{kWidth, kHeight};
    slide.Fill(Radial({kMiddle, 130}, 210, {ramp::kSteel(0.3f), ramp::kSteel(0.08f), kBlack}));
    Dice dice{4};
    for (int star = 0; star < 140; ++star) {
        const Point at{dice.Between(0, kWidth), dice.Between(0, kHeight)};
        slide.Fill(Circle(at, 0.4f), Faded(kWhite, dice.Between(0.1f, 0.8f)));
    }
    return slide;
}

void Title(Canvas& slide, std::string_view text, float y, float height, const Gradient& metal) {
    const Shape words = Headline(text, {kMiddle, y}, {.height = height, .slant = 0.22f});
    slide.Glow(words.Moved({1, 2}), 7, Faded(kBlack, 0.8f), Blend::kOver);
    PaintChromed(slide, words, metal, 2);
}

void Caption(Canvas& slide, std::string_view text, float y) {
    const Shape words = Text(text, {kMiddle, y}, {.height = 9, .tracking = 0.6f});
    slide.Fill(words.Grown(1.3f), Faded(kBlack, 0.85f));
    slide.Fill(words, ramp::kFire(0.86f));
}

Canvas StudioCard() {
    Canvas slide = Night();
    const Point centre{kMiddle, 92};
    const Shape disc = Circle(centre, 46);
    slide.Glow(disc, 34, ramp::kFire(0.3f));
    slide.Fill(disc, Linear({0, 46}, {0, 120}, {ramp::kFire(0.4f), ramp::kFire(0.6f), ramp::kFire(0.9f)}));
    const Shape peaks = Polygon({{96, 138}, {134, 88}, {146, 102}, {166, 68}, {188, 106}, {196, 98}, {224, 138}});
    slide.Fill(peaks.Grown(1.5f), kBlack);
    slide.Fill(peaks, Bevel(peaks, 16, Linear({0, 68}, {0, 138}, {ramp::kSteel(0.7f), ramp::kSteel(0.2f)})));
    Title(slide, "VALTMOOR", 156, 24, ramp::kSteel);
    Caption(slide, "p r e s e n t s", 188);
    return slide;
}

Canvas CreditCard(std::string_view role, std::string_view name) {
    Canvas slide = Night();
    Caption(slide, role, 98);
    Title(slide, name, 126, 18, ramp::kSteel);
    Streak(slide, {30, 146}, {280, 146}, 1.5f, ramp::kFire);
    return slide;
}

// A dark band across the picture, with hot edges, for a title to stand on.
void Ribbon(Canvas& slide, std::string_view text, float y) {
    const Shape band = Rectangle({-4, y - 19}, {kWidth + 4, y + 19});
    slide.Fill(band, Faded(ramp::kSteel(0.05f), 0.85f));
    slide.Fill(band.Outline(2), ramp::kFire(0.52f));
    Title(slide, text, y, 20, ramp::kSteel);
}

Canvas FourLands() {
    Canvas slide{kWidth, kHeight};
    float left = -100;
    for (const Vista* vista : {&kMarshVista, &kSnowVista, &kCanyonVista, &kVolcanoVista}) {
        const Canvas view = PaintVista(*vista, kWidth, kHeight);
        const float shift = std::max(left, 0.0f) + 40 - kMiddle;
        const Shape strip =
            Polygon({{left + 24, -4}, {2 * kWidth, -4}, {2 * kWidth, kHeight + 4}, {left - 24, kHeight + 4}});
        slide.Fill(strip.Grown(3), kBlack);
        slide.Fill(strip, [&](Point p) { return view.Sample(p - Point{shift, 0}); });
        left = std::max(left, 0.0f) + kWidth / 4.0f;
    }
    Ribbon(slide, "FOUR LANDS", 204);
    return slide;
}

Canvas AllPilots() {
    constexpr int kAcross = 5, kTile = kWidth / kAcross, kRow = 51;
    Canvas slide{kWidth, kHeight, kBlack};
    for (int pilot = 0; pilot < kPortraitCount; ++pilot) {
        const Canvas face = Portrait(pilot);
        const int column = pilot % kAcross, row = pilot / kAcross;
        const Point corner(column * kTile, row * kRow);
        slide.Fill(Rectangle(corner + Point{1, 1}, corner + Point{kTile - 1, kRow - 1}), [&](Point p) {
            return face.Sample((p - corner) * 1.14f + Point{3.5f, 13});
        });
    }
    Ribbon(slide, "TWENTY PILOTS", 222);
    return slide;
}

Canvas LineUp() {
    Canvas slide = Backdrop(kCanyonVista);
    Hover(slide, LiveryOf(8), {{114, 134}, 0.31f, 168});
    Hover(slide, LiveryOf(4), {{212, 136}, 0.33f, 194});
    Hover(slide, LiveryOf(3), {{238, 188}, 0.42f, 208});
    Hover(slide, LiveryOf(2), {{82, 186}, 0.42f, 152});
    Ribbon(slide, "ONE CHAMPION", 36);
    return slide;
}

Canvas TitlePicture() {
    Canvas slide = Backdrop(kDuskVista);
    Fireball(slide, {286, 140}, 20);
    Hover(slide, LiveryOf(3), {{236, 160}, 0.34f, 222, 16});
    Streak(slide, {214, 172}, {178, 232}, 3.5f, ramp::kCyan);
    Hover(slide, LiveryOf(2), {{92, 168}, 0.54f, 146, -10});
    PaintLogo(slide, {kMiddle, 56}, 296);
    PaintGlint(slide, {41, 41}, 22);
    return slide;
}

struct Ending {
    Chassis chassis;
    const Vista& vista;
    Pose pose;
    const char* motto;
};

const Ending kEndings[] = {
    {Chassis::kTruck, kVolcanoVista, {{160, 142}, 0.6f, 146, 0, 10}, "Nothing stood in your way for long."},
    {Chassis::kMedium, kMarshVista, {{160, 138}, 0.66f, 218, 6}, "Twenty arenas, and all of them yours."},
    {Chassis::kHandy, kSnowVista, {{160, 134}, 0.72f, 140, -18, 16}, "They never laid a shot on you."},
    {Chassis::kFast, kCanyonVista, {{156, 140}, 0.68f, 232, 12}, "All they ever saw was your exhaust."},
};

Canvas EndPicture(const Ending& ending) {
    Canvas slide = Backdrop(ending.vista);
    slide.Fill(Linear({0, 0}, {0, 120}, {Faded(ramp::kSteel(0.05f), 0.7f), Faded(ramp::kSteel(0.05f), 0)}));
    Firework(slide, {46, 72}, 36, ramp::kFire);
    Firework(slide, {276, 66}, 32, ramp::kCyan);
    Firework(slide, {228, 84}, 18, ramp::kViolet);
    Hover(slide, HouseLivery(ending.chassis), ending.pose);
    Title(slide, "CHAMPION", 30, 28, ramp::kFire);
    slide.Fill(Rectangle({0, 218}, slide.Size()), Faded(kBlack, 0.6f));
    Caption(slide, ending.motto, 228);
    return slide;
}

struct Slide {
    std::vector<const char*> names;
    std::function<Canvas()> paint;
};

void MakeSlides() {
    const Slide slides[] = {
        {{"bumper1", "valtmoor"}, StudioCard},
        {{"bumper2"}, FourLands},
        {{"bumper3"}, AllPilots},
        {{"bumper4"}, LineUp},
        {{"bumper5", "skorvadine"}, TitlePicture},
        {{"end0"}, [] { return EndPicture(kEndings[0]); }},
        {{"end1"}, [] { return EndPicture(kEndings[1]); }},
        {{"end2"}, [] { return EndPicture(kEndings[2]); }},
        {{"end3"}, [] { return EndPicture(kEndings[3]); }},
        {{"producers"}, [] { return CreditCard("produced by", "THE PIT CREW"); }},
        {{"developed"}, [] { return CreditCard("developed by", "THE ENGINE ROOM"); }},
        {{"musicby"}, [] { return CreditCard("music by", "THE OSCILLATORS"); }},
    };
    std::vector<Canvas> pictures(std::size(slides));
    std::vector<Palette> palettes(std::size(slides), Palette::Common());
    ParallelFor(std::ssize(slides), [&](int i) {
        pictures[i] = slides[i].paint();
        palettes[i] = Palette::ForPicture(pictures[i]);
    });
    for (std::size_t i = 0; i < std::size(slides); ++i) {
        for (const char* name : slides[i].names) SaveBitmap(name, pictures[i], Dither::kDiffused, palettes[i]);
    }
}

const Recipe kSlides{"slides", Pack::kPres, MakeSlides};

}  // namespace
}  // namespace datagen
