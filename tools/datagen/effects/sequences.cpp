// The animated sprites: bursts, sparks, fire, smoke and lamps. The game adds them to the screen, so they are light on
// black, and their fringes are deep in colour, since only a tint can show against snow.

#include "datagen/effects/glows.h"
#include "datagen/frame/parallel.h"
#include "datagen/frame/recipe.h"
#include "datagen/kit/drawing/glare.h"
#include "datagen/kit/noise.h"
#include "datagen/kit/saving/pictures.h"

namespace datagen {
namespace {

using namespace glow;

const Gradient kElectric{kBlack, Hex(0x080c63), Hex(0x1024c5), Hex(0x3161ff), Hex(0x31d2ef), Hex(0x9cf7ff), kWhite};
const Gradient kFlame{kBlack, Hex(0x630408), Hex(0xb50c10), Hex(0xde5200), Hex(0xff9418), Hex(0xffd760), kWhite};
const Gradient kYellowHeat{kBlack, Hex(0x5a4508), Hex(0xa58610), Hex(0xe6ca29), Hex(0xffff63), kWhite};
const Gradient kDust{kBlack, Hex(0x422c18), Hex(0x825f32), Hex(0xc59a5a)};

// A different seed for every picture of a film.
std::uint32_t Flicker(float time) { return static_cast<std::uint32_t>(time * 1000); }

float BulletHit(Point p, float age) { return std::max(Burst(p, age, 1), Shards(p, age, 7, 0.05f, 0.5f, 2)); }

float Ricochet(Point p, float age) { return std::max(Fireball(p * 1.5f, age, 3), Shards(p, age, 9, 0.045f, 0.6f, 4)); }

float Flash(Point p, float age) {
    return std::max({1.2f * Burst(p, age, 5), Fireball(p * 1.25f, age, 19), Shards(p, age, 9, 0.03f, 0.3f, 20)});
}

float MissileHit(Point p, float age) {
    const float flash = Burst(p, Saturate(3 * age), 6);
    return std::max({Fireball(p * 1.15f, age, 7), flash, Shards(p, age, 12, 0.03f, 0.35f, 8)});
}

float Clods(Point p, float age) { return std::max(0.6f * Puff(p, age, 9), Shards(p, age, 8, 0.1f, 0, 10)); }

float LaserBolt(Point p, float phase) {
    return Glint(Rotated(p, 90 * phase)) + (0.3f + 0.08f * Polar(720 * phase).x) * Bell(Length(p), 0.6f);
}

float Crackle(Point p, float phase) {
    return std::max(Lightning(p, 5, 0.04f, Flicker(phase)), 1.1f * Bell(Length(p), 0.38f));
}

float DyingCrackle(Point p, float age) {
    return std::max(Lightning(p, 3, 0.06f, Flicker(age)), 0.6f * Bell(Length(p), 0.5f)) * Mix(0.85f, 0.25f, age);
}

float WreckSmoke(Point p, float age) { return 0.5f * Puff(p, age, 11); }

float BonusTaken(Point p, float age) {
    const float radius = Mix(0.15f, 0.75f, std::sqrt(age));
    const float stars = Wreath(p, radius, 70 * age) + 0.4f * Ring(p, radius * 0.85f, 0.06f);
    return stars * SmoothStep(1.1f, 0.5f, age) + Burst(p, Saturate(2 * age), 12);
}

float BonusBack(Point p, float age) { return BonusTaken(p, 0.92f - 0.92f * age); }

float Twinkle(Point p, float age) {
    const float size = 0.2f + 0.8f * Polar(180 * age).y;
    return Glint(Rotated(p, 90 * age) * (1 / size)) * (0.4f + 0.6f * size);
}

// The first picture is the lamp at rest.
float Flasher(Point p, float time) { return Lamp(p, SmoothStep(0, 0.18f, time) * SmoothStep(1.05f, 0.25f, time)); }

// Smoke that still glows from within when it leaves the fire.
Rgba Smouldering(Point p, float age, float level) {
    const float fire = age < 0.3f ? Fireball(p * 1.15f, 0.15f + age / 0.36f, 13) : 0;
    return fire > level ? kFlame(fire) : Grey(level);
}

struct Film {
    const char* name;
    int pixels;   // along each side
    float scale;  // world units to the pixel
    int count;
    int ticks;                // in all
    const Gradient* colours;  // null for smoke with fire in it
    float (*brightness)(Point p, float time);
};

constexpr int kLampPictures = 11;      // keys and flashers pick their pictures by number
constexpr int kTwinklePictures = 32;   // and so does a teleport
constexpr int kFireWallTicks = 16800;  // the nuke's ring hurts only while it burns

const Film kFilms[] = {
    {"gata_s", 32, 1.6f, 6, 1500, &kFlame, BulletHit},
    {"gatb_s", 32, 1.6f, 6, 1500, &kFlame, Ricochet},
    {"flash_s", 64, 2.2f, 8, 1600, &kElectric, Flash},
    {"metal_s", 64, 3, 12, 2640, &kFlame, MissileHit},
    {"spark_s", 16, 3.2f, 10, 4000, &ramp::kCyan, Ember},
    {"banane_s", 16, 2.8f, 12, 4800, &kYellowHeat, Ember},
    {"spar2_s", 16, 3.5f, 8, 2400, &kFlame, Ember},
    {"impact_s", 24, 3.2f, 12, 4800, &kDust, Clods},
    {"poussr_s", 24, 2, 8, 4000, &kDust, [](Point p, float age) { return Puff(p, age, 14); }},
    {"lase3_s", 32, 3.8f, 6, 1200, &ramp::kCyan, LaserBolt},
    {"react_s", 24, 2, 6, 1200, &ramp::kFire, LaserBolt},
    {"oshld_s", 32, 4, 6, 1200, &kElectric, LaserBolt},
    {"ewave_s", 48, 1.9f, 8, 1600, &kElectric, Crackle},
    {"etrail_s", 24, 2, 8, 2000, &kElectric, DyingCrackle},
    {"firwal_s", 56, 1.3f, 42, kFireWallTicks, &kFlame, [](Point p, float age) { return Blaze(p, age, 15); }},
    {"reserv_s", 32, 0.9f, 16, 4000, &ramp::kFire, [](Point p, float age) { return 0.8f * Fireball(p, age, 16); }},
    {"smoke1", 40, 3, 20, 9600, &ramp::kGrey, [](Point p, float age) { return 0.42f * Puff(p, age, 17); }},
    {"fumbig_s", 40, 1.6f, 24, 9600, nullptr, WreckSmoke},
    {"fumeo_s", 32, 1.2f, 16, 6400, &ramp::kGrey, [](Point p, float age) { return 0.5f * Puff(p, age, 18); }},
    {"fog_s", 96, 4, 24, 38400, &ramp::kGrey, [](Point p, float age) { return 0.17f * Mist(p, age); }},
    {"take_s", 64, 1.1f, 14, 2100, &kYellowHeat, BonusTaken},
    {"new_s", 64, 1.1f, 14, 2100, &ramp::kCyan, BonusBack},
    {"fumpla_s", 24, 0.7f, kTwinklePictures, 6400, &ramp::kViolet, Twinkle},
    {"flare_s", 40, 3.5f, kLampPictures, 2816, &ramp::kFire, [](Point p, float t) { return 0.8f * Torch(p, t); }},
    {"flagr_s", 40, 4.5f, kLampPictures, 2816, &ramp::kGreen, Torch},
    {"pflare_s", 40, 4, kLampPictures, 4096, &ramp::kFire, Flasher},
    {"pflabl_s", 40, 4, kLampPictures, 4096, &kElectric, Flasher},
};

Canvas PaintPicture(const Film& film, float time) {
    // Small pictures have detail finer than their pixels; in large ones it would not repay the time.
    const int fineness = film.pixels <= 32 ? 2 : 1;
    Canvas picture{film.pixels * fineness, film.pixels * fineness};
    picture.Generate([&](int x, int y) {
        const Point p = Point{x + 0.5f, y + 0.5f} * (2 / picture.Size().x) - Point{1, 1};
        const float margin = SmoothStep(1, 0.9f, std::max(std::abs(p.x), std::abs(p.y)));
        const float level = film.brightness(p, time) * margin;
        return film.colours ? (*film.colours)(level) : Smouldering(p, time, level);
    });
    return picture.Reduced(fineness);
}

void MakeSequences() {
    for (const Film& film : kFilms) {
        std::vector<Canvas> pictures(film.count);
        ParallelFor(film.count, [&](int i) { pictures[i] = PaintPicture(film, 1.0f * i / film.count); });
        const Subfolder folder{film.name};
        SaveSequence(film.name, pictures, {.ticksEach = film.ticks / film.count, .scale = film.scale});
    }
}

const Recipe kSequences{"sequences", Pack::kEffects, MakeSequences};

}  // namespace
}  // namespace datagen
