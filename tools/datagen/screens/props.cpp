#include "datagen/screens/props.h"

#include "datagen/kit/colour/palette.h"
#include "datagen/kit/drawing/lettering.h"
#include "datagen/kit/modelling/lighting.h"
#include "datagen/kit/noise.h"
#include "datagen/models/vehicles.h"

namespace datagen {
namespace {

constexpr float kEyeDistance = 700, kJetLength = 62;

Model Posed(const Model& model, const Pose& pose) {
    return model.TurnedZ(pose.bank).TurnedY(pose.heading).TurnedX(-pose.dip);
}

// Where a place on the vehicle appears in the picture.
Point Seen(const Vec3& place, const Pose& pose) {
    const Point banked = Rotated({place.x, place.y}, pose.bank);
    const Point headed = Rotated({place.z, banked.x}, pose.heading);
    const auto [up, depth] = Rotated({banked.y, headed.x}, -pose.dip);
    return pose.at + Point{headed.y, -up} * (pose.scale * kEyeDistance / (kEyeDistance + depth));
}

void CastShadow(Canvas& slide, const Pose& pose) {
    const Point centre = pose.at + Point{0, pose.hover * pose.scale}, reach = Point{190, 46} * pose.scale;
    slide.Fill(Ellipse(centre, reach.x, reach.y), [=](Point p) {
        return Faded(kBlack,
                     0.6f * SmoothStep(1, 0.45f, Length({(p.x - centre.x) / reach.x, (p.y - centre.y) / reach.y})));
    });
}

}  // namespace

void Hover(Canvas& slide, const Livery& livery, const Pose& pose) {
    CastShadow(slide, pose);
    for (const Vec3& nozzle : Nozzles(livery.chassis)) {
        const Point mouth = Seen(nozzle, pose), tip = Seen(nozzle + Vec3{0, -kJetLength, -12}, pose);
        slide.Glow(Circle((mouth + tip) * 0.5f, 0), 46 * pose.scale, ramp::kFire(0.4f));
        Streak(slide, tip, mouth, 13 * pose.scale, ramp::kFire);
    }

    const Lighting light{.toSun = Vec3{-0.45f, 0.8f, -0.4f}.Normalized(), .sun = 0.85f, .sky = 0.42f, .ground = 0.16f};
    Canvas large{kFineness * slide.Width(), kFineness * slide.Height()};
    DrawModel(large, Posed(WholeVehicle(livery), pose), {pose.at * kFineness, pose.scale * kFineness, kEyeDistance},
              light);
    const Canvas vehicle = large.Reduced(kFineness);
    slide.Draw(Bordered(vehicle, Faded(kBlack, 0.22f)), -1, -1);
}

void Streak(Canvas& slide, Point tail, Point head, float width, const Gradient& fire) {
    slide.Fill(
        Line(tail, head, 4 * width),
        [=, &fire](Point p) {
            const float along = AlongSegment(p, tail, head);
            const float heat = Saturate(1 - DistanceToSegment(p, tail, head) / (width * (0.4f + 1.6f * along)));
            return Faded(fire(1.1f * heat * (0.4f + 0.6f * along)), std::min(4 * along, 1.0f) * heat);
        },
        Blend::kAdd);
}

void Fireball(Canvas& slide, Point centre, float radius) {
    slide.Glow(Circle(centre, 0), 2.2f * radius, ramp::kFire(0.45f));
    slide.Fill(Circle(centre, 1.5f * radius), [=](Point p) {
        const float heat = 1.1f - Length(p - centre) / radius + 0.5f * Noise{9}.Fractal(p * (3 / radius), 4);
        return Faded(ramp::kFire(0.1f + heat), SmoothStep(0, 0.15f, heat));
    });
    Dice dice{2};
    for (int spark = 0; spark < 12; ++spark) {
        const float degrees = dice.Between(170, 370);
        const Point way = Polar(degrees, radius * dice.Between(1.2f, 2));
        Streak(slide, centre + way * 0.5f, centre + way, 0.9f, ramp::kFire);
    }
}

void Firework(Canvas& slide, Point centre, float radius, const Gradient& fire) {
    Dice dice{static_cast<std::uint32_t>(centre.x)};
    slide.Glow(Circle(centre, 0), 1.3f * radius, fire(0.35f));
    for (float degrees = 0; degrees < 360; degrees += 12) {
        const Point way = Polar(degrees, radius * dice.Between(0.55f, 1));
        Streak(slide, centre + way * 0.3f, centre + way + Point{0, 0.1f * radius}, 0.9f, fire);
    }
}

}  // namespace datagen
