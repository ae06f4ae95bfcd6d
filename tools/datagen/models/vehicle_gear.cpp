// What hangs on the hulls: boosters, their links, and guns.
#include "datagen/models/parts.h"
#include "datagen/models/vehicles.h"

namespace datagen {
namespace {

using namespace ink;
using enum View;

// Places are those of the tuning profile, data/skorv.ini.
constexpr Vec3 kTurretPlace{0, 48, -36}, kWaveEmitterPlace{0, 24, -96}, kGatlingPlace{0, 0, 88};

struct BoosterStyle {
    Point place;                 // (x, z) of the front right one
    std::vector<Point> profile;  // from the nozzle up to the intake
    Vec3 stretch;
};

const BoosterStyle& StyleOf(Chassis chassis) {
    static const BoosterStyle styles[] = {
        {{90, 120}, {{22, -30}, {17, -20}, {23, -14}, {23, 22}, {18, 28}}, {1, 1, 1.1f}},
        {{80, 100}, {{17, -28}, {14, -19}, {21, -7}, {20, 14}, {14, 26}}, {1, 1, 1.1f}},
        {{70, 80}, {{15, -27}, {12, -19}, {21, -7}, {20, 10}, {11, 21}}, {1, 1, 1.06f}},
        {{70, 110}, {{13, -26}, {11, -17}, {17, -6}, {16, 9}, {9, 19}}, {1, 1, 1.6f}},
    };
    return styles[static_cast<int>(chassis)];
}

}  // namespace

Model Booster(const Livery& livery) {
    const std::vector<Point>& profile = StyleOf(livery.chassis).profile;
    const auto [intake, top] = profile.back();
    const Coat coat = Coat{livery.body}
                          .Hoop(top - 10, top + 1, livery.trim)
                          .Hoop(-40, profile[1].y + 2, kGunmetal)
                          .Hoop(-40, profile[0].y + 4, Lamp(ramp::kFire, 0.7f))
                          .With(kDeck, Circle({}, intake * 0.8f), kSoot)
                          .With(kDeck, Circle({}, intake * 0.3f), kChrome);
    return (Drum(profile, 8) * coat).Scaled(StyleOf(livery.chassis).stretch);
}

// Only the outside of the collar, since it is drawn over the booster whichever half is nearer.
Model BoosterLink(Chassis chassis) {
    const float radius = StyleOf(chassis).profile[2].x + 2;
    const Coat coat = Coat{kGunmetal}.Hoop(0, 10, kChrome).With(kFlank, Circle({}, 6), kSoot);
    return (Drum({{radius, -6}, {radius, 4}}, 8, Ends::kOpen) * coat).Scaled(StyleOf(chassis).stretch);
}

float FrontBoosterScale(Chassis chassis) { return chassis == Chassis::kTruck ? 1 : 0.92f; }

Model Turret() {
    const Coat coat = Coat{kSnow}
                          .With(kRear, Rectangle({-11, -3}, {11, 4}), kGunmetal)
                          .With(kDeck, Circle({0, -4}, 9), kSteelBlue)
                          .Lamp(kFront, {}, 7, ramp::kRed);
    return Hull(kKeeled, {{-26, 17, 9}, {-10, 23, 12}, {12, 23, 12}, {30, 12, 7}}) * coat;
}

Model RightCannon() {
    const Coat coat =
        Coat{kChrome}.Band(-30, 18, kGunmetal).Band(2, 10, Lamp(ramp::kCyan, 0.7f)).Band(68, 90, kGunmetal);
    return Barrel({{8, -16}, {8, 16}, {4.5f, 24}, {5, 80}}, 5).Moved({29, 0, 0}) * coat;
}

Model WaveEmitter() {
    const Model coil = Drum({{14, 0}, {7, 10}}, 6, Ends::kOpen) * kGunmetal;
    return coil +
           Sphere(9, 6).Moved({0, 16, 0}) * Coat{Lamp(ramp::kCyan, 0.55f)}.Hoop(17, 30, Lamp(ramp::kCyan, 0.85f));
}

Model Gatling() {
    const Coat coat = Coat{kChrome}.Hoop(44, 60, kGunmetal);
    const Model barrels = (Drum({{4.5f, 12}, {4.5f, 54}, {0, 54}}, 4, Ends::kOpen).Moved({0, 0, 8}) * coat).Radial(3);
    return (barrels + Drum({{15, 0}, {15, 12}, {0, 12}}, 6, Ends::kOpen) * kGunmetal).TurnedX(90);
}

Model VehicleGear(const Livery& livery) {
    const auto [x, z] = StyleOf(livery.chassis).place;
    const Model unit = Booster(livery) + BoosterLink(livery.chassis);
    Model gear = (unit.Scaled(FrontBoosterScale(livery.chassis)).Moved({x, 0, z}) + unit.Moved({x, 0, -z})).Symmetric();
    if (livery.chassis == Chassis::kHandy) gear += Gatling().Moved(kGatlingPlace);
    if (livery.chassis == Chassis::kMedium) {
        gear += (Turret() + RightCannon().Symmetric()).Moved(kTurretPlace) + WaveEmitter().Moved(kWaveEmitterPlace);
    }
    return gear;
}

std::vector<Vec3> Nozzles(Chassis chassis) {
    const auto [x, z] = StyleOf(chassis).place;
    const float y = StyleOf(chassis).profile.front().y;
    return {{x, y, z}, {-x, y, z}, {x, y, -z}, {-x, y, -z}};
}

}  // namespace datagen
