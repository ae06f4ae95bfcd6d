// The four hulls. From behind the truck is a block with two stacks, the medium a wedge with a V of fins, the handy a
// ball in a hoop and the fast a needle under a wide wing.
#include <string>

#include "datagen/models/parts.h"
#include "datagen/models/vehicles.h"

namespace datagen {
namespace {

using namespace ink;
using enum View;

Shape Pair(const Shape& right) { return right.Symmetric(0); }

// Dark below and catching the sky above, between two heights.
Coat Glass(float fromY, float toY) {
    Coat coat{{&ramp::kCyan, 0.16f, 1}};
    for (const float share : {0.3f, 0.55f, 0.8f}) {
        coat = coat.Hoop(Mix(fromY, toY, share), toY + 20, {&ramp::kCyan, 0.12f + 0.5f * share, 1});
    }
    return coat;
}

Coat WithSeams(Coat coat, std::initializer_list<float> places) {
    for (const float z : places) coat = coat.Band(z - 2, z + 2, kSeam);
    return coat;
}

Coat WithNumber(const Coat& coat, const Livery& livery, Point centre, float height) {
    const Point half{height * 1.15f, height * 0.7f};
    const Shape figures = livery.number > 0 ? Legend(std::to_string(livery.number), centre, height)
                                            : Star(centre, 5, height * 0.65f, height * 0.28f);
    return coat.With(kRear, Rectangle(centre - half, centre + half, 3), Lamp(ramp::kSteel, 0.92f))
        .With(kRear, figures, kSoot);
}

// The axle from the hull to a pair of boosters, which stops short of them.
Model Outrigger(float z, float fromX, float toX) {
    const Model arm = Hull(kSquare, {{fromX, 13, 7}, {toX, 6, 5}}, Ends::kOpen).TurnedY(90).Moved({0, 0, z});
    return arm.Symmetric() * kGunmetal;
}

Model TruckChassis(const Livery& livery) {
    const Coat coat = WithSeams(livery.Paintwork(), {-84, -20, 36})
                          .Hoop(-40, -15, kGunmetal)
                          .With(kDeck, Rectangle({-20, -135}, {20, 30}), kGunmetal)
                          .With(kDeck, Hatched(Rectangle({-20, -135}, {20, 30}), 22, 90), kSeam)
                          .With(kRear, Rectangle({-62, -15}, {62, 14}), livery.body)
                          .With(kFaces, Rectangle({-62, -32}, {62, -16}), kSoot)
                          .With(kFaces, Hatched(Rectangle({-62, -32}, {62, -17}), 19, 40), Lamp(ramp::kGold, 0.8f))
                          .With(kRear, Pair(Rectangle({30, -10}, {56, 6}, 2)), kSoot)
                          .With(kRear, Pair(Rectangle({32, -8}, {46, 4})), Lamp(ramp::kRed, 0.62f))
                          .With(kRear, Pair(Rectangle({48, -8}, {54, 4})), Lamp(ramp::kFire, 0.72f))
                          .With(kFront, Hatched(Rectangle({-26, -13}, {26, 10}), 9, 0), kSoot)
                          .Lamp(kFront, {40, -2}, 10, ramp::kFire)
                          .Lamp(kFront, {-40, -2}, 10, ramp::kFire);
    return Hull(kBevelled, {{-148, 62, 24, -8}, {125, 62, 24, -8}, {150, 54, 22, -8}}) *
           WithNumber(coat, livery, {0, -1}, 17);
}

Model TruckCab(const Livery& livery) {
    const Ink pane{&ramp::kCyan, 0.36f, 0.8f};
    const Coat coat = livery.Paintwork()
                          .With(kFront, Pair(Rectangle({3, 31}, {43, 57}, 3)), pane)
                          .With(kFlank, Polygon({{56, 34}, {112, 34}, {96, 52}, {56, 52}}), pane)
                          .With(kRear, Rectangle({-56, 10}, {56, 70}), livery.body)
                          .With(kRear, Rectangle({-30, 43}, {30, 58}, 3), pane);
    const Coat lamps = Coat{kSoot}.With(kPlan, Hatched(Rectangle({-30, 0}, {30, 150}), 16, 0), Lamp(ramp::kFire, 0.7f));
    return Loft({{{-54, 16, 38}, {54, 16, 38}, {52, 16, 134}, {-52, 16, 134}},
                 {{-52, 56, 38}, {52, 56, 38}, {48, 56, 104}, {-48, 56, 104}},
                 {{-42, 66, 44}, {42, 66, 44}, {40, 66, 92}, {-40, 66, 92}}}) *
               coat +
           Box({-30, 66, 62}, {30, 74, 72}) * lamps;
}

Model Truck(const Livery& livery) {
    const Coat tankCoat = Coat{livery.body}.Band(-96, -72, livery.trim).Band(-36, -12, livery.trim);
    const Model tank = Barrel({{22, -126}, {22, 14}, {10, 34}}, 8, Ends::kOpen) * tankCoat +
                       Exhaust(22, 24, *livery.fire).Moved({0, 0, -150});
    const Model stack = Drum({{8, 20}, {8, 104}, {0, 104}}, 5, Ends::kOpen) *
                        Coat{kChrome}.Hoop(94, 110, kCharcoal).Hoop(76, 82, kSeam);

    const Coat skirtCoat = WithSeams(Coat{livery.body}.Hoop(-3, 7, livery.trim), {-28, 28}).Hoop(-30, -14, kGunmetal);
    const Model skirt = Hull(kKeeled, {{-84, 12, 14}, {-62, 24, 22}, {62, 24, 22}, {84, 12, 14}}) * skirtCoat;
    const Coat rackCoat = Coat{livery.trim}
                              .Band(66, 90, kGunmetal)
                              .With(kFaces, Rectangle({-14, -14}, {14, 14}), kSoot)
                              .With(kFaces, Pair(Circle({7, 7}, 5) | Circle({7, -7}, 5)), Lamp(ramp::kRed, 0.55f));
    const Model rack = Box({-17, -17, 0}, {17, 17, 78}) * rackCoat;

    const Model side =
        tank.Moved({40, 37, 0}) + stack.Moved({54, 0, 28}) + skirt.Moved({78, -4, 0}) + rack.Moved({80, 35, -10});
    return TruckChassis(livery) + TruckCab(livery) + side.Symmetric();
}

Model Medium(const Livery& livery) {
    const Coat coat = WithSeams(livery.Paintwork(), {-78, 6, 92})
                          .Hoop(-40, -9, kGunmetal)
                          .Band(126, 150, livery.trim)
                          .With(kRear, Rectangle({-60, -30}, {60, 18}), kGunmetal)
                          .With(kRear, Rectangle({-5, -12}, {5, 12}), Lamp(ramp::kRed, 0.6f));
    const Model body =
        Hull(kKeeled, {{-118, 52, 22}, {-60, 58, 28}, {10, 56, 28}, {90, 40, 17, -5}, {142, 14, 5, -11}}).Smoothed(28) *
        coat;
    const Model canopy = Hull(kArched, {{8, 23, 20, 18}, {44, 23, 26, 14}, {98, 12, 4, 8}}).Smoothed(70) *
                         Glass(16, 40).Band(40, 45, kGunmetal);
    const Model pedestal = Drum({{27, 26}, {22, 38}, {0, 38}}, 6, Ends::kOpen).Moved({0, 0, -36}) * kGunmetal;

    const Coat finCoat = Coat{livery.body}.Hoop(50, 72, livery.trim).Hoop(84, 100, Lamp(*livery.fire, 0.65f));
    const Model fin =
        Loft({{{-8, 0, -116}, {8, 0, -116}, {0, 0, -50}}, {{-4, 92, -136}, {4, 92, -136}, {0, 92, -108}}}) * finCoat;
    const Coat wingCoat = Coat{livery.body}
                              .With(kPlan, Rectangle({92, -80}, {108, 80}), livery.trim)
                              .With(kPlan, Line({72, -50}, {72, 40}, 4), kSeam);
    const Model wing = Plate({{50, -58}, {118, -52}, {118, -16}, {50, 58}}, -4, 6) * wingCoat;
    const Model tip = Barrel({{0, -66}, {8, -58}, {8, -4}, {0, 22}}, 4).Moved({122, 1, 0}) *
                      Coat{kChrome}.Band(-70, -56, Lamp(ramp::kRed, 0.6f));

    const Model side =
        fin.TurnedZ(-24).Moved({34, 14, 0}) + wing + tip + Exhaust(21, 20, *livery.fire).Moved({26, -1, -138});
    return body + canopy + pedestal + side.Symmetric() + Outrigger(100, 28, 60);
}

Model Handy(const Livery& livery) {
    const Coat coat = WithSeams(livery.Paintwork(), {-34, 56})
                          .Hoop(-50, -16, kGunmetal)
                          .Hoop(-16, -10, kChrome)
                          .Lamp(kFront, {24, 12}, 10, ramp::kFire)
                          .Lamp(kFront, {-24, 12}, 10, ramp::kFire);
    const Model egg =
        Barrel({{27, -84}, {46, -46}, {52, 4}, {42, 56}, {20, 88}}, 10).Scaled({1, 0.82f, 1}).Moved({0, 6, 0}) * coat;
    const Model bubble =
        Drum({{32, 34}, {29, 54}, {17, 68}, {0, 72}}, 8, Ends::kOpen).Scaled({1, 1, 1.25f}).Moved({0, 0, 14}) *
        Glass(40, 70);

    // The hoop rises from the flanks and carries a lamp at its crown.
    std::vector<std::vector<Vec3>> rings;
    for (int step = 0; step <= 8; ++step) {
        const auto at = [step](float radius, float z) {
            const Point p = Polar(22.5f * step, radius);
            return Vec3{p.x * 0.8f, p.y + 22, z - 0.35f * p.y};
        };
        rings.push_back({at(62, -50), at(76, -50), at(72, -24)});
    }
    const Coat hoopCoat = Coat{livery.trim}
                              .With(kPlan, Pair(Rectangle({24, -100}, {44, 0})), livery.body)
                              .With(kPlan, Rectangle({-9, -100}, {9, 0}), Lamp(ramp::kRed, 0.62f));
    const Model hoop = Loft(rings).Smoothed(40) * hoopCoat;
    const Model ear = Hull(kKeeled, {{-52, 13, 15}, {0, 17, 17}, {34, 8, 9}}).Smoothed(40).Moved({52, 12, 0}) *
                      Coat{livery.body}.Band(-20, -6, livery.trim);

    return egg + bubble + hoop + ear.Symmetric() + Exhaust(27, 22, *livery.fire, 10).Moved({0, 6, -102}) +
           Outrigger(80, 18, 50) + Outrigger(-80, 22, 50);
}

Model Fast(const Livery& livery) {
    const Coat coat = WithSeams(livery.Paintwork(), {-70, 62}).Hoop(-40, -9, kGunmetal).Band(128, 170, livery.trim);
    const Model body =
        Hull(kKeeled, {{-126, 40, 15}, {-70, 42, 21, 2}, {0, 30, 19, 1}, {90, 19, 11, -3}, {158, 4, 3, -8}})
            .Smoothed(28) *
        coat;
    const Model canopy =
        Hull(kArched, {{-84, 6, 4, 21}, {-26, 17, 24, 15}, {6, 17, 23, 14}, {66, 8, 3, 9}}).Smoothed(70) *
        Glass(14, 38).Band(-90, -24, livery.body);

    const Coat deltaCoat = livery.Paintwork().With(kPlan, Line({76, -80}, {26, 50}, 4), kSeam);
    const Model delta = Plate({{26, -72}, {104, -78}, {104, -56}, {16, 86}}, -7, 0) * deltaCoat;
    const Model prong = Barrel({{6, 30}, {6, 112}, {0, 150}}, 4, Ends::kOpen).Moved({32, -4, 0}) *
                        Coat{kChrome}.Band(104, 114, Lamp(*livery.fire, 0.7f));

    const Coat wingCoat = livery.Paintwork().With(kPlan, Pair(Rectangle({62, -170}, {76, -90})), livery.trim);
    const Model wing = Fin({{-150, 56}, {-148, 64}, {-108, 54}}, 176) * wingCoat;
    const Coat plateCoat = Coat{livery.trim}.Band(-170, -149, Lamp(ramp::kRed, 0.62f));
    const Model endPlate = Fin({{-152, 44}, {-104, 46}, {-122, 66}, {-156, 76}}, 6).Moved({91, 0, 0}) * plateCoat;
    const Model pylon = Fin({{-122, 0}, {-88, 0}, {-118, 44}, {-140, 44}}, 6).TurnedZ(-14).Moved({20, 13, 0}) *
                        livery.body.Shaded(0.8f);

    const Model side = delta + prong + endPlate + pylon + Exhaust(12, 14, *livery.fire, 6).Moved({29, -1, -138});
    return body + canopy + wing + side.Symmetric() + Exhaust(18, 24, *livery.fire).Moved({0, 1, -148}) +
           Outrigger(110, 12, 53) + Outrigger(-110, 36, 53);
}

}  // namespace

Model VehicleHull(const Livery& livery) {
    constexpr Model (*kBuilders[])(const Livery&) = {Truck, Medium, Handy, Fast};
    return kBuilders[static_cast<int>(livery.chassis)](livery);
}

}  // namespace datagen
