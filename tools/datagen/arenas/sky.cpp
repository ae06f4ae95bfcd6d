#include "datagen/arenas/sky.h"

#include "datagen/arenas/ground/pattern.h"
#include "datagen/kit/noise.h"

namespace datagen {
namespace {

constexpr int kWidth = 1920, kHeight = 192;
constexpr int kHorizonRow = kHeight - 20;
constexpr int kNorthColumn = 800;
constexpr float kPixelsPerDegree = kWidth / 360.0f;
constexpr float kFocalLength = 277;

// The view seldom reaches higher, so the sun is drawn here wherever its light really comes from.
constexpr float kSunElevation = 13;

float BearingOf(int column) { return (column - kNorthColumn) / kPixelsPerDegree; }

// From a place in the sky to a pixel, the short way round; y is up.
Point OffsetFrom(float bearing, float elevation, int x, int y) {
    float across = BearingOf(x) - bearing;
    across -= 360 * std::floor(across / 360 + 0.5f);
    return {across * kPixelsPerDegree, kHorizonRow - y - elevation * kPixelsPerDegree};
}

Rgba WithMoon(Rgba sky, const Moon& moon, const Plan& plan, int x, int y) {
    const float radius = moon.radius * kPixelsPerDegree;
    const Point p = OffsetFrom(moon.bearing, moon.elevation, x, y) * (1 / radius);
    if (Dot(p, p) >= 1) return sky;
    const float side = Ahead(plan.sunBearing - moon.bearing).x < 0 ? -1 : 1;
    const float lit = SmoothStep(-0.1f, 0.7f, 0.75f * side * p.x + 0.35f * p.y + 0.4f * std::sqrt(1 - Dot(p, p)));
    const float seas = 0.78f + 0.22f * Noise{plan.seed}.Fractal({1.5f * p.x + 9, 3 * p.y + p.x}, 4);
    return Mix(sky, Mix(sky * 0.92f, plan.weather.litCloud * seas, lit), Saturate((1 - Length(p)) * radius));
}

// The clouds lie on a gently curved ceiling, so that they crowd together towards the horizon.
Rgba WithClouds(Rgba sky, const Plan& plan, const Pattern& billows, Point direction, float altitude, float glare) {
    const Point drift{Speckle(plan.seed, 1) * Pattern::kPeriod, Speckle(plan.seed, 2) * Pattern::kPeriod};
    const auto density = [&](float up) {
        const Point ceiling = direction * (62 / (std::max(up, 0.0f) / kFocalLength + 0.2f)) + drift;
        return 0.8f * billows.Tone(ceiling) + 0.2f * billows.Tone(ceiling * 2.9f) + 0.4f * plan.cloudCover - 0.7f;
    };
    const float here = density(altitude);
    if (here <= 0) return sky;
    const float light = Saturate(0.72f + 4.5f * (here - density(altitude + 3)) - 2.2f * here + 0.5f * glare);
    return Mix(sky, Mix(plan.weather.shadedCloud, plan.weather.litCloud, light), 0.95f * SmoothStep(0, 0.11f, here));
}

void PaintRange(Canvas& sky, const Plan& plan, int summits, float height, float clearness) {
    const Noise noise{plan.seed + summits, summits, 0};
    const Rgba shaded = Mix(plan.weather.horizon, plan.weather.shadedCloud * 0.72f, clearness);
    const Rgba lit = Mix(shaded, plan.weather.litCloud, 0.3f);
    for (int x = 0; x < kWidth; ++x) {
        const float along = 1.0f * x * summits / kWidth,
                    crest = height * (0.25f + 0.75f * noise.Ridged({along, 0.5f}, 5));
        for (int y = kHorizonRow - static_cast<int>(crest); y < kHeight; ++y) {
            const float altitude = kHorizonRow - y;
            const float facing = noise.Fractal({4 * along + altitude / 14, altitude / 18}, 2);
            const Rgba rock = Mix(shaded, lit, SmoothStep(-0.1f, 0.3f, facing) * altitude / height);
            sky.Plot(x, y, Faded(Mix(plan.land->haze, rock, SmoothStep(0, 0.7f * height, altitude)), crest - altitude));
        }
    }
}

}  // namespace

Canvas PaintSky(const Plan& plan) {
    const Weather& weather = plan.weather;
    const Pattern& billows = *FindPattern("billows");
    Canvas sky{kWidth, kHeight};
    for (int x = 0; x < kWidth; ++x) {
        const Point direction = Ahead(BearingOf(x));
        for (int y = 0; y < kHeight; ++y) {
            const float altitude = kHorizonRow - y;
            const float toSun = Length(OffsetFrom(plan.sunBearing, kSunElevation, x, y));
            const float glare = 1 / (1 + toSun * toSun / 3000);
            Rgba colour = Mix(weather.horizon, weather.zenith, SmoothStep(5, 125, altitude));
            colour = Mix(colour, weather.litCloud, 0.8f * glare);
            for (const Moon& moon : plan.moons) colour = WithMoon(colour, moon, plan, x, y);
            colour = Mix(colour, weather.litCloud * 1.6f, SmoothStep(14, 8, toSun));
            colour = WithClouds(colour, plan, billows, direction, altitude, glare);
            sky.At(x, y) = Mix(weather.horizon, colour, SmoothStep(0, 50, altitude));
        }
    }
    PaintRange(sky, plan, 13, 56, 0.45f);
    PaintRange(sky, plan, 19, 40, 0.75f);
    return sky;
}

}  // namespace datagen
