// What stands in an arena and moves: the gun tower, the searchlight, lighthouse lanterns and beacons.
#include "datagen/kit/saving/resources.h"
#include "datagen/models/parts.h"

namespace datagen {
namespace {

using namespace ink;
using enum View;

// The tower looks along -z. Its pieces share one origin and are drawn in a fixed order, so the head stays between the
// guns, and gun, sleeve and barrel are lengths of one skin without walls between them.
constexpr float kGunOffset = 97;

Model TowerHead() {
    const Coat coat = Coat{kSnow}
                          .Hoop(-44, 44, kOrange)
                          .Hoop(-160, -72, kSteelBlue)
                          .Hoop(44, 56, kGunmetal)
                          .Hoop(-72, -44, kYellow)
                          .With(kFaces, Hatched(Rectangle({-70, -72}, {70, -44}), 26, 40), kSoot)
                          .With(kFlank, Hatched(Rectangle({-90, -72}, {90, -44}), 26, 40), kSoot)
                          .Hoop(-160, -116, Lamp(ramp::kCyan, 0.75f))
                          .With(kRear, Circle({}, 38), kChrome)
                          .With(kRear, Circle({}, 33), kSoot)
                          .Lamp(kRear, {}, 28, ramp::kRed);
    const Model hull =
        Drum({{0, -150}, {26, -112}, {58, -72}, {66, -40}, {66, 44}, {48, 86}, {0, 102}}, 8).Scaled({1, 1, 1.2f});
    const Model aerial =
        Tube({24, 88, 20}, {40, 165, 40}, 6, 3, 3) * Coat{kChrome}.Hoop(148, 170, Lamp(ramp::kRed, 0.62f));
    return hull * coat + aerial.Symmetric();
}

Model TowerGun() {
    const Coat coat = Coat{kOrange}.Band(-20, 4, kSnow).Band(62, 120, kGunmetal);
    return (Barrel({{0, 104}, {26, 100}, {40, 60}, {40, -50}}, 8, Ends::kOpen) * coat)
        .Moved({kGunOffset, 0, 0})
        .Symmetric();
}

Model TowerSleeve() {
    const Coat coat = Coat{kChrome}.Band(-68, -40, kGunmetal).Band(-90, -83, kSeam).Band(-112, -105, kSeam);
    return Barrel({{40, -50}, {25, -68}, {24, -130}}, 8, Ends::kOpen) * coat;
}

Model TowerBarrel() {
    const Coat coat = Coat{kSteelBlue}.Band(-200, -174, kSnow).With(kRear, Circle({}, 12), kSoot);
    return Barrel({{24, -130}, {16, -138}, {19, -190}, {0, -190}}, 8, Ends::kOpen) * coat;
}

Model SearchlightBase() {
    const Coat coat = Coat{kSteelBlue}.Hoop(-46, -34, kYellow);
    return (Drum({{62, -80}, {54, -34}, {18, -24}, {14, -10}}, 6, Ends::kOpen) * coat).Scaled({1.1f, 1, 1});
}

Model SearchlightHead() {
    const Coat coat = Coat{kChrome}.Hoop(26, 50, kGunmetal).With(kDeck, Circle({}, 42), Lamp(ramp::kGrey, 1));
    return (Drum({{0, -22}, {32, -10}, {48, 24}, {48, 40}}, 8) * coat).Scaled({1.06f, 1, 1});
}

// Paint and light for each group of lands.
struct LampStyle {
    Ink housing;
    const Gradient& light;
};

constexpr LampStyle kLampStyles[] = {
    {kRed, ramp::kFire}, {kBlue, ramp::kCyan}, {kCharcoal, ramp::kRed}, {kGreen, ramp::kGreen}};

Model Lantern(const LampStyle& style) {
    const Coat coat = Coat{style.housing}
                          .Hoop(-10, 28, kGunmetal)
                          .Hoop(28, 100, Lamp(style.light, 0.62f))
                          .With(kFlank, Hatched(Rectangle({-60, 28}, {60, 100}), 24, 0), kGunmetal);
    const Model room = Drum({{56, 0}, {50, 28}, {50, 100}}, 8, Ends::kOpen) * coat;
    const Model roof = Drum({{70, 100}, {24, 136}, {0, 168}}, 8) * style.housing;
    const Model lens =
        Barrel({{22, 46}, {32, 70}, {0, 72}}, 8, Ends::kOpen) * Coat{kChrome}.Lamp(kFront, {}, 32, style.light);
    return room + roof + lens.Moved({0, 65, 0}).Radial(2);
}

Model Beacon(const LampStyle& style) {
    const Model post = Drum({{40, -75}, {32, -36}, {16, -26}, {16, -4}, {28, 6}}, 6, Ends::kOpen) *
                       Coat{style.housing}.Hoop(-26, 10, kGunmetal);
    const Coat glass = Coat{Lamp(style.light, 0.45f)}.Lamp(kFaces, {0, 28}, 18, style.light).Hoop(0, 12, kChrome);
    return post + Drum({{28, 6}, {24, 42}, {0, 56}}, 6, Ends::kOpen) * glass;
}

void MakeInstallations() {
    SaveCoatedMesh("tourlho", TowerHead(), 256);
    SaveCoatedMesh("tourla", TowerGun(), 128);
    for (const auto& [side, x] : {std::pair{"l", kGunOffset}, {"r", -kGunOffset}}) {
        SaveCoatedMesh(std::string{"tourlb"} + side, TowerSleeve().Moved({x, 0, 0}), 128);
        SaveCoatedMesh(std::string{"tourlc"} + side, TowerBarrel().Moved({x, 0, 0}), 128);
    }
    SaveCoatedMesh("Tracsocl", SearchlightBase(), 128);
    SaveCoatedMesh("Tracer", SearchlightHead(), 128);
    for (int number = 1; const LampStyle& style : kLampStyles) {
        SaveCoatedMesh(Numbered("Phare", number, 1), Lantern(style), 128);
        SaveCoatedMesh(Numbered("Gyro", number++, 1), Beacon(style), 128);
    }
}

const Recipe kInstallations{"installations", Pack::kMesh, MakeInstallations};

}  // namespace
}  // namespace datagen
