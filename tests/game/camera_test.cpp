#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/console/command.h"
#include "game/view/camera_geometry.h"
#include "game/view/cameraman.h"
#include "raster/viewport.h"
#include "scene/render_object.h"
#include "support/ship_arena.h"

namespace {

MATCHER_P2(IsNear, point, tolerance, testing::PrintToString(std::array{point.x, point.y, point.z})) {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
    return Distance(arg, point) <= tolerance;
}

// Level ground with a high plateau along its southern edge.
class CameraRig : public testing::Test {
protected:
    static constexpr float kCliff = -2000;

    CameraRig() {
        VehicleTunings[IndexOf(VehicleType::kMedium)].camera = {.firstPerson = {1800, 180, 0, 250},
                                                                .middle = {},
                                                                .chase = {1800, 100, 0, 250},
                                                                .eyeOffsetInWorld = {0, 60, 0},
                                                                .eyeOffsetOnShip = {0, 0, 40}};
        ViewportState.FocalY = -277;
        FrameStep = 1;
        TickCount = 0;       // the orbit follows the clock
        CameraPullback = 0;  // a hill met by an earlier rig would still be pushing the camera in
        Put(ship, {0, 200, 0});
        cameraman.SetShip(ship.BodyPart(), VehicleType::kMedium);
    }

    static void Put(OShip& subject, const Vec3& position, BinAngle heading = 0) {
        subject.BodyPart()->local = subject.BodyPart()->world = Matrix::FromAngles({0, heading, 0}, position);
    }

    void Film(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            TickCount += kTicksPerFrame;
            CameramanList.TickAll();
        }
    }

    ShipArena arena{[](float, float z) { return z < kCliff ? 1000.0f : 0.0f; }};
    OShip& ship = arena.AddShip(kMediumCharacter);
    PCamera& camera = arena.world.camera;
    Cameraman cameraman{camera};
};

// ---- The cameraman

using Chase = CameraRig;

// It circles a point 1000 ahead of the ship at a distance of 1800, and the horizon is at row 100 - 277 / 2 * 250 /
// 1800.
constexpr float kChaseShift = 80.764f / 120 - 1;

TEST_F(Chase, TheCameraSettlesBehindTheShipAndSwingsAThirdOfATurnAFrame) {
    Film(1);
    EXPECT_THAT(camera.Position(), IsNear(Vec3{0, 450, -800}, 15));
    EXPECT_NEAR(camera.verticalShift, 0.2f * kChaseShift, 1e-3) << "the newest of ten counts twice";
    Film(8);
    EXPECT_NEAR(camera.verticalShift, kChaseShift, 1e-3);

    Put(ship, {-1000, 200, 1000}, kQuarterTurn);
    Film(1);
    EXPECT_THAT(camera.Position(), IsNear(Vec3{-900, 450, 1000 - 1559}, 15));
    Film(30);
    EXPECT_THAT(camera.Position(), IsNear(Vec3{-1800, 450, 1000}, 25));
}

TEST_F(Chase, AHillPushesTheCameraInAtOnceAndItDriftsOutSlowly) {
    Film(1);
    Put(ship, {0, 200, kCliff + 420});
    Film(30);
    EXPECT_THAT(camera.Position(), IsNear(Vec3{0, 450, kCliff + 20}, 25));

    Put(ship, {0, 200, kCliff + 1000});
    Film(1);
    const float pushed = camera.Position().z;
    Film(10);
    EXPECT_NEAR(camera.Position().z, pushed - 80, 1);
}

TEST_F(Chase, AWreckIsCircledOnceIn65536Ticks) {
    cameraman.SetMode(CameraMode::kOrbit);
    Film(64);
    const Vec3 first = camera.Position();
    EXPECT_THAT(first, IsNear(Vec3{1800, 450, 0}, 120));
    Film(128);
    EXPECT_THAT(camera.Position(), IsNear(Vec3{-first.x, 450, -first.z}, 25));
}

