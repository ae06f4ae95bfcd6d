#include <gtest/gtest.h>

#include <limits>

#include "arena/effects/blasts/ballshock.h"
#include "arena/effects/blasts/debris_cloud.h"
#include "arena/effects/blasts/electric_wave.h"
#include "arena/effects/blasts/explosion.h"
#include "arena/effects/blasts/shockwave.h"
#include "match/net_state.h"
#include "support/effect_stage.h"
#include "support/recorded_wire.h"

namespace {

struct Dummy final : BlastTarget {
    explicit Dummy(const Vec3& position) : BlastTarget{1000, position} {}
    float Lost() const { return InitialEnergy() - Energy(); }
};

class Blasts : public testing::Test, public EffectStage {
protected:
    Blasts() {
        for (const char* name : {"firwal_s", "etrail_s", "ewave_s", "smoke1"}) AddSequence(name, 30);
    }

    OShip& HoveringShip(float x = 0, float z = 0) {
        OShip& ship = AddShip(kMediumCharacter, x, z);
        Play(100);
        return ship;
    }
};

TEST_F(Blasts, ABallshockFadesWithDistance) {
    OShip& ship = HoveringShip();
    const float shield = ship.Shield();
    const Vec3 centre = ship.BodyPosition() - Vec3{100, 0, 0};
    const Dummy atCentre{centre};
    const Dummy atRim{centre + Vec3{0, 0, 400}};

    BallshockBlast(kNoAttacker, centre, 0, 1000, 80);
    BallshockBlast(kNoAttacker, centre, -400, 1000, 80);
    BallshockBlast(kNoAttacker, centre, 400, 1000, 80);
    EXPECT_NEAR(shield - ship.Shield(), 60, 0.01f);
    EXPECT_EQ(atCentre.Lost(), 80);
    EXPECT_EQ(atRim.Lost(), 0);
}

TEST_F(Blasts, ABallshockThrowsAShipAsFarAtAnyFrameRate) {
    const auto throwAt = [this](float z, int framesPerStep) {
        OShip& ship = HoveringShip(0, z);
        FrameStep = 1.0f / static_cast<float>(framesPerStep);
        BallshockBlast(kNoAttacker, ship.BodyPosition() - Vec3{100, 0, 0}, 400, 300, 0);
        Play(20 * framesPerStep, FrameStep);
        return ship.BodyPosition().x;
    };
    const float slow = throwAt(-1000, 1);
    EXPECT_GT(slow, 20);
    EXPECT_NEAR(throwAt(1000, 2) / slow, 1, 0.25f);
}

TEST_F(Blasts, AShockwaveActsWhileItsRingPassesAndThenGoes) {
    OShip& ship = HoveringShip(1000, 0);
    const float shield = ship.Shield();
    const Dummy near{{0, kDryGround + 10, 525}};
    const Dummy far{{0, kDryGround + 10, 2500}};
    const int nodes = NodeCount();

    const WeakObject wave = &OShockwave::Spawn(kNoAttacker, {0, 900, 0},
                                               {.flags = ShockwaveFlags::kFollowsGround,
                                                .count = 16,
                                                .duration = 25 * kTicksPerFrame,
                                                .speed = 50,
                                                .kind = ShockwaveKind::kFireWall,
                                                .size = 2});
    Play(14);
    EXPECT_EQ(near.Lost(), 6 * 8);
    EXPECT_EQ(ship.Shield(), shield);
    Play(11);
    EXPECT_LT(ship.Shield(), shield - 80);
    EXPECT_GT(ship.BodyPosition().x, 1010);
    EXPECT_TRUE(wave);

    Play();
    EXPECT_FALSE(wave);
    EXPECT_EQ(far.Lost(), 0);
    EXPECT_EQ(NodeCount(), nodes);
}

TEST_F(Blasts, AnElectricWaveHurtsExceptOnAClient) {
    OShip& ship = HoveringShip();
    const float shield = ship.Shield();
    const Dummy target{{0, kDryGround + 55, 0}};
    const ElectricWaveSetup standing{.count = 4, .duration = 1, .size = 1};

    OElectricWave::Spawn(kNoAttacker, {}, standing);
    const float shipDistance = ship.BodyPosition().y - (kDryGround + 5);
    Play();
    EXPECT_NEAR(target.Lost(), 4 * 400 * 0.015f, 0.01f);
    EXPECT_NEAR(shield - ship.Shield(), 4 * (850 - shipDistance) * 0.015f, 0.5f);
    EXPECT_EQ(Particles().size(), 4u);

    NetState = NetRole::kClient;
    OElectricWave::Spawn(kNoAttacker, {}, standing);
    Play();
    EXPECT_NEAR(target.Lost(), 24, 0.01f);
    EXPECT_EQ(Particles().size(), 8u);
}

TEST_F(Blasts, AnExplosionLastsAsLongAsItsFireballOrUntilItsSmokeRises) {
    AddSequence("flash", 4);
    const struct {
        ExplosionSetup setup;
        int frames;
        bool smokes;
    } cases[] = {
        {{}, 1, false},
        {{.sequence = "missing"}, 1, false},
        {{.sequence = "flash", .smoke = Smoke::kLight}, 7, false},
        {{.sequence = "flash", .size = SizeClass::kHuge, .smoke = Smoke::kLight}, 11, true},
        {{.smoke = Smoke::kDark}, 11, true},
    };
    const int nodes = NodeCount();
    for (const auto& [setup, frames, smokes] : cases) {
        const WeakObject explosion = &OExplosion::Spawn({0, 900, 0}, setup);
        Play(frames - 1);
        EXPECT_TRUE(explosion) << frames;
        Play();
        EXPECT_FALSE(explosion) << frames;
        EXPECT_EQ(WindList.IsEmpty(), !smokes) << frames;

        Play(280);
        EXPECT_EQ(NodeCount(), nodes) << frames;
    }
}

TEST_F(Blasts, FragmentsTakeTheirNamesInTurnAndTheHotOnesTrailFire) {
    AddMesh("rock0");
    AddMesh("rock1");
    const int nodes = NodeCount();

    OExplosion::Spawn({0, 900, 0}, {.debrisName = "rock", .debrisCount = 2});
    Play(2);
    ASSERT_EQ(Particles().size(), 10u);
    EXPECT_EQ(Particles()[0]->Name(), "rock1");
    EXPECT_EQ(Particles()[1]->Name(), "rock0");
    EXPECT_EQ(Particles()[0]->Node().Shader(0)->ColourIndex(), kTestGroundColour);

    OExplosion::Spawn({0, 900, 0}, {.size = SizeClass::kMedium, .debrisName = "rock", .debrisCount = 2});
    Play(3);
    EXPECT_GT(Particles().size(), 35u);
    Play(160);
    EXPECT_EQ(NodeCount(), nodes);
}

TEST_F(Blasts, SpecksGrowAsTheyComeNearerAndStayOnTheScreen) {
    const std::pair<Vec3, int> cases[] = {
        {{0, 0, 1000}, 1}, {{0, 0, 240}, 4},   {{0, 0, 160}, 9},   {{0, 0, 120}, 14},   {{0, 0, 100}, 0},
        {{0, 0, -240}, 0}, {{795, 0, 800}, 1}, {{238, 0, 240}, 0}, {{0, -178, 240}, 0}, {{-900, 0, 800}, 0},
    };
    for (const auto& [place, pixels] : cases) {
        const WeakObject cloud = &ODebrisCloud::Spawn(kEye + place, 0, 1);
        Play(20);
        EXPECT_EQ(LitPixels(), pixels) << place.x << " " << place.z;
        Play();
        EXPECT_FALSE(cloud);
    }

    ODebrisCloud::Spawn(kEye + Vec3{0, 0, 1000}, 0, 1);
    std::ranges::fill(screen.Depths(), 999 * 1024);
    Play();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Blasts, AServerSendsItsCloudsToThePlayersWhoHaveEntered) {
    RecordedWire wire;
    NetState = NetRole::kServer;
    PlayerEntering(AddPlayer(kLocalPlayerId), "host", kMediumCharacter);
    PlayerEntering(AddPlayer(7), "guest", kMediumCharacter);
    AddPlayer(8);
    wire.Take();

    ODebrisCloud::Spawn({1, 2, 3}, 300, 200);
    const std::vector<RecordedWire::Sent> sent = wire.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, 7);
    EXPECT_EQ(sent[0].type, MessageType::kSpawnDebris);
    EXPECT_EQ(sent[0].payload, ByteWriter{}.Vector({1, 2, 3}).Float(300).Int32(200).Data());
}

