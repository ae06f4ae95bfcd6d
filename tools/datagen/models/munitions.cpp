// What the weapons fire. Shots fly along +z and are mostly seen from behind, a few pixels wide, so they glow.
#include "datagen/kit/saving/resources.h"
#include "datagen/models/parts.h"

namespace datagen {
namespace {

using namespace ink;
using enum View;

Model Tracer(float radius, const Gradient& fire) {
    const Coat coat =
        Coat{Lamp(fire, 0.55f)}.Band(-radius, radius * 2, Lamp(fire, 0.8f)).Lamp(kFaces, {}, radius * 1.25f, fire);
    return Barrel({{0, -3 * radius}, {radius, 0}, {0, 1.3f * radius}}, 6) * coat;
}

Model TripleTracer() {
    const Model one = Tracer(11, ramp::kCyan).Moved({0, 14, 0});
    return one + one.TurnedZ(120) + one.TurnedZ(240);
}

// Four swept fins round the z axis, as an X.
Model TailFins(float tailZ, float length, float fromRadius, float toRadius, Ink colour) {
    const Model fin = Sheet({{0, fromRadius, tailZ},
                             {0, toRadius, tailZ - 6},
                             {0, toRadius, tailZ + length / 3},
                             {0, fromRadius, tailZ + length}});
    return (fin.TwoSided().TurnedZ(45) + fin.TwoSided().TurnedZ(135)).Symmetric() * colour;
}

Model Missile() {
    const Coat coat = Coat{kSnow}.Band(-22, 20, kRed).Band(-40, -32, kCharcoal).Lamp(kRear, {}, 12, ramp::kFire);
    return Barrel({{10, -100}, {11, -18}, {0, 12}}, 6) * coat + TailFins(-98, 34, 10, 26, kRed);
}

// Flames along z, with a disc across their root for those who see them end on.
Model Jet(float halfWidth, float fromZ, float toZ) {
    const auto place = [=](const Vec3& p) {
        return Point{0.5f + p.x / halfWidth / 2, 0.1f + 0.8f * std::abs(p.z) / halfWidth};
    };
    const Model disc = Lathe({{0, fromZ}, {halfWidth, fromZ}}, 4, Ends::kOpen).TurnedY(45).Mapped(place).TwoSided();
    return (Plume(halfWidth, fromZ, toZ) + disc).TurnedX(90);
}

Model Boomerang() {
    const Coat coat =
        Coat{kChrome}.With(kPlan, Arc({}, 40, 90, 0, 360), Lamp(ramp::kGold, 1)).With(kPlan, Circle({}, 24), kOrange);
    const Model blade = Plate({{-14, 0}, {12, 0}, {24, 38}, {-12, 68}, {-4, 36}}, -7, 7) * coat;
    const Model hub = Drum({{0, -13}, {20, 0}, {0, 13}}, 6) * Lamp(ramp::kFire, 0.6f);
    return blade.Radial(3).Scaled({0.92f, 1, 1}) + hub;
}

// The pods swing out over the looks 0 to 2, and are lit in the last.
Model Nuke(int look) {
    const float spread = std::min(look, 2) / 2.0f;
    const Coat coat = Coat{kYellow}
                          .Band(34, 70, kRed)
                          .Band(-70, -38, kGunmetal)
                          .With(kProfile, Hatched(Rectangle({-4, -30}, {24, 30}), 13, 35), kSoot);
    const Model body = Barrel({{11, -60}, {18, -36}, {18, 30}, {11, 50}, {0, 60}}, 8) * coat;
    const Coat podCoat = Coat{kChrome}.With(kRear, Circle({}, 7), kSoot);
    const Model pod =
        Barrel({{10, -58}, {9, -18}, {0, -2}}, 5) * (look == 3 ? podCoat.Lamp(kRear, {}, 11, ramp::kFire) : podCoat);
    return body + pod.Moved({Mix(14, 30, spread), 0, 0}).Symmetric() + TailFins(-56, 34, 12, Mix(20, 42, spread), kRed);
}

Model Grenade(float radius) {
    const Coat coat = Coat{kGunmetal}
                          .Hoop(-radius * 0.3f, radius * 0.3f, Lamp(ramp::kGreen, 0.72f))
                          .Hoop(radius * 0.85f, radius, kChrome);
    return (Sphere(radius, 8) * coat).Scaled({1, 1, 1.12f});
}

Model Mine(bool armed) {
    const Ink lamp = armed ? Lamp(ramp::kRed, 0.64f) : Lamp(ramp::kFire, 0.66f);
    const Coat coat = Coat{armed ? kCharcoal : kSteelBlue}.Hoop(-5, 5, lamp).Hoop(19, 30, lamp);
    const Model spike =
        Tube({0, 0, 28}, {0, 0, armed ? 58.0f : 45.0f}, 8, 0, 3, Ends::kOpen) * (armed ? kRed : kChrome);
    return (Drum({{0, -22}, {22, -16}, {32, 0}, {22, 17}, {0, 25}}, 6) * coat + spike.Radial(6)).Scaled({1, 1, 1.08f});
}

void MakeMunitions() {
    SaveCoatedMesh("pballe", Tracer(10, ramp::kFire), 32);
    SaveCoatedMesh("ptriball", TripleTracer(), 64);
    SaveCoatedMesh("pdouille", Barrel({{3, -6}, {3, 6}}, 4) * kBrass, 32);
    SaveGlowingMesh("pflamgat", Jet(32, 24, 104).Moved({0, -9, 0}), "flam00");
    SaveCoatedMesh("NMisSil", Missile(), 64);
    SaveGlowingMesh("MISSIREA", Jet(32, -100, -220), "flam00");
    SaveCoatedMesh("rboom", Boomerang(), 128);
    for (int look = 0; look < 4; ++look) SaveCoatedMesh(Numbered("Nuke", look, 1), Nuke(look), 128);
    SaveCoatedMesh("pgrenade", Grenade(25), 64);
    SaveCoatedMesh("pfrag", Grenade(15), 64);
    SaveCoatedMesh("pmine", Mine(false), 128);
    SaveCoatedMesh("pmine2", Mine(true), 128);

    // The game holds these two but never shows them.
    for (const char* name : {"bultourl", "Kaboom2"}) SaveMesh(name, {});
}

const Recipe kMunitions{"munitions", Pack::kMesh, MakeMunitions};

}  // namespace
}  // namespace datagen
