// The pictures of the status panel and the sights. Shield is cyan, fuel green and ammunition orange, as on the bases.
//
// The opponent's gauges and the lamps go through a table that keeps their hue and takes the opposite of the brightness
// behind them. Shading is lost there, so they are flat, saturated figures that speak by their outline.
#include "datagen/kit/saving/pictures.h"
#include "datagen/kit/saving/resources.h"
#include "datagen/screens/house_style.h"

namespace datagen {
namespace {

const Rgba kWell = ramp::kSteel(0.07f);
const Rgba kUnlit = ramp::kSteel(0.27f);
constexpr Rgba kPureRed{1, 0, 0};

// A ring of segments that fills clockwise.
struct Dial {
    float inner, outer;
    float from, sweep;  // degrees
    int segments;

    Shape Segment(Point centre, int index) const {
        const float step = sweep / segments, start = from + index * step;
        const Shape slice = Arc(centre, 0, 2 * outer, start, start + step).Grown(-0.55f);
        return Arc(centre, inner, outer, 0, 360) & slice;
    }
};

constexpr int kGaugeSize = 60;
constexpr Dial kShieldDial{9, 17.5f, 90, 360, 11};
constexpr Dial kFuelDial{21, 26, 112, 316, 18};

void PaintDial(Canvas& gauge, const Dial& dial, int level, const Gradient& colours) {
    const bool low = 4 * level <= dial.segments;
    const Gradient& lit = low ? ramp::kRed : colours;
    const auto glow = [&](Point p) {
        return lit(Mix(0.4f, 0.78f, (Length(p - gauge.Centre()) - dial.inner) / (dial.outer - dial.inner)));
    };
    for (int i = 0; i < dial.segments; ++i) {
        gauge.Fill(dial.Segment(gauge.Centre(), i), i < level ? Paint{glow} : Paint{kUnlit});
    }
}

void PaintBezel(Canvas& gauge, float inner, float outer) {
    const Shape rim = Arc(gauge.Centre(), inner, outer, 0, 360);
    const Gradient sheen{ramp::kSteel(0.95f), ramp::kSteel(0.55f), ramp::kSteel(0.35f), ramp::kSteel(0.7f)};
    gauge.Fill(rim, Linear(rim.low, rim.high, sheen));
}

Shape Plus(Point centre) {
    const Shape bar = Rectangle(centre - Point{4, 1}, centre + Point{4, 1});
    return bar | bar.Turned(90, centre);
}

Canvas ShieldGauge(int level) {
    Canvas gauge{kGaugeSize, kGaugeSize};
    const Point c = gauge.Centre();
    gauge.Fill(Circle(c, 20), kWell);
    PaintDial(gauge, kShieldDial, level, ramp::kCyan);
    PaintBezel(gauge, 18.5f, 20);
    PaintBezel(gauge, 6.8f, 8);
    gauge.Fill(Plus(c), ramp::kCyan(0.85f));
    return gauge;
}

Canvas FuelGauge(int level) {
    Canvas gauge{kGaugeSize, kGaugeSize};
    const Point c = gauge.Centre();
    gauge.Fill(Circle(c, 29.8f), kWell);
    PaintDial(gauge, kFuelDial, level, ramp::kGreen);
    PaintBezel(gauge, 27, 28.8f);
    const Point drop = c + Point{0, 24.4f};
    gauge.Fill(Circle(drop, 2.3f) | Polygon({drop + Point{-2, -1}, drop + Point{0, -4.6f}, drop + Point{2, -1}}),
               ramp::kGreen(0.8f));
    gauge.Fill(Circle(c, 20), kBlack, Blend::kErase);
    return gauge;
}

// What is spent leaves only a thin track.
Canvas OpponentGauge(const Dial& dial, int level, Rgba colour) {
    Canvas gauge{40, 40};
    const Shape track = Arc(gauge.Centre(), dial.outer - 1.1f, dial.outer, 0, 360);
    for (int i = 0; i < dial.segments; ++i) {
        const Shape segment = dial.Segment(gauge.Centre(), i);
        gauge.Fill(i < level ? segment : segment & track, colour);
    }
    return gauge;
}

void SaveGauges() {
    constexpr Dial kOpponentShield{7, 13.5f, 90, 360, 9}, kOpponentFuel{15, 18.5f, 90, 360, 10};
    const auto saveSeries = [](std::string_view stem, const Dial& dial, auto paint) {
        for (int level = 0; level <= dial.segments; ++level) SaveSprite(Numbered(stem, level), paint(level));
    };
    saveSeries("myshield_", kShieldDial, ShieldGauge);
    saveSeries("myfuel_", kFuelDial, FuelGauge);
    saveSeries("hisshield_", kOpponentShield, [&](int level) {
        Canvas gauge = OpponentGauge(kOpponentShield, level, kPureRed);
        gauge.Fill(Plus(gauge.Centre()), kPureRed);
        return gauge;
    });
    saveSeries("hisfuel_", kOpponentFuel,
               [&](int level) { return OpponentGauge(kOpponentFuel, level, ramp::kGreen(0.5f)); });
}

Shape Star(Point centre, float radius) {
    constexpr int kCorners = 10;
    std::vector<Point> corners;
    corners.reserve(kCorners);
    for (int i = 0; i < kCorners; ++i)
        corners.push_back(centre + Polar(36.0f * i - 90, i % 2 == 0 ? radius : 0.48f * radius));
    return Polygon(corners);
}

void SaveRoundLamps() {
    Canvas off{15, 15}, won{15, 15};
    off.Fill(Circle(off.Centre(), 4.6f).Outline(1.5f), ramp::kBlue(0.5f));
    won.Fill(Star(won.Centre() + Point{0, 0.6f}, 8.2f), kPureRed);
    for (const char* side : {"l_round_", "r_round_"}) {
        SaveSprite(Numbered(side, 0, 1), off);
        SaveSprite(Numbered(side, 1, 1), won);
    }
}

// The tab reaches under the stage number, which the game writes to the right of the word.
Canvas StageTab() {
    Canvas tab{84, 12};
    tab.Fill(Polygon({{11, 1}, {81, 1}, {76, 11}, {16, 11}}), kBlack);
    tab.Fill(Headline("STAGE", {41, 5.5f}, {.height = 7, .stretch = 0.95f, .tracking = 0.6f}), kWhite);
    return tab;
}

// The game blends it half and half over the cells, so it has windows for them. It is laid out in the screen's pixels.
Canvas WeaponFrame() {
    constexpr Point kCorner{2, 200};
    const Shape plate =
        Chamfered({5, 205}, {104, 237}, 3) | Chamfered({90, 212}, {131, 237}, 3) | Rectangle({9, 221}, {125, 237});
    const Shape windows =
        Rectangle({9, 209}, {99, 217}) | Rectangle({9, 225}, {109, 233}) | Rectangle({111, 215}, {127, 233});
    Canvas frame{132, 38};
    const auto fill = [&](const Shape& shape, Rgba colour) { frame.Fill(shape.Moved(Point{0, 1} - kCorner), colour); };
    fill(plate - windows, ramp::kSteel(0.95f));
    fill(plate.Grown(-1) - windows, kBlack);
    for (float x = 9; x < 104; x += 6) fill(Polygon({{x + 2, 220}, {x + 5, 220}, {x + 3, 222}, {x, 222}}), kWhite);
    return frame;
}

constexpr int kCellSteps = 8;

// Four cartridges, each worth two steps.
Canvas PrimaryCell(int steps) {
    Canvas cell{12, 8};
    const int cartridges = (steps + 1) / 2;
    cell.Fill(Rectangle({}, Point(cartridges * 3, 8)), ramp::kFire(0.12f));
    for (int step = 0; step < steps; ++step) {
        const int x = step / 2 * 3 + step % 2;
        for (int y = 0; y < cell.Height(); ++y) {
            cell.At(x, y) = ramp::kFire((y < 2 ? 0.9f : 0.78f - 0.04f * y) - 0.14f * (step % 2));
        }
    }
    return cell;
}

// Eight slanted blocks. The pilots' ratings use them too.
Canvas SecondaryCell(int steps) {
    constexpr int kPitch = 5;
    Canvas cell{kCellSteps * kPitch, 8};
    for (int step = 0; step < steps; ++step) {
        Canvas block{3, 6};
        block.Generate([](int x, int y) { return ramp::kFire((y == 0 ? 0.8f : 0.62f - 0.04f * y) - 0.04f * x); });
        cell.Draw(Bordered(block, ramp::kFire(0.12f)), step * kPitch, 0);
    }
    return cell;
}

Canvas LevelChevrons(int level, const Gradient& colours) {
    Canvas badge{16, 18, kWell};
    for (int i = 0; i < 3; ++i) {
        const Shape chevron =
            Polygon({{1, 4}, {8, 0}, {15, 4}, {15, 7.2f}, {8, 3.2f}, {1, 7.2f}}).Moved({0, 10.4f - 5 * i});
        badge.Fill(chevron, i < level ? Bevel(chevron, 1.5f, colours(0.55f + 0.08f * i)) : Paint{kUnlit});
    }
    return badge;
}

void SaveWeaponPictures() {
    SaveSprite("weapborder", WeaponFrame());
    for (int i = 0; i < kCellSteps; ++i) {
        SaveSprite(Numbered("pri_", i), PrimaryCell(i + 1));
        SaveSprite(Numbered("sec_", i), SecondaryCell(i + 1));
    }
    for (int i = 0; i < 3; ++i) {
        SaveSprite(Numbered("sec_r_lev_", i), LevelChevrons(i + 1, ramp::kFire));
        SaveSprite(Numbered("sec_b_lev_", i), LevelChevrons(i + 1, ramp::kCyan));
    }
}

// It stands in the world and shrinks with distance, so its lines are thick.
Canvas Crosshair() {
    Canvas sight{44, 44};
    const Point c = sight.Centre();
    for (int quarter = 0; quarter < 4; ++quarter) {
        sight.Fill(Arc(c, 15, 18.5f, 90.0f * quarter + 24, 90.0f * quarter + 66), ramp::kFire(0.5f));
        sight.Fill(Rectangle(c + Point{8, -2}, c + Point{22, 2}).Turned(90.0f * quarter, c), ramp::kFire(0.66f));
    }
    return sight;
}

// An arrow is centred on the edge of the screen, so only its inner half is ever seen.
void SaveMotionMarkers() {
    const auto save = [](std::string_view name, const Shape& figure) {
        Canvas marker{32, 20};
        marker.Glow(figure.Moved(marker.Centre()), 2, ramp::kRed(0.5f));
        marker.Fill(figure.Moved(marker.Centre()), ramp::kFire(0.55f));
        SaveSprite(name, marker, Holes::kWhereBlack);
    };
    const Shape arrow = Polygon({{1, 0}, {13, -8}, {10, 0}, {13, 8}});
    save("motion", Polygon(RegularCorners(4, 7)).Outline(1.2f));
    save("motionl", arrow);
    save("motionr", arrow.Turned(180, {}));
}

void MakePanel() {
    SaveGauges();
    SaveRoundLamps();
    SaveSprite("stage", StageTab());
    SaveWeaponPictures();
    SaveSprite("target", Crosshair());
    SaveMotionMarkers();
}

const Recipe kPanel{"panel", Pack::kPres, MakePanel};

}  // namespace
}  // namespace datagen