TEST_F(Blasts, MessagesStartEffectsUnlessTheyAreCutShortOrWild) {
    const auto at = [] { return ByteWriter{}.Vector({100, 900, 100}); };
    const struct {
        MessageType type;
        ByteWriter payload;
        int nodes;
        std::size_t countOffset;  // of a word that must not be negative
    } cases[] = {
        {MessageType::kSpawnShockwave, at().Int32(63).Int32(300).Int32(900).Float(3e38f).Float(1).Float(2).Int32(1),
         256, 16},
        {MessageType::kSpawnElectricWave, at().Int32(40).Int32(900).Float(3e38f).Float(1).Float(2).Float(-3e38f), 32,
         12},
        {MessageType::kSpawnDebris, at().Float(3e38f).Int32(200), 1, 16},
        {MessageType::kSpawnExplosion, at().Vector({}).Int32(99).Int32(0).Text("smoke1"), 1, 32},
        {MessageType::kSpawnPyroEmitter, at().Int32(-4).Int32(8).Text("rock"), 1, 16},
    };
    const int nodes = NodeCount();
    for (const auto& [type, payload, made, countOffset] : cases) {
        ByteWriter notANumber = payload;
        notANumber.Patch(0, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::quiet_NaN()));
        ByteWriter negative = payload;
        negative.Patch(countOffset, -1);
        RecordedWire::Deliver(type, notANumber.Data(), 2);
        RecordedWire::Deliver(type, negative.Data(), 2);
        RecordedWire::Deliver(type, ByteSpan{payload.Data()}.first(payload.Size() - 1), 2);
        EXPECT_EQ(NodeCount(), nodes) << made;

        RecordedWire::Deliver(type, payload.Data(), 2);
        EXPECT_EQ(NodeCount(), nodes + made);
        Play(70);
        EXPECT_EQ(NodeCount(), nodes) << made;
    }

    RecordedWire::Deliver(MessageType::kSpawnPyroEmitter, at().Int32(0).Int32(1).Text("../rock").Data(), 2);
    EXPECT_EQ(NodeCount(), nodes);
}

}  // namespace
