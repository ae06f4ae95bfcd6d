#include <gtest/gtest.h>

#include <cmath>

#include "core/maths/random.h"
#include "platform/input/input.h"
#include "scene/render_object.h"
#include "support/ship_arena.h"
#include "vehicles/controls/human_controls.h"
#include "vehicles/ship/body/ground_contact.h"

namespace {

constexpr float kAt60Hz = 25.0f / 60;

// What the tuning values were laid out for, worked out from the formulas alone.
struct Figures {
    int character;
    float topSpeed;
    float strafeSpeed;
    float degreesASecond;
    float coastingDistance;  // top speed x (1 / friction - 1)
};

constexpr Figures kFigures[] = {
    {kTruckCharacter, 31, 27, 82, 412},
    {kMediumCharacter, 38, 32, 97, 595},
    {kHandyCharacter, 36, 37, 119, 414},
    {kFastCharacter, 48, 33, 103, 912},
};

float HeadingInDegrees(const OShip& ship) {
    const Vec3& forward = ship.BodyPart()->local.r2;
    return std::atan2(forward.x, forward.z) * kUnitsPerRadian * kDegreesPerUnit;
}

class Driving : public testing::TestWithParam<std::tuple<Figures, float>> {
protected:
    // Plays the time of that many 40-ms frames, and returns the way that the ship has come.
    Vec3 Play(float frames) {
        const Vec3 start = ship->Position();
        arena->Run(static_cast<int>(std::lround(frames / step)), step);
        return ship->Position() - start;
    }

    void Hold(Key key, bool down = true) { KeyState[static_cast<std::size_t>(key)] = down; }

