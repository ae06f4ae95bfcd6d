#include "datagen/effects/glows.h"

#include "datagen/kit/drawing/glare.h"
#include "datagen/kit/noise.h"

namespace datagen::glow {
namespace {

// Quick at first and then ever slower, like anything thrown into still air.
float Braked(float age) { return 1 - std::pow(1 - age, 3.0f); }

// Rounded lumps with creases between them: 1 on top of a lump, about 0 in a crease.
float Billows(Point p, std::uint32_t seed) {
    const float coarse = Noise{seed}.Cells(p).distance, fine = Noise{seed + 1}.Cells(p * 2.3f).distance;
    return 1 - 1.2f * coarse * coarse - 0.55f * fine * fine;
}

}  // namespace

float Fireball(Point p, float age, std::uint32_t seed) {
    const Point q = p * (1 / Mix(0.4f, 0.95f, Braked(age)));
    const float lumps = Billows(q * 1.9f + Point{0, age}, seed);
    const float edge = Length(q) + 0.4f * (0.85f - lumps);
    const float heat = Mix(1.2f, 0.42f, std::sqrt(age)) * (1 - 0.5f * edge * edge) * (0.45f + 0.7f * lumps);
    return heat * SmoothStep(1, 0.82f, edge) * SmoothStep(0, 0.35f, lumps + 0.6f - 1.6f * age * age);
}

float Blaze(Point p, float age, std::uint32_t seed) {
    const float vigour = Mix(0.6f, 1, SmoothStep(0, 0.12f, age)) * Mix(0.3f, 1, SmoothStep(1, 0.5f, age));
    const float height = SmoothStep(0.9f, -0.9f, p.y);
    const Point drift{p.x * 2.6f, p.y * 1.5f + age * 8};
    const Point q = p + Point{0.25f * Noise{seed}(drift), 0.75f * Noise{seed + 1}.Fractal(drift, 3)} * (0.25f + height);
    const float body = 1 - Length({q.x / Mix(0.92f, 0.6f, height), (q.y - 0.3f) / (q.y > 0.3f ? 0.62f : 1.15f)});
    const float fuel = body - 0.9f * (1 - vigour);
    const float lumps = Billows({p.x * 2.4f, p.y * 2 + age * 7}, seed + 2);
    // Kept to reds and oranges, since blazes come in crowds and add up to yellow.
    return SmoothStep(0, 0.14f, fuel) * (0.27f + 0.5f * fuel) * (0.42f + 0.68f * lumps) * Mix(0.7f, 1, vigour);
}

float Torch(Point p, float phase) {
    constexpr int kPeriod = 3;
    const Noise draught{.seed = 5, .periodY = kPeriod};
    const float height = SmoothStep(0.8f, -0.9f, p.y);
    const Point drift{p.x * 3, p.y * 1.4f + phase * kPeriod};
    const Point q = p + Point{0.3f * draught(drift), 0.6f * draught(drift + Point{7, 0})} * height;
    const float body = 1 - Length({q.x / Mix(0.55f, 0.22f, height), (q.y - 0.45f) / (q.y > 0.45f ? 0.42f : 1.3f)});
    return SmoothStep(0, 0.2f, body) * (0.4f + 0.7f * body);
}

float Puff(Point p, float age, std::uint32_t seed) {
    const Point q = p * (1 / Mix(0.55f, 1, Braked(age)));
    const auto lumpsAt = [&](Point place) { return Billows(Rotated(place, 50 * age) * 1.6f, seed); };
    const float lumps = lumpsAt(q);
    const float light = 0.72f - 0.22f * q.y + 0.55f * (lumps - lumpsAt(q - Point{0.07f, 0.12f}));
    const float cover = SmoothStep(1, Mix(0.7f, 0.2f, age), Length(q) + 0.4f * (0.9f - lumps));
    return light * cover * Mix(0.6f, 1, SmoothStep(0, 0.12f, age)) * SmoothStep(1.05f, 0.15f, age);
}

float Mist(Point p, float age) {
    const float wisps = Noise{9}.Fractal({p.x * 1.6f + age, p.y * 4}, 3);
    return SmoothStep(1, 0.1f, Length({p.x, p.y * 1.7f})) * (0.75f + 0.6f * wisps) * Polar(180 * age).y;
}

float Burst(Point p, float age, std::uint32_t seed) {
    constexpr int kSpikes = 11;
    const float around = (AngleOf(p) / 360 + 0.5f) * kSpikes;
    const float spike = std::pow(1 - std::abs(2 * (around - std::floor(around)) - 1), 2.0f);
    const float length = Mix(0.25f, 0.7f, Speckle(static_cast<int>(around) % kSpikes, 0, seed));
    const float reach = (0.32f + spike * length) * Mix(0.7f, 1, Braked(age));
    const float inside = Saturate(1 - Length(p) / reach);
    return (1.5f * std::pow(inside, 0.7f) + 0.3f * Bell(Length(p), 0.55f)) * std::pow(1 - age, 1.6f);
}

float Shards(Point p, float age, int count, float width, float tail, std::uint32_t seed) {
    Dice dice{seed};
    float brightest = 0;
    for (int i = 0; i < count; ++i) {
        const Point flight{Polar((i + dice.Between(0, 0.8f)) * 360 / count)};
        const float distance = dice.Between(0.35f, 0.85f) * Mix(0.3f, 1, Braked(age));
        const Point head = flight * distance + Point{0, 0.12f * age * age};
        const float offset = DistanceToSegment(p, head, head - flight * (distance * tail * (1 - age)));
        brightest = std::max(brightest, dice.Between(0.7f, 1) * Bell(offset, width));
    }
    return brightest * SmoothStep(1.15f, 0.35f, age);
}

float Glint(Point p) {
    const auto ray = [](float along, float across) { return Bell(across, 0.11f) * Saturate(1 - std::abs(along)); };
    return 0.8f * Bell(Length(p), 0.4f) + 0.65f * std::max(ray(p.x, p.y), ray(p.y, p.x));
}

float Ember(Point p, float age) {
    const float twinkle = 0.85f + 0.15f * Polar(age * 1500).x;
    const float size = Mix(1, 0.5f, age) * twinkle;
    return Glint(Rotated(p, 140 * age) * (1 / size)) * Mix(1.1f, 0.5f, age * age);
}

float Lightning(Point p, int forks, float width, std::uint32_t seed) {
    constexpr int kJoints = 5;
    Dice dice{seed};
    float nearest = 1;
    for (int fork = 0; fork < forks; ++fork) {
        const float heading = (fork + dice.Between(0, 0.9f)) * 360 / forks;
        const float stride = dice.Between(0.6f, 0.92f) / kJoints;
        Point from;
        for (int joint = 1; joint <= kJoints; ++joint) {
            const Point to = Rotated({joint * stride, dice.Between(-0.14f, 0.14f)}, heading);
            nearest = std::min(nearest, DistanceToSegment(p, from, to));
            from = to;
        }
    }
    return (0.72f * Bell(nearest, width) + 0.4f * Bell(nearest, 3.5f * width)) * (1.1f - 0.45f * Length(p));
}

float Ring(Point p, float radius, float width) { return Bell(Length(p) - radius, width); }

float Wreath(Point p, float radius, float degrees) {
    constexpr int kStars = 7;
    float sum = 0;
    for (int star = 0; star < kStars; ++star) {
        const Point offset = p - Polar(degrees + star * 360.0f / kStars, radius);
        if (Length(offset) < 0.25f) sum += Glint(offset * 4);
    }
    return sum;
}

float Lamp(Point p, float power) {
    const float streak = Bell(p.y, 0.06f) * (1 - std::abs(p.x));
    return 0.45f * Bell(Length(p), 0.13f) + power * (0.8f * Glare(p, 0.35f, 6, 0.3f) + 0.45f * streak);
}

}  // namespace datagen::glow
