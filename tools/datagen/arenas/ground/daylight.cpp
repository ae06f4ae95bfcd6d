#include "datagen/arenas/ground/daylight.h"

namespace datagen {
namespace {

// Sweeps away from the sun, row by row, carrying the height below which there is shadow.
Grid<std::uint8_t> CastShadows(const Grid<ReliefCell>& cells, const Vec3& toSun) {
    constexpr float kPenumbra = 36;
    const float sideways = toSun.x / toSun.z, drop = kMapCellSize * toSun.y / toSun.z;
    const int shift = static_cast<int>(std::floor(sideways));
    Grid<std::uint8_t> sunshine{cells.Width(), cells.Height()};
    Grid<float> before{cells.Width(), 1}, shadow = before;
    for (int y = 0; y < cells.Height(); ++y) {
        for (int x = 0; x < cells.Width(); ++x) {
            const float cast =
                Mix(before.Nearest(x + shift, 0), before.Nearest(x + shift + 1, 0), sideways - shift) - drop;
            const float height = cells.At(x, y).height;
            sunshine.At(x, y) = static_cast<std::uint8_t>(255 * SmoothStep(kPenumbra, 0, cast - height));
            shadow.At(x, 0) = std::max(cast, height);
        }
        std::swap(before, shadow);
    }
    return sunshine;
}

// Blurs along the rows and turns them into columns, so that two passes blur both ways.
Grid<float> BlurredAndTurned(const Grid<float>& source) {
    constexpr int kRadius = 4;
    Grid<float> result{source.Height(), source.Width()};
    for (int y = 0; y < source.Height(); ++y) {
        float sum = 0;
        for (int x = -kRadius; x < kRadius; ++x) sum += source.Nearest(x, y);
        for (int x = 0; x < source.Width(); ++x) {
            sum += source.Nearest(x + kRadius, y);
            result.At(y, x) = sum / (2 * kRadius + 1);
            sum -= source.Nearest(x - kRadius, y);
        }
    }
    return result;
}

}  // namespace

Daylight::Daylight(const Plan& plan, const Relief& relief)
    : weather(plan.weather), surroundings(relief.localities.Width(), relief.localities.Height()) {
    const Point elevation = Polar(plan.sunElevation), bearing = Ahead(plan.sunBearing, elevation.x);
    toSun = {bearing.x, elevation.y, bearing.y};
    sunshine = CastShadows(relief.cells, toSun);
    surroundings.Generate([&](int x, int y) {
        return relief.cells.At(x * kBlockCells + kBlockCells / 2, y * kBlockCells + kBlockCells / 2).height;
    });
    for (int pass = 0; pass < 4; ++pass) surroundings = BlurredAndTurned(surroundings);
}

Rgba Daylight::At(int x, int y, Point slope, float depthBelowSurroundings) const {
    const float up = 1 / std::sqrt(1 + Dot(slope, slope));
    const Vec3 normal{-slope.x * up, up, -slope.y * up};
    // Level ground is given the same light however low the sun is, which then only lengthens shadows and models slopes.
    const float facing = std::clamp(Dot(normal, toSun) / toSun.y, 0.0f, 1.35f);
    constexpr float kInShadow = 0.24f;  // ships fight there too
    const float direct = std::max(kInShadow * std::max(facing, 0.7f), facing * sunshine.At(x, y) / 255);
    // Without light from the side as well, all that lies in shadow would be one flat tone.
    const float scattered = 0.84f + 0.16f * normal.y + 0.3f * (normal.x * toSun.z - normal.z * toSun.x);
    const float openness = std::clamp(1 - depthBelowSurroundings / 330, 0.65f, 1.2f);
    return weather.sunlight * direct + weather.skylight * (scattered * openness);
}

}  // namespace datagen
