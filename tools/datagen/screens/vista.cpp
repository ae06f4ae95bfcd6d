#include "datagen/screens/vista.h"

#include "datagen/kit/noise.h"

namespace datagen {
namespace {

// The map is measured in its own cells. The eye stands in the middle of its first row and looks along y.
constexpr int kMapSize = 400;
constexpr float kEyeHeight = 7, kNearest = 10, kHorizon = 0.56f, kFocalLength = 0.8f;

class Painter {
public:
    Painter(const Vista& vista, Canvas& canvas) : vista_(vista), canvas_(canvas), noise_{vista.seed} {
        heights_.Generate([&](int x, int y) { return HeightAt(Point(x, y)); });
        CastSunlight();
    }

    // Goes up the column from the nearest ground to the farthest, and then on into the sky.
    void PaintColumn(int x) {
        const float focal = kFocalLength * canvas_.Size().x, horizon = kHorizon * canvas_.Size().y;
        const float aside = (x - canvas_.Centre().x) / focal;
        int y = canvas_.Height() - 1;
        for (float depth = kNearest; depth < kMapSize && y >= 0; depth *= 1.004f) {
            const Point place{kMapSize / 2.0f + aside * depth, depth};
            const float top = horizon + (kEyeHeight - std::max(heights_.Sample(place), 0.0f)) * focal / depth;
            for (; y >= 0 && y >= top; --y) {
                const Point pixel(x, y);
                const Rgba ground = GroundAt(place, kEyeHeight - (y - horizon) * depth / focal, pixel);
                const float haze = std::pow(depth / kMapSize, 1.2f) * 0.85f;
                canvas_.At(x, y) = Mix(ground, vista_.sky(0.12f) + Glare(pixel) * 0.5f, haze);
            }
        }
        for (; y >= 0; --y) canvas_.At(x, y) = SkyAt(Point(x, y));
    }

private:
    float HeightAt(Point p) const {
        const float aside = std::abs(p.x - kMapSize / 2.0f - 22 * noise_({p.y / 70, 0.5f}) + 9);
        const float slopes = SmoothStep(14, 95, aside + std::max(p.y - 260, 0.0f) * 0.22f);
        const float banks = 1.5f * SmoothStep(2, 9, aside) - 0.6f + 1.1f * noise_.Fractal(p * (1 / 9.0f), 3);
        return banks + slopes * 74 * noise_.Ridged(p * (1 / 75.0f), 5);
    }

    // Shadows fall straight across the valley, away from the side that the sun is on.
    void CastSunlight() {
        constexpr float kShadowFall = 0.8f;
        const int away = vista_.sun.x < 0.5f ? 1 : -1;
        for (int y = 0; y < kMapSize; ++y) {
            float shadow = 0;
            for (int x = away > 0 ? 0 : kMapSize - 1; heights_.Contains(x, y); x += away) {
                const Point slope = SlopeAt(Point(x, y));
                const float facing =
                    (0.62f + 0.7f * away * slope.x + 0.3f * slope.y) / std::sqrt(1 + Dot(slope, slope));
                shadow = std::max(shadow - kShadowFall, heights_.At(x, y));
                sunlight_.At(x, y) = Saturate(facing) * SmoothStep(3, 0, shadow - heights_.At(x, y));
            }
        }
    }

    Point SlopeAt(Point p) const {
        const auto rise = [&](Point step) { return heights_.Sample(p + step) - heights_.Sample(p - step); };
        return {rise({0.5f, 0}), rise({0, 0.5f})};
    }

    Rgba GroundAt(Point place, float altitude, Point pixel) const {
        const float grain = noise_.Fractal(Point{place.x, place.y + 2 * altitude} * 0.9f, 3);
        const float height = heights_.Sample(place) + 0.25f * grain;
        if (height < 0) return RiverAt(grain, -height, pixel);

        const float steep = SmoothStep(0.7f, 1.15f, Length(SlopeAt(place)) + 0.4f * grain);
        const float tone = 0.5f + 0.5f * grain + 0.3f * noise_(place * 0.15f);
        const Rgba colour = Mix(vista_.ground(tone), vista_.rock(tone), steep);
        const Rgba embers = vista_.molten ? vista_.river(0.3f) * (0.5f * SmoothStep(0.9f, 0, height)) : kBlack;
        return colour * (vista_.skylight + vista_.sunlight * sunlight_.Sample(place)) + embers;
    }

    Rgba RiverAt(float ripple, float depth, Point pixel) const {
        const Rgba own = vista_.river(0.2f + 0.7f * depth + 0.7f * ripple);
        if (vista_.molten) return own;
        return Mix(own, SkyAt({pixel.x, 2 * kHorizon * canvas_.Size().y - pixel.y + 60 * ripple}), 0.55f);
    }

