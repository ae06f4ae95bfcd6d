// Fire and force fields: meshes that are added to the picture, and the textures that the game plays on them.
#include "datagen/kit/drawing/glare.h"
#include "datagen/kit/noise.h"
#include "datagen/kit/saving/pictures.h"
#include "datagen/kit/saving/resources.h"
#include "datagen/models/parts.h"

namespace datagen {
namespace {

// The colour at a place on a texture, from (-1, -1) to (1, 1), at a moment of its film, from 0 up to 1.
using Painter = Rgba (*)(Point p, float time);

// 1 on the walls of a honeycomb, falling to 0 within its cells.
float Honeycomb(Point p, float cellWidth) {
    const Point period{cellWidth, cellWidth * std::numbers::sqrt3_v<float>};
    const auto fromCentre = [&](Point q) {
        const Point offset{std::abs(std::remainder(q.x, period.x)), std::abs(std::remainder(q.y, period.y))};
        return std::max(offset.x, Dot(offset, Polar(60)));
    };
    return SmoothStep(0.32f, 0.5f, std::min(fromCentre(p), fromCentre(p + period * 0.5f)) / cellWidth);
}

// Three sheets show it at once, so each is dim.
Rgba Flame(Point p, float time) {
    const float along = (p.y + 1) / 2;
    const float flicker = Noise{.seed = 3, .periodY = 4}({p.x * 2.5f, along * 2.5f - time * 4});
    const float width = 0.55f * (1 - 0.75f * along);
    const float heat = Bell(p.x + 0.14f * flicker * along, width) * SmoothStep(1, 0.1f, along * (1 + 0.45f * flicker));
    return ramp::kFire(0.62f * heat * SmoothStep(1, 0.85f, along)) +
           ramp::kBlue(0.45f * Bell(p.x, 0.3f) * Bell(along, 0.3f));
}

// A ring that spreads from the point of the hit and lights the honeycomb as it passes.
float Ripple(Point p, float time) {
    const float radius = Length(p), front = 0.12f + 0.85f * time;
    const float wave = Bell(radius - front, 0.16f), wake = SmoothStep(front + 0.1f, front - 0.2f, radius);
    const float light =
        0.5f * wave + Honeycomb(p, 0.3f) * (0.45f * wave + 0.35f * wake) + Bell(radius, 0.35f) * Bell(time, 0.35f);
    return light * SmoothStep(1, 0.85f, radius) * SmoothStep(1.1f, 0.6f, time);
}

Rgba Shield(Point p, float time) { return ramp::kCyan(0.62f * Ripple(p, time)); }

Rgba SuperShield(Point p, float time) { return ramp::kFire(0.72f * Ripple(p, time)); }

// Hoops climb a cage of sparkling bars.
Rgba Arrival(Point p, float time) {
    const float hoops = Bell(std::remainder(p.y + 2.4f * time, 0.66f), 0.06f);
    const float bars = Saturate(Noise{.seed = 5, .periodX = 24}({(p.x + 1) * 12, p.y * 1.2f + time * 5}) * 1.5f);
    const float light = (0.6f * hoops + 0.45f * bars + 0.25f * Bell(time, 0.3f)) * SmoothStep(1, 0.7f, std::abs(p.y));
    return ramp::kBlue(light * SmoothStep(1.05f, 0.45f, time) * SmoothStep(-0.15f, 0.1f, time));
}

// Bars of light between two posts, with sparks that crawl along them.
Rgba Barrier(Point p, float time) {
    const Noise noise{.seed = 9, .periodY = 5};
    const float row = std::round(p.y / 0.28f);
    const float bar = p.y - row * 0.28f, waver = 0.07f * noise({p.x * 5 + row * 17.3f, time * 5});
    const float bolts = 0.5f * Bell(bar - waver, 0.025f) + 0.2f * Bell(bar, 0.09f);
    const float posts = 0.6f * Bell(std::abs(p.x) - 0.94f, 0.045f);
    const float light = 0.1f + 0.1f * Honeycomb(p, 0.14f) + bolts + posts;
    return ramp::kRed(light * SmoothStep(-1, -0.92f, p.y));
}

void SaveTexture(std::string_view name, int size, Painter painter, float time = 0) {
    Canvas texture{size, size};
    texture.Fill([&](Point p) { return painter(p * (2.0f / size) - Point{1, 1}, time); });
    SaveBitmap(name, texture);
}

void SaveFilm(std::string_view stem, int first, int count, int size, Painter painter) {
    for (int frame = 0; frame < count; ++frame)
        SaveTexture(Numbered(stem, first + frame), size, painter, 1.0f * frame / count);
}

// The last lies over a bonus, and is hollow so as not to hide it.
constexpr Painter kHalos[] = {
    [](Point p, float) { return ramp::kSteel(Glare(p, 0.4f, 8, 0.35f)) - ramp::kSteel(0); },
    [](Point p, float) { return ramp::kGrey(Glare(p, 0.3f, 6, 0.35f)); },
    [](Point p, float) { return ramp::kFire(Glare(p, 0.3f, 4, 0.6f)); },
    [](Point p, float) { return ramp::kCyan(Glare(p, 0.3f, 4, 0.5f)); },
    [](Point p, float) { return ramp::kBlue(0.9f * Glare(p, 0.6f, 12, 0.7f) * SmoothStep(0.1f, 0.55f, Length(p))); },
};

// A cap about +z that shows the whole texture.
Model ShieldCap(float radius) {
    std::vector<Point> profile{{0, radius}};
    for (const float degrees : {68, 46, 24}) profile.push_back(Polar(degrees, radius));
    const auto place = [reach = 2 * profile.back().x](const Vec3& p) {
        return Point{0.5f + p.x / reach, 0.5f - p.y / reach};
    };
    return Lathe(profile, 12, Ends::kOpen).TurnedX(90).Mapped(place).Scaled({1, 0.92f, 1}).TwoSided();
}

Model ArrivalShell(float halfWidth, float halfLength) {
    const Model shell = Lathe({{0.6f, 170}, {0.92f, 85}, {1, 0}, {0.85f, -85}}, 12, Ends::kOpen);
    return shell.Deformed([=](const Vec3& p) { return Vec3{p.x * halfWidth, p.y, p.z * halfLength}; }).TwoSided();
}

Model Door() {
    const auto place = [](const Vec3& p) { return Point{0.5f + p.x / 604, 0.996f - p.y / 504}; };
    return Sheet({{-300, 0, 0}, {-300, 500, 0}, {300, 500, 0}, {300, 0, 0}}).Subdivided(200).Mapped(place).TwoSided();
}

// A fan, since a face with no corner on the screen is dropped. The game turns it half round.
Model Dazzle() {
    const auto place = [](const Vec3& p) { return Point{0.5f + p.x / 8.4f, 0.5f + p.y / 8}; };
    Model fan;
    for (const float turn : {0, 90, 180, 270}) fan += Sheet({{0, 0, 0}, {4, -4, 0}, {4, 4, 0}}).TurnedZ(turn);
    return fan.Scaled({1.05f, 1, 1}).Mapped(place);
}

void MakeFields() {
    SaveFilm("flam", 0, 10, 64, Flame);
    SaveFilm("shield", 0, 10, 64, Shield);
    SaveFilm("ssield", 0, 10, 64, SuperShield);
    SaveFilm("appear", 0, 15, 64, Arrival);
    SaveFilm("doorr", 1, 10, 128, Barrier);
    for (int number = 1; const Painter halo : kHalos) SaveTexture(Numbered("halo", number++, 1), 64, halo);

    SaveGlowingMesh("Cshield", ShieldCap(190), "shield00");
    SaveGlowingMesh("Mshield", ShieldCap(170), "shield00");
    SaveGlowingMesh("Cappear", ArrivalShell(175, 215), "appear00");
    SaveGlowingMesh("Mappear", ArrivalShell(160, 190), "appear00");
    SaveGlowingMesh("Pappear", ArrivalShell(135, 160), "appear00");
    SaveGlowingMesh("Rappear", ArrivalShell(145, 205), "appear00");
    SaveGlowingMesh("porte", Door(), "doorr01");
    SaveGlowingMesh("halo", Dazzle(), "halo1");
}

const Recipe kFields{"fields", Pack::kMesh, MakeFields};

}  // namespace
}  // namespace datagen
