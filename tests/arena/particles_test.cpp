#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "core/console/command.h"
#include "core/maths/random.h"
#include "core/resources/replication.h"
#include "match/net_state.h"
#include "scene/segment_node.h"
#include "support/effect_stage.h"

namespace {

using enum CurveMode;

template <class T>
std::vector<T> Steps(const Animated<T, typename ParamAnimator<T>::Rate>& parameter, std::size_t count) {
    ParamAnimator<T> animator;
    std::vector<T> values;
    while (values.size() < count) values.push_back(animator.Step(parameter));
    return values;
}

TEST(ParamCurves, RampsFollowTheirModes) {
    FrameStep = 1;
    const std::pair<CurveMode, std::vector<int>> cases[] = {
        {kConstant, {2, 2}},         {kRiseAndRepeat, {6, 10, 2, 6}}, {kFallAndRepeat, {8, 4, 12, 8}},
        {kRise, {2, 6, 10, 12, 12}}, {kFall, {12, 8, 4, 2, 2}},       {kPingPong, {6, 10, 12, 8, 4, 2, 6}},
        {CurveMode{13}, {0, 0}},
    };
    for (const auto& [mode, values] : cases) {
        EXPECT_EQ(Steps<int>({2, 12, mode, 4}, values.size()), values);
        EXPECT_THAT(Steps<float>({2, 12, mode, 4}, values.size()), testing::ElementsAreArray(values));
    }
    EXPECT_THAT(Steps<std::uint16_t>({0, 5, kFallAndRepeat, 4}, 2), testing::ElementsAre(1, 65533));

    FrameStep = 0.5f;
    EXPECT_THAT(Steps<int>({2, 12, kRiseAndRepeat, 4}, 3), testing::Each(2));
    EXPECT_THAT(Steps<float>({2, 12, kRiseAndRepeat, 4}, 3), testing::ElementsAre(4, 6, 8));
}

TEST(ParamCurves, RandomModesTakeOneDrawForEachChange) {
    FrameStep = 1;
    RandomTable.Reset();
    const float a = RandomUnit() * 10;
    const float b = RandomUnit() * 10;
    const std::pair<CurveMode, std::vector<float>> cases[] = {
        {kRandomOnce, {10 * a, 10 * a}},
        {kRandom, {10 * a, 10 * b}},
        {kRandomRiseAndRepeat, {a, a + b}},
        {kRandomFallAndRepeat, {100 - a, 100 - a - b}},
        {kRandomRise, {0, a}},
        {kRandomFall, {100, 100 - a}},
        {kRandomPingPong, {a, a + b}},
    };
    for (const auto& [mode, values] : cases) {
        RandomTable.Reset();
        EXPECT_THAT(Steps<float>({0, 100, mode, 10}, 2), testing::Pointwise(testing::FloatNear(1e-4f), values));
    }
}

constexpr Vec3 kAloft{100, 1000, 100};

class Emitters : public testing::Test, public EffectStage {
protected:
    Emitters() { AddSequence("puff", 100); }

    static SharedParticleType Puff() { return MakeParticleType({.look = AnimationLook{}, .names = {"puff"}}); }