    const Figures figures = std::get<0>(GetParam());
    const float step = std::get<1>(GetParam());
    std::unique_ptr<ShipArena> arena;
    OShip* ship = nullptr;
};

TEST_P(Driving, TheKeyboardGivesTheFiguresOfTheTuning) {
    arena = std::make_unique<ShipArena>(ShipArena::kDryGround, 12);
    ship = &arena->AddShip(figures.character);
    ship->SetControls(std::make_unique<HumanControls>(HumanControls::Mode::kPilot));
    const auto expectNear = [](float measured, float expected, const char* what) {
        EXPECT_NEAR(measured, expected, expected / 10) << what;
    };

    Play(100);
    expectNear(ship->Position().y - ShipArena::kDryGround, 104, "hover");

    Hold(Key::kUp);
    Play(100);
    expectNear(Play(10).z / 10, figures.topSpeed, "top");
    Hold(Key::kUp, false);
    float coasted = Play(1).z;
    for (int frame = 0; frame < 200 && ship->Body().VelocitySum().z > 1; ++frame) coasted += Play(1).z;
    expectNear(coasted, figures.coastingDistance, "coast");
    Play(100);

    Hold(Key::kV);
    Play(100);
    expectNear(Play(10).x / 10, figures.strafeSpeed, "strafe");
    Hold(Key::kV, false);
    Play(100);

    Hold(Key::kRight);
    Play(25);
    const float before = HeadingInDegrees(*ship);
    Play(25);
    expectNear(std::fmod(HeadingInDegrees(*ship) - before + 360, 360), figures.degreesASecond, "turn");
}

TEST_P(Driving, TenMinutesAtRandomOverHillsEndInsideTheWalls) {
    constexpr float kWall = 2400;
    arena = std::make_unique<ShipArena>([](float x, float z) {
        const float hills = 400 + 130 * std::sin(x / 420) * std::cos(z / 510) + 50 * std::sin((x + z) / 260);
        return hills + std::clamp((std::max(std::abs(x), std::abs(z)) - kWall) * 2.5f, 0.0f, 1000.0f);
    });
    ship = &arena->AddShip(figures.character);
    PrivateRandom random;
    const auto axis = [&random] { return static_cast<float>(random.Draw() % 3 - 1); };

    for (int second = 0; second < 600; ++second) {
        if (second % 2 == 0) PilotOf(*ship).steering = {random.Draw() % 4 ? 1 : axis(), axis(), axis()};
        ship->Stores().Refill();
        ParticleList.DeleteAll();
        Play(25);
        const Vec3& position = ship->Position();
        ASSERT_TRUE(ship->IsAlive()) << "after " << second << " s";
        ASSERT_LT(std::max(std::abs(position.x), std::abs(position.z)), kWall + 400) << "after " << second << " s";
        ASSERT_GT(position.y, LandscapeHeightAt(position)) << "after " << second << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, Driving, testing::Combine(testing::ValuesIn(kFigures), testing::Values(1, kAt60Hz)),
                         [](const auto& info) {
                             const char* rate = std::get<1>(info.param) == 1 ? "25Hz" : "60Hz";
                             return "Character" + std::to_string(std::get<0>(info.param).character) + "At" + rate;
                         });

TEST(Ground, GentleSlopesAreClimbedAndSteepOnesAreNot) {
    for (const auto& [degrees, climbed] : {std::pair{30.0f, true}, {55.0f, false}}) {
        const float rise = std::tan(degrees * kUnitsPerDegree / kUnitsPerRadian);
        ShipArena arena{[rise](float, float z) { return 200 + std::clamp((z - 500) * rise, 0.0f, 800.0f); }};
        OShip& ship = arena.AddShip(kMediumCharacter, 0, -500);
        PilotOf(ship).steering.thrust = 1;
        for (int frame = 0; frame < 250 && ship.Position().y < 1000; ++frame) arena.Run();
        EXPECT_EQ(ship.Position().y >= 1000, climbed) << degrees;
        EXPECT_TRUE(ship.IsAlive());
    }
}

TEST(Ground, AWallAheadStopsTheShipAndOneAtACornerTurnsItAside) {
    // A block that covers x below 0 and z beyond 1000.
    ShipArena arena{[](float x, float z) { return x < 0 && z > 1000 ? 1200.0f : 200.0f; }};
    OShip& ship = arena.AddShip(kMediumCharacter);
    const auto moveFrom = [&](float x) {
        ship.PlaceAtStartPoint({{x, 200, 880}}, Arrival::kFresh);
        arena.Run();
        return GroundCollision(ship, {0, -10, 40});
    };

    EXPECT_EQ(moveFrom(400), (Vec3{0, -10, 40}));
    EXPECT_EQ(moveFrom(-400), (Vec3{0, -8, 0}));

    // Half of the speed, at 22.5 degrees to the right.
    const Vec3 slide = moveFrom(-60);
    EXPECT_NEAR(slide.x, 7.65f, 0.01f);
    EXPECT_NEAR(slide.z, 18.48f, 0.01f);
}

TEST(Collisions, ShipsThatMeetHeadOnBounceApart) {
    ShipArena arena;
    OShip& first = arena.AddShip(kFastCharacter, 0, -2000);
    OShip& second = arena.AddShip(kTruckCharacter, 0, 2000, -kHalfTurn);
    PilotOf(first).steering.thrust = PilotOf(second).steering.thrust = 1;

    for (int frame = 0; frame < 200 && second.Position().z - first.Position().z > 320; ++frame) arena.Run();
    PilotOf(first).steering.thrust = PilotOf(second).steering.thrust = 0;
    arena.Run();
    EXPECT_LT(first.Body().VelocitySum().z, 0);
    EXPECT_GT(second.Body().VelocitySum().z, 10);
    arena.Run(25);
    EXPECT_GT(second.Position().z - first.Position().z, 450);
}

TEST(Mouse, EveryCountTurnsTheShipByThreeFifthsOfADegree) {
    ShipArena arena;
    OShip& ship = arena.AddShip(kMediumCharacter);
    arena.Settle();
    MouseDeltaX = 15;
    arena.Run(5);
    EXPECT_NEAR(HeadingInDegrees(ship), 45, 2);
}

TEST(Fuel, DrivingBurnsItAndAnEmptyTankLeavesAThirdOfTheThrust) {
    ShipArena arena{ShipArena::kDryGround, 12};
    OShip& ship = arena.AddShip(kMediumCharacter);
    arena.Settle();
    EXPECT_EQ(ship.Fuel(), 400000);

    PilotOf(ship).steering.thrust = 1;
    arena.Run(20);
    const float fuel = ship.Fuel();
    arena.Run(10);
    EXPECT_EQ(ship.Fuel(), fuel - 1000);

    EXPECT_FALSE(ship.AddFuel(-1000000));
    arena.Run(120);
    EXPECT_NEAR(ship.Body().VelocitySum().z, 38.0f / 3, 2);
}

TEST(RemoteBody, ExtrapolatesFromTwoStatesUntilTheyAreASecondOld) {
    ShipBody body;
    Matrix pose;
    const auto stepAt = [&](int frame) {
        TickCount = frame * kTicksPerFrame;
        body.StepRemote(pose);
        return pose.t.x;
    };

    pose.t.x = 90;
    EXPECT_FLOAT_EQ(stepAt(99), 90);
    body.SetNetworkState({100, 0, 0}, {});
    for (int frame = 100; frame < 120; ++frame) stepAt(frame);
    EXPECT_FLOAT_EQ(pose.t.x, 100);

    // 10 units a frame. The smoothing lags by some four and a half frames.
    body.SetNetworkState({300, 0, 0}, {});
    for (int frame = 120; frame < 145; ++frame) stepAt(frame);
    const float last = stepAt(145);
    EXPECT_NEAR(last, 550 - 45, 3);
    EXPECT_NEAR(body.VelocitySum().x, -10, 0.01f);
    EXPECT_EQ(stepAt(146), last);
}

// After a stall the states that were held up come a frame apart, but as far apart as the ship went meanwhile.
TEST(RemoteBody, IsNeverCarriedFurtherThanItsTopSpeedTakesIt) {
    constexpr float kTopSpeed = 60;
    ShipBody body;
    body.SetHandling({.maxUpSpeed = 30, .maxDownSpeed = 45, .maxHorizontalSpeed = kTopSpeed});
    ShipBody unlimited;
    Matrix pose;
    Matrix freePose;
    const auto stepAt = [&](int frame) {
        TickCount = frame * kTicksPerFrame;
        body.StepRemote(pose);
        unlimited.StepRemote(freePose);
    };
    const auto hear = [&](float x) {
        body.SetNetworkState({x, 0, 0}, {});
        unlimited.SetNetworkState({x, 0, 0}, {});
    };

    // Steady states, 20 units a frame, go as they always went.
    for (int frame = 100; frame < 130; ++frame) {
        if (frame % 2 == 0) hear(static_cast<float>(frame - 100) * 20);
        stepAt(frame);
        ASSERT_EQ(pose.t, freePose.t) << frame;
    }

    hear(1280);
    stepAt(160);
    hear(2180);
    for (int frame = 161; frame < 190; ++frame) {
        stepAt(frame);
        ASSERT_LE(pose.t.x, 2180 + kTopSpeed * static_cast<float>(frame - 161)) << frame;
    }
    EXPECT_GT(freePose.t.x, 10000);
}

}  // namespace