    float FromSun(Point pixel) const {
        const Point size = canvas_.Size();
        return Length(pixel - Point{vista_.sun.x * size.x, vista_.sun.y * size.y}) / size.x;
    }

    Rgba Glare(Point pixel) const { return vista_.sunlight * (0.55f * std::exp(-9 * FromSun(pixel))); }

    Rgba SkyAt(Point pixel) const {
        const float up = Saturate(1 - pixel.y / (kHorizon * canvas_.Size().y));
        const Point overhead = Point{2 * pixel.x / canvas_.Size().x - 1, 1.6f} * (1.6f / (up + 0.25f));
        const float cloud = noise_.Fractal(overhead, 4);
        const Rgba clear = vista_.sky(up) + Rgba{1, 0.95f, 0.7f} * SmoothStep(0.046f, 0.04f, FromSun(pixel));
        const Rgba cloudColour = Mix(vista_.litCloud, vista_.shadedCloud, SmoothStep(0.1f, 0.5f, cloud));
        return Mix(clear, cloudColour, SmoothStep(0, 0.3f, cloud) * SmoothStep(0.05f, 0.45f, up) * 0.85f) +
               Glare(pixel);
    }

    const Vista& vista_;
    Canvas& canvas_;
    Noise noise_;
    Grid<float> heights_{kMapSize, kMapSize}, sunlight_{kMapSize, kMapSize};
};

}  // namespace

const Vista kMarshVista{.seed = 3,
                        .sky = {Hex(0xf0ecc0), Hex(0x9cc8c0), Hex(0x3c78b0)},
                        .litCloud = Hex(0xfff8e0),
                        .shadedCloud = Hex(0x98a8b0),
                        .sun = {0.36f, 0.3f},
                        .sunlight = Hex(0xffe8b0),
                        .skylight = Hex(0x6c8088),
                        .ground = {Hex(0x285818), Hex(0x58a028), Hex(0xb0c048)},
                        .rock = {Hex(0x383830), Hex(0x908870)},
                        .river = {Hex(0x185048), Hex(0x308078)}};

const Vista kSnowVista{.seed = 12,
                       .sky = {Hex(0xe0e8ff), Hex(0x6898e8), Hex(0x1838a0)},
                       .litCloud = Hex(0xffffff),
                       .shadedCloud = Hex(0xa0b0d8),
                       .sun = {1.1f, 0.2f},
                       .sunlight = Hex(0xc0a880),
                       .skylight = Hex(0x7890c8),
                       .ground = {Hex(0xd8e0f0), Hex(0xffffff)},
                       .rock = {Hex(0x384058), Hex(0xb0b8d0)},
                       .river = {Hex(0x2070b0), Hex(0x70d0f0)}};

const Vista kCanyonVista{.seed = 21,
                         .sky = {Hex(0xf0b090), Hex(0x7060a0), Hex(0x181c50)},
                         .litCloud = Hex(0xf0a8a0),
                         .shadedCloud = Hex(0x484070),
                         .sun = {0.51f, 0.4f},
                         .sunlight = Hex(0xffc8a0),
                         .skylight = Hex(0x606c98),
                         .ground = {Hex(0x505868), Hex(0xb0b0b0)},
                         .rock = {Hex(0x404858), Hex(0x98a0b0)},
                         .river = {Hex(0x183058), Hex(0x306090)}};

const Vista kVolcanoVista{.seed = 8,
                          .sky = {Hex(0xe85810), Hex(0x701008), Hex(0x180408)},
                          .litCloud = Hex(0xd05018),
                          .shadedCloud = Hex(0x280c10),
                          .sun = {-0.1f, 0.34f},
                          .sunlight = Hex(0xff9050),
                          .skylight = Hex(0x786068),
                          .ground = {Hex(0x201818), Hex(0x786058)},
                          .rock = {Hex(0x201820), Hex(0x685050)},
                          .river = {Hex(0x901000), Hex(0xff6000), Hex(0xffe060)},
                          .molten = true};

const Vista kDuskVista{.seed = 5,
                       .sky = {Hex(0xffa030), Hex(0xb04838), Hex(0x283060), Hex(0x0c1430)},
                       .litCloud = Hex(0xf07838),
                       .shadedCloud = Hex(0x282848),
                       .sun = {0.56f, 0.56f},
                       .sunlight = Hex(0xffa050),
                       .skylight = Hex(0x506890),
                       .ground = {Hex(0x384050), Hex(0x98a0a8)},
                       .rock = {Hex(0x303848), Hex(0x8890a0)},
                       .river = {Hex(0x182848), Hex(0x405880)}};

Canvas PaintVista(const Vista& vista, int width, int height) {
    Canvas canvas{width, height};
    Painter painter{vista, canvas};
    for (int x = 0; x < width; ++x) painter.PaintColumn(x);
    return canvas;
}

}  // namespace datagen