TEST_F(Chase, TheViewSwitchesOnlyAfterADelayAndTheCockpitLooksDown) {
    for (int frame = 0; frame < 11; ++frame) cameraman.SwitchView(ViewSwitch::kFirstPerson, ship);
    EXPECT_FALSE(cameraman.IsFirstPerson());
    cameraman.SwitchView(ViewSwitch::kFirstPerson, ship);
    cameraman.SwitchView(ViewSwitch::kChase, ship);
    EXPECT_TRUE(ship.ArePartsHidden());

    Put(ship, {0, 200, 0}, kQuarterTurn);
    cameraman.SetPitchOffset(0.5f);
    cameraman.UpdateFirstPerson();
    Film(1);
    EXPECT_THAT(camera.Position(), IsNear(Vec3{40, 260, 0}, 0.1f));
    EXPECT_NEAR(camera.verticalShift, 0.5 + (180 - 277.0 / 2 * 1260 / 2460) / 120 - 1, 1e-3);
}

TEST_F(Chase, TheTimedFilterForgetsWhatIsOlderThanItsWindow) {
    ExecuteCommandLine("filter 1");
    Film(1);
    EXPECT_NEAR(camera.verticalShift, kChaseShift / 1.5f, 1e-3) << "a sample half a window old weighs a half";
    Film(1);
    EXPECT_NEAR(camera.verticalShift, kChaseShift, 1e-3);
    ExecuteCommandLine("filter");
}

TEST_F(Chase, AFilterOfNoSizeIsRefused) {
    for (const char* line : {"cam_pos_filter 0", "cam_pitch_filter -3"}) ExecuteCommandLine(line);
    Film(9);
    EXPECT_THAT(camera.Position(), IsNear(Vec3{0, 450, -800}, 15));
    EXPECT_NEAR(camera.verticalShift, kChaseShift, 1e-3);
}

TEST_F(Chase, TheCameraCommandsDoNothingOnceTheNewestCameramanIsGone) {
    Put(arena.AddShip(kTruckCharacter, 1500, 0), {1500, 200, 0});
    std::make_unique<Cameraman>(camera).reset();
    ExecuteCommandLine("cam_view debug");
    Film(1);
    EXPECT_THAT(camera.Position(), IsNear(Vec3{0, 450, -800}, 15)) << "behind its own ship";
}

// ---- The demos' camera

class Spectating : public CameraRig {
protected:
    Spectating() {
        Put(ship, {-2500, 200, 0});
        Put(other, {1500, 200, 0});
        ExecuteCommandLine("cam_view debug");
    }

    bool ShowsOther() const { return camera.Position().x > 0; }

    int FramesToNextCut() {
        const bool before = ShowsOther();
        int frames = 0;
        for (; ShowsOther() == before && frames < 200; ++frames) Film(1);
        return frames;
    }

    OShip& other = arena.AddShip(kTruckCharacter, 1500, 0);
};

TEST_F(Spectating, ItStandsAheadOfEachShipInTurnForTwoToFourSeconds) {
    Film(1);
    for (int shot = 0; shot < 10; ++shot) {
        ASSERT_EQ(ShowsOther(), shot % 2 == 1);
        const Vec3 offset = camera.Position() - (ShowsOther() ? other : ship).BodyPart()->Position();
        EXPECT_THAT(FlatLength(offset), testing::AllOf(testing::Ge(499), testing::Le(1701)));
        EXPECT_THAT(offset.y, testing::AllOf(testing::Ge(50), testing::Lt(300)));
        EXPECT_GE(offset.z, std::abs(offset.x));
        EXPECT_THAT(FramesToNextCut(), testing::AnyOf(50, 75, 100));
    }
}

TEST_F(Spectating, ItCutsAwayFromAShipThatPassesOrStaysTooNearToBeFramed) {
    Film(1);
    Put(ship, camera.Position() - Vec3{0, 100, 240});
    EXPECT_EQ(FramesToNextCut(), 2);
    Put(other, camera.Position() - Vec3{0, 100, 390});
    EXPECT_EQ(FramesToNextCut(), 15) << "half a second, and the frames that notice it";
}

TEST_F(Spectating, ItFindsRoomBesideAShipThatFacesACliff) {
    Put(ship, {-1000, 200, kCliff + 300}, -kHalfTurn);
    EXPECT_NEAR(TerrainFreeDistance(ship.BodyPart()->Position(), -Vec3UnitZ, 1200), 300 - 32, 10);
    for (int shot = 0; shot < 10; ++shot) {
        ExecuteCommandLine("cam_view debug");
        Film(1);
        const Vec3& place = camera.Position();
        if (FlatLength(place - ship.BodyPart()->Position()) > 801) {
            EXPECT_GT(place.z, kCliff - 10);
        } else {
            EXPECT_GE(place.y, 800) << "a near camera is lifted towards the top instead";
        }
    }
}

}  // namespace
