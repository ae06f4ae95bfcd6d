#include <gmock/gmock.h>

#include "core/clock.h"
#include "core/maths/quaternion.h"
#include "core/maths/random.h"
#include "core/maths/sample_buffer.h"
#include "host/clock/clock.h"
#include "support/next_draw.h"

namespace {

float Difference(const Matrix& a, const Matrix& b) {
    return std::max({Distance(a.r0, b.r0), Distance(a.r1, b.r1), Distance(a.r2, b.r2), Distance(a.t, b.t)});
}

constexpr float kRounding = 1e-4f;

TEST(Random, StartsWithTheKnownSequence) {
    RandomTable.Reset();
    for (const int expected : {378, 612, 990, 1602, 2592, 391}) EXPECT_EQ(RandomTable.Draw(), expected);
}

// A chance of the computer pilots is a double such as 0.4 + 0.2, which a draw rounded to a float would miss.
TEST(Random, AChanceIsTheDrawTimesTheDoubleNearestOneIn65535) {
    const std::pair<std::uint16_t, double> cases[] = {
        {0, 0.0}, {1, 1.5259021896696422e-05}, {13107, 0.2}, {39321, 0.6}, {65535, 1.0}};
    for (const auto& [draw, chance] : cases) {
        ASSERT_TRUE(DrawUntilNext(draw));
        EXPECT_EQ(RandomChance(), chance) << draw;
    }
    RandomTable.Reset();
}

TEST(Angles, WrapAndSurviveWildInput) {
    const std::pair<double, int> cases[] = {{-1.9, -1}, {65537.5, 1}, {40000, -25536}, {1e30, 0}, {std::nan(""), 0}};
    for (const auto& [units, angle] : cases) EXPECT_EQ(ToBinAngle(units), angle) << units;
    EXPECT_EQ(ToInt(-1e30), INT32_MIN);
    EXPECT_NEAR(Vec3ToAngles({0, 1.0000002f, 0}).x, -kQuarterTurn, 1);
    for (int angle = 0; angle < kFullTurn; angle += 64)
        ASSERT_NEAR(Sin(angle + 63), std::sin(angle * M_PI / 32768), 1e-6);
}

TEST(Matrices, EulerAnglesTurnAboutXThenYThenZ) {
    const AngleTriple angles{0x1040, -0x2800, 0x6000};
    Matrix x, y, z, turned, turnedLocally;
    x.SetRotationX(angles.x);
    y.SetRotationY(angles.y);
    z.SetRotationZ(angles.z);
    turned.TurnX(angles.x);
    turned.TurnY(angles.y);
    turned.TurnZ(angles.z);
    turnedLocally.TurnLocalZ(angles.z);
    turnedLocally.TurnLocalY(angles.y);
    turnedLocally.TurnLocalX(angles.x);

    const Matrix expected = Matrix::FromAngles(angles);
    for (const Matrix& m : {MatrixMultiply(z, MatrixMultiply(y, x)), turned, turnedLocally}) {
        EXPECT_LT(Difference(m, expected), kRounding);
    }
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(MatrixToAngles(expected)[axis], angles[axis], 1);
    EXPECT_LT(Distance(Matrix::FromAngles({0, kQuarterTurn, 0}).r2, Vec3UnitX), kRounding);
    EXPECT_NEAR(MatrixToAnglesUpright(Matrix::FromAngles({0x400, 0x7000, 0x400})).y, 0x7000, 1);
}

TEST(Matrices, InversesUndoTheirMatrix) {
    Matrix m = Matrix::FromAngles({0x1000, 0x2000, 0x3000}, {5, -6, 7});
    EXPECT_LT(Difference(MatInvMul(m, m), Matrix{}), kRounding);
    m.ScaleRows({2, 3, -4});
    EXPECT_LT(Difference(MatrixMultiply(MatrixInverse(m).value(), m), Matrix{}), kRounding);
    m.r1 = Vec3Zero;
    EXPECT_FALSE(MatrixInverse(m));
}

TEST(Matrices, AJointReturnsToItsNearerLimit) {
    for (const auto& [from, to] : {std::pair{0x800, 0x800}, {0x3000, 0x1000}, {-0x5000, -0x1000}}) {
        Matrix joint = Matrix::FromAngles({0, from, 0});
        joint.ClampAnglesLocal({0, -0x1000, 0}, {0, 0x1000, 0});
        EXPECT_NEAR(MatrixToAngles(joint).y, to, 64) << from;
    }
}

TEST(Quaternions, CarryAnyRotationHalfTurnsIncluded) {
    const Matrix cases[] = {
        Matrix::FromAngles({0x1000, 0x2000, 0x3000}), Matrix::FromAngles({0x7000, 0x400, 0x800}),
        Matrix::FromAngles({0x400, 0x7000, 0x800}),   Matrix::FromAngles({0x400, 0x800, 0x7000}),
        {{-1, 0, 0}, {0, 1, 0}, {0, 0, -0.9999999f}},
    };
    for (const Matrix& m : cases) EXPECT_LT(Difference(QuaternionToMatrix(MatrixToQuaternion(m)), m), kRounding);
}

TEST(Quaternions, SlerpTakesTheShorterArc) {
    const Quaternion quarterTurnNegated{0, -0.70710678f, 0, -0.70710678f};
    const Matrix halfWay = QuaternionToMatrix(Quaternion::Slerp({}, quarterTurnNegated, 0.5f));
    EXPECT_NEAR(MatrixToAngles(halfWay).y, kQuarterTurn / 2.0, 128);
}

TEST(SampleBuffers, WeighSamplesByAge) {
    TickCount = 0;
    PSampleBuffer buffer{2, {3, 0, 0}};
    TickCount = kTicksPerFrame;  // half the span, so the older sample has half the weight
    buffer.Push({9, 0, 0});
    EXPECT_FLOAT_EQ(buffer.Average().x, 7);
    TickCount = 3 * kTicksPerFrame;
    EXPECT_FLOAT_EQ(buffer.Average().x, 9);
}

TEST(FrameClock, AVeryLongFrameCountsInTicksButStepsOnce) {
    const std::tuple<int, int, float> cases[] = {{50'000, 320, 1.25f}, {2'000'000, 12'820, 1}, {155, 0, 0.003875f}};
    for (const auto& [microseconds, ticks, step] : cases) {
        TickCount = INT32_MAX;
        StartFrameClock();
        host::SleepMicroseconds(microseconds);
        UpdateFrameClock();
        EXPECT_EQ(TicksSince(INT32_MAX), ticks);
        EXPECT_FLOAT_EQ(FrameStep, step);
    }
}

}  // namespace