    // The frames for which a single particle exists after the one that emitted it.
    int LifeOf(const ParticleType& type, const Vec3& start = kAloft) {
        SpawnEmitter(start, {.direction = Vec3UnitX, .maxCount = 1}, MakeParticleType(type));
        Play();
        int frames = 0;
        for (; !ParticleList.IsEmpty() && frames < 1000; ++frames) Play();
        return frames;
    }
};

TEST_F(Emitters, ABurstSkipsItsFirstEmissionsAndEndsInTheNextUpdate) {
    const WeakObject emitter = &SpawnEmitter(kAloft, {.maxCount = 5, .skipCount = 3}, Puff());
    Play();
    EXPECT_EQ(Particles().size(), 2u);
    EXPECT_GT(LitPixels(), 0);
    EXPECT_TRUE(emitter);
    Play();
    EXPECT_FALSE(emitter);
    EXPECT_EQ(Particles().size(), 2u);
}

TEST_F(Emitters, APeriodIsKeptExceptForTheFirstParticleAndDuringAPause) {
    const WeakObject emitter = &SpawnEmitter(kAloft, {.life = 2560, .period = 1024}, Puff());
    Play(4);
    EXPECT_EQ(Particles().size(), 1u);

    PauseGameClock(true);
    Play(50);
    PauseGameClock(false);
    Play(6);
    EXPECT_EQ(Particles().size(), 3u);
    EXPECT_TRUE(emitter);
    Play();
    EXPECT_FALSE(emitter);
}

TEST_F(Emitters, NothingIsMadeAtTheOriginOrWithTheSwitchOff) {
    const WeakObject unplaced = &SpawnEmitter(Vec3Zero, {.life = 1, .maxCount = 3}, Puff());
    Play(3);
    EXPECT_TRUE(unplaced);

    ExecuteCommandLine("particle");
    unplaced->local.t = kAloft;
    Play(2);
    EXPECT_FALSE(unplaced);
    EXPECT_TRUE(ParticleList.IsEmpty());
    EXPECT_THAT(console.Out(), testing::EndsWith("Particle is disabled.\n"));
    ExecuteCommandLine("particle");
}

TEST_F(Emitters, ParticlesStartAtTheOffsetAndFlyAlongTheTurnedDirection) {
    PFrame carrier{&world.scene};
    carrier.local = Matrix::FromAngles({0, kQuarterTurn, 0}, kAloft);
    const SharedParticleType type = Puff();
    type->speed = 7;
    const auto emitter = AttachEmitter(
        carrier, {0, 0, 50}, {.offset = Vec3{10, kOnTheGround, 20}, .direction = Vec3{0, 0, 3}, .maxCount = 1}, type);
    Play();

    ASSERT_EQ(Particles().size(), 1u);
    EXPECT_LT(Distance(Particles()[0]->Node().Position(), {160, kDryGround, 120}), 0.01f);
    EXPECT_LT(Distance(Particles()[0]->Motion().Velocity(), {7, 0, 0}), 0.01f);
}

TEST_F(Emitters, ATrailGrowsWhileItMovesAndIsJoinedThroughMidpoints) {
    auto emitter = AttachEmitter(world.scene, kAloft, {.period = kWhenMoved},
                                 MakeParticleType({.look = TrailLook{.width = 60, .doubled = true}}));
    Play(3);
    ASSERT_EQ(Particles().size(), 1u);

    emitter->local.t.x += 400;
    Play();
    ASSERT_EQ(Particles().size(), 3u);
    const auto& head = static_cast<PSegmentNode&>(emitter->LastParticle()->Node());
    EXPECT_EQ(head.Partner()->Position(), (Vec3{300, 1000, 100}));
    EXPECT_EQ(head.Partner()->Partner(), &Particles()[0]->Node());
    EXPECT_GT(LitPixels(), 100);

    emitter.Reset();
    Play(130);
    EXPECT_TRUE(ParticleList.IsEmpty());
}

TEST_F(Emitters, ATrailIsNoDenserAtAHighFrameRate) {
    OEmeter& emitter = SpawnEmitter(kAloft, {.period = kWhenMoved}, Puff());
    for (int update = 0; update < 60; ++update) {
        emitter.local.t.x += 10;
        Play(1, 25.0f / 60);
    }
    EXPECT_NEAR(Particles().size(), 25, 1);
}

TEST_F(Emitters, EachRuleEndsAParticle) {
    constexpr Vec3 kGrounded{100, kDryGround, 100};
    AddSequence("blink", 3);
    AddMesh("blink");

    EXPECT_EQ(LifeOf({.look = TrailLook{}, .life = 1024}), 5);
    EXPECT_EQ(LifeOf({.look = TrailLook{.colour = Falling({30, 10, 0}, {}, 10)}}), 3);
    EXPECT_EQ(LifeOf({.look = TrailLook{.width = Falling(20, 0, 10)}}), 2);
    EXPECT_EQ(LifeOf({.look = AnimationLook{}, .names = {"blink"}}), 5);
    EXPECT_EQ(LifeOf({.look = MeshLook{.animatedTexture = true}, .names = {"blink"}}), 4);
    EXPECT_EQ(LifeOf({.look = SpriteLook{}, .names = {"missing"}, .life = 512}), 3);
    EXPECT_EQ(LifeOf({.look = MeshLook{}, .names = {"missing"}}), 0);
    EXPECT_EQ(LifeOf({.look = TrailLook{}, .groundRule = GroundRule::kDieOnContact}, kGrounded), 1);
    EXPECT_EQ(LifeOf({.look = TrailLook{}, .groundRule = GroundRule::kDieAtLimit}, kGrounded), 3);
    EXPECT_EQ(LifeOf({.look = TrailLook{}, .speed = 4, .diesAtRest = true}, kGrounded), 3);
}

TEST_F(Emitters, MeshesSpinOrPointAlongTheirWay) {
    AddMesh("chip");
    for (const MeshLook::Spin spin : {MeshLook::Spin{0, 4096, 0}, MeshLook::Spin{MeshLook::kAlongVelocity, 0, 0}}) {
        const ParticleType type{.look = MeshLook{.scale = 2, .spin = spin}, .names = {"chip"}, .speed = 9, .drag = 0};
        SpawnEmitter(kAloft, {.direction = Vec3UnitX, .maxCount = 1}, MakeParticleType(type));
    }
    Play(5);

    ASSERT_EQ(Particles().size(), 2u);
    for (Particle* particle : Particles()) EXPECT_LT(Distance(particle->Node().local.r2, {2, 0, 0}), 0.05f);
}

TEST_F(Emitters, AWindBlowsUntilItsLastParticleIsGone) {
    const SharedParticleType type = MakeParticleType({.look = TrailLook{}, .life = 2560, .mass = 0.001f, .drag = 0});
    SpawnEmitter(kAloft, {.maxCount = 1}, type)
        .SetWind(OWind::Create({.mode = WindMode::kSteadyTurn, .turnSpeed = kQuarterTurn, .strength = 0.002f}));
    Play(2);
    const Vec3 firstGust = Particles()[0]->Motion().Velocity();
    EXPECT_NEAR(firstGust.Length(), 2, 0.01f);

    Play();
    EXPECT_NEAR(Dot(Particles()[0]->Motion().Velocity() - firstGust, firstGust), 0, 0.01f);
    Play(9);
    EXPECT_TRUE(ParticleList.IsEmpty());
    EXPECT_TRUE(WindList.IsEmpty());
}

TEST_F(Emitters, AClientsWindOnlyFollowsUpdates) {
    NetState = NetRole::kClient;
    const Ref<OWind> wind = OWind::Create({.mode = WindMode::kGusty, .strength = 5});
    const ByteBuffer update = ByteWriter{}.Vector({1, 0, 2}).Data();
    ByteReader in{update};
    wind->ApplyUpdate(in);
    Play();
    EXPECT_EQ(wind->Force(), (Vec3{1, 0, 2}));
}

// A burst of three trail particles that start 5 above the emitter.
ByteWriter TrailBurstRecord() {
    ByteWriter out;
    const auto curve = [&out](auto rate, int mode) { out.Write(rate).Int32(mode).Zeros(12); };
    out.Vector({0, 5, 0}).Vector({0, 5, 0}), curve(0.0f, 0);
    out.Vector({-1, 1, -1}).Vector({1, 1, 1}), curve(0.1f, 12);
    out.Int32(0x7FFFFFFF).Int32(3).Int32(0).Int32(0).Int32(0), curve(0, 0);
    out.Int32(0), curve(0, 0);
    out.Bytes(AsBytes("bolt")).Zeros(96).Int32(-1);

    out.Int32(4).Int32(1).Int32(0), curve(0, 0);
    out.Int32(32000).Int32(32000).Zeros(16).Float(0.5f).Float(0.5f).Float(0.5f).Float(0.5f);
    out.Int32(0).Int32(2).Int32(1).Text("");
    out.Float(5).Float(50), curve(3.0f, 5);
    out.Vector({}).Vector({90, 90, 90}), curve(6.0f, 6);

    out.Vector(Vec3UnitX).Vector(Vec3UnitY).Vector(Vec3UnitZ).Vector(kAloft);
    return out;
}

bool Receive(const ByteBuffer& record, bool dead = false) {
    ByteReader in{record};
    OEmeter::Class.Create(false).Detach()->ReadCreateData(in, dead);
    return in.Ok() && in.Remaining() == 0;
}

TEST_F(Emitters, TheCreationRecordIsWrittenAndReadByteForByte) {
    OEmeter& emitter = SpawnEmitter(
        kAloft,
        {.offset = Vec3{0, 5, 0}, .direction = Wandering({-1, 1, -1}, {1, 1, 1}, 0.1f), .maxCount = 3, .label = "bolt"},
        MakeParticleType({.look = TrailLook{.width = Rising(5, 50, 3), .colour = Falling({90, 90, 90}, {}, 6)}}));
    ByteWriter out;
    emitter.WriteCreateData(out);
    EXPECT_EQ(out.Data(), TrailBurstRecord().Data());
    emitter.Release();

    EXPECT_TRUE(Receive(out.Data()));
    EXPECT_TRUE(Receive(out.Data(), true));
    Play();
    ASSERT_EQ(Particles().size(), 3u);
    EXPECT_EQ(Particles()[0]->Node().Position(), (Vec3{100, 1005, 100}));
}

TEST_F(Emitters, EveryLookAndTheWindReachAPeer) {
    SetReplicationMode(true);
    Ref<OWind> wind = OWind::Create({});
    wind->Replicate();
    OEmeter& emitter = SpawnEmitter(kAloft, {.period = 99}, Puff());
    emitter.SetWind(std::move(wind));
    emitter.AddType(MakeParticleType({.look = SpriteLook{.scale = 3, .table = Adder}, .names = {"a", "b"}}));
    emitter.AddType(MakeParticleType({.look = MeshLook{.spin = {{1, 2, 3}}, .takesGroundColour = true}}));
    emitter.AddType(MakeParticleType({.look = MeshLook{.animatedTexture = true}, .diesAtRest = true}));

    ByteWriter sent, echoed;
    emitter.WriteCreateData(sent);
    ASSERT_TRUE(Receive(sent.Data()));
    OEmeter::Class.Current()->WriteCreateData(echoed);
    EXPECT_EQ(echoed.Data(), sent.Data());
    EXPECT_EQ(sent.Size(), 256 + (92 + 60) + (94 + 32 + Adder->Name().Length()) + 2 * (88 + 60) + 48u);
}

TEST_F(Emitters, ARecordThatMakesNoSenseIsRefused) {
    const std::pair<std::size_t, std::uint32_t> damages[] = {
        {0, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity())},
        {92, 4097},  // the burst's size
        {100, -5},   // the period
        {128, 8},    // the last type
        {252, 7},    // the wind
        {256, 5},    // the type code
        {264, 8},    // the last name
    };
    for (const auto& [offset, word] : damages) {
        ByteWriter record = TrailBurstRecord();
        record.Patch(offset, word);
        EXPECT_FALSE(Receive(record.Data())) << offset;
    }
    ByteBuffer cut = TrailBurstRecord().Data();
    cut.pop_back();
    EXPECT_FALSE(Receive(cut));

    Play();
    EXPECT_TRUE(ParticleList.IsEmpty());
}

}  // namespace
