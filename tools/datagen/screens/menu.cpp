// The steel plate behind the menus, and the bar that marks a row.
//
// The game colours each pixel of the plate from a drifting picture of light, at a place that two reliefs displace.
// Flat metal looks into the light's lower right, which is plain steel. From there one relief leads left into shadow
// and the other up, through a gleam, into fire. The drift is nearly as large as their reach, so edges flare and fade.
#include "datagen/frame/recipe.h"
#include "datagen/kit/noise.h"
#include "datagen/kit/saving/pictures.h"
#include "datagen/screens/house_style.h"

namespace datagen {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// The reliefs are painted as the two channels of one picture.
constexpr Rgba Finish(float shadow, float heat) { return {shadow, heat, 0}; }
constexpr Rgba kFlat = Finish(0.06f, 0.06f), kGroove = Finish(1, 0), kHot = Finish(0, 1), kSunken = Finish(1, 1);

// Lights the edges of a raised figure from the upper left; a negative height sinks it.
void Emboss(Canvas& plate, const Shape& figure, float width, float height) {
    plate.Fill(figure.Outline(width), [&](Point p) {
        constexpr Point kToLight{-0.3f, -0.4f};
        const float facing = height * (figure.distance(p + kToLight) - figure.distance(p - kToLight));
        return facing > 0 ? Finish(0, 0.55f * facing) : Finish(-facing, 0);
    });
}

void PaintMargins(Canvas& plate, const Shape& panel) {
    const Shape margin = Rectangle({}, plate.Size()) - panel;
    plate.Fill(margin, [](Point p) { return std::fmod(p.x + p.y, 6.0f) < 2 ? kGroove : Finish(0.55f, 0); });
    plate.Fill(panel.Grown(2).Outline(2), kGroove);
    Emboss(plate, panel.Grown(-1), 2, 1.2f);
    for (const Point corner : {Point{21, 21}, {299, 21}, {21, 219}, {299, 219}}) {
        plate.Fill(Circle(corner + Point{0.7f, 0.7f}, 3.2f), kGroove);
        plate.Fill(Circle(corner, 2.2f), Finish(0, 0.4f));
    }
}

// Only at the top of the screen is the fire always within reach.
void PaintHeader(Canvas& plate) {
    plate.Fill(Polygon({{86, 0}, {228, 0}, {217, 15}, {97, 15}}), kSunken);
    plate.Fill(Headline("SKORVADINE", {159, 7}, {.height = 10, .slant = 0.2f, .tracking = 0.3f}), kHot);
    plate.Fill(Polygon({{14, 2}, {83, 2}, {85, 4}, {12, 4}}).Symmetric(157), kHot);
}

Canvas PaintPlate() {
    Canvas plate{kWidth, kHeight, kFlat};
    const Badge badge{{160, 130}, 84};
    plate.Fill(badge.ring, Finish(0.06f, 0.14f));
    plate.Fill(badge.delta, Finish(0.1f, 0.2f));
    Emboss(plate, badge.ring, 1.6f, 0.55f);
    Emboss(plate, badge.delta, 1.6f, 0.55f);
    PaintMargins(plate, Chamfered({8, 8}, {312, 232}, 14));

    const Noise brushing{7};
    plate.Generate([&](int x, int y) {
        const float grain = 0.05f * brushing({x / 30.0f, y * 0.9f}), speck = 0.05f * (Speckle(x, y) - 0.5f);
        return plate.At(x, y) + Finish(grain + speck, speck - grain);
    });
    PaintHeader(plate);
    return plate;
}

void SaveRelief(std::string_view name, const Canvas& plate, float Rgba::*channel) {
    IndexedPicture relief{kWidth, kHeight};
    relief.Generate(
        [&](int x, int y) { return static_cast<std::uint8_t>(255 * Saturate(1 - plate.At(x, y).*channel)); });
    SaveRawBitmap(name, relief);
}

// Flat metal stays in the middle tones: titles are taken from it, items added, and the bar inverts it.
Rgba LightAt(Point p) {
    const float lamp = SmoothStep(95, 0, Length(p - Point{292, 282}));
    const float shadow = SmoothStep(215, 150, p.x), gleam = SmoothStep(215, 185, p.y);
    const Rgba steel = ramp::kSteel(0.47f + 0.1f * lamp - 0.34f * shadow + 0.25f * gleam * (1 - shadow));
    const Rgba fire = ramp::kFire(0.58f + 0.12f * std::sin((p.x + p.y) / 9));
    if (p.y > 184) return steel;
    return p.x < 230 ? ramp::kSteel(0.1f) : fire;
}

// Only its hues show, so steel at its ends lets it run out into the plate.
Canvas SelectionBar() {
    Canvas bar{264, 18, ramp::kSteel(0.27f)};
    const Shape body = Polygon({{31, 0}, {233, 0}, {242, 9}, {233, 18}, {31, 18}, {22, 9}});
    bar.Fill(body, ramp::kFire(0.37f));
    for (const float x : {0.0f, 11.0f}) {
        const Shape chevron = Polygon({{9, 0}, {15, 0}, {6, 9}, {15, 18}, {9, 18}, {0, 9}});
        bar.Fill(chevron.Moved({x, 0}).Symmetric(132), ramp::kFire(0.37f));
    }
    return bar;
}

void MakeMenu() {
    const Canvas plate = PaintPlate();
    SaveRelief("bk_emb_h", plate, &Rgba::r);
    SaveRelief("bk_emb_v", plate, &Rgba::g);

    Canvas light{512, 368};
    light.Fill(LightAt);
    SaveBitmap("bk_light", light);
    SaveBitmap("select", SelectionBar());
}

const Recipe kMenu{"menu", Pack::kPres, MakeMenu};

}  // namespace
}  // namespace datagen
