// The meshes that stand about in the arenas, each with its foot at the origin.
#include "datagen/frame/recipe.h"
#include "datagen/kit/colour/palette.h"
#include "datagen/kit/saving/meshes.h"

namespace datagen {
namespace {

// Reaches into the ground, which is seldom level.
constexpr float kFoot = -60;

const Material kSteel{ramp::kSteel(0.62f), 0.5f};
const Material kDarkSteel{ramp::kSteel(0.3f)};

Material Banded(Rgba first, Rgba second, float height) {
    return {
        [=](const Vec3& p, const Vec3&) { return static_cast<int>((p.y - kFoot) / height) % 2 == 0 ? first : second; }};
}

Model Lighthouse() {
    return Lathe({{105, kFoot}, {82, 190}, {62, 430}}, 8, Ends::kOpen)
               .Smoothed()
               .Painted(Banded(Grey(0.95f), ramp::kRed(0.52f), 100)) +
           Lathe({{62, 430}, {98, 455}, {98, 478}, {0, 478}}, 8, Ends::kOpen).Painted(kDarkSteel);
}

Model Mast() {
    return Lathe({{60, kFoot}, {44, 50}, {16, 90}}, 4, Ends::kOpen).Painted(kDarkSteel) +
           Lathe({{16, 90}, {10, 380}}, 4, Ends::kOpen).Painted(Banded(Grey(0.9f), ramp::kFire(0.48f), 75)) +
           Lathe({{10, 380}, {36, 412}, {0, 420}}, 4, Ends::kOpen).Painted(kSteel);
}

Model Chimney() {
    const auto soot = [](const Vec3& p, const Vec3&) {
        const bool band = p.y > 380 && p.y < 440;
        return (band ? ramp::kRed(0.5f) : ramp::kSteel(0.58f)) * Mix(1, 0.35f, SmoothStep(440, 520, p.y));
    };
    return Lathe({{115, kFoot}, {105, 70}, {62, 140}, {48, 480}, {62, 490}, {62, 520}, {0, 500}}, 8, Ends::kOpen)
        .Smoothed()
        .Painted(soot);
}

Model Dish() {
    const Model bowl =
        Lathe({{0, 0}, {110, 18}, {200, 66}}, 10, Ends::kOpen).Smoothed().TwoSided().Painted(Grey(0.95f)) +
        Tube({0, 4, 0}, {0, 170, 0}, 14, 4, 3, Ends::kOpen).Painted(ramp::kRed(0.5f));
    return Lathe({{95, kFoot}, {70, 60}, {34, 100}, {22, 270}}, 6, Ends::kOpen).Painted(kSteel) +
           bowl.TurnedX(55).Moved({0, 285, 20});
}

Model Dome() {
    const auto windows = [](const Vec3& p, const Vec3&) {
        return p.y > 22 && p.y < 48 ? ramp::kCyan(0.7f) : ramp::kSteel(0.3f);
    };
    return Lathe({{190, kFoot}, {190, 70}}, 10, Ends::kOpen).Painted({windows, 0.3f, 0.5f}) +
           Lathe({{190, 70}, {165, 160}, {100, 225}, {0, 250}}, 10, Ends::kOpen)
               .Smoothed()
               .Painted({Grey(0.92f), 0.7f});
}

Model Crystal() {
    const auto light = [](const Vec3& p, const Vec3&) { return ramp::kViolet(0.4f + p.y / 800); };
    const Model shard = Lathe({{34, kFoot}, {58, 330}, {0, 470}}, 5, Ends::kOpen);
    return (shard + shard.Scaled(0.6f).TurnedX(28).Moved({0, 0, 85}).Radial(3)).Painted({light, 0.9f, 0.4f});
}

// Carries one end of a shield beam.
Model Pylon() {
    const auto coils = [](const Vec3& p, const Vec3&) {
        return p.y > 150 && static_cast<int>(p.y / 12) % 2 == 0 ? ramp::kCyan(0.7f) : ramp::kSteel(0.5f);
    };
    return Lathe({{52, 0}, {40, 30}, {16, 55}, {12, 150}, {24, 160}, {24, 215}, {0, 240}}, 5, Ends::kOpen)
        .Painted({coils, 0.5f, 0.3f});
}

void MakeScenery() {
    const std::pair<const char*, Model (*)()> pieces[] = {
        {"de_lighthouse", Lighthouse},
        {"de_mast", Mast},
        {"de_chimney", Chimney},
        {"de_dish", Dish},
        {"de_dome", Dome},
        {"de_crystal", Crystal},
        {"de_pylon", Pylon},
    };
    for (const auto& [name, build] : pieces)
        SaveBakedMesh(name, build(), 128, {.sun = 0.6f, .sky = 0.7f, .ground = 0.5f});
}

const Recipe kScenery{"scenery", Pack::kMesh, MakeScenery};

}  // namespace
}  // namespace datagen
