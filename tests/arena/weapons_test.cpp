#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arena/effects/particles/emitter.h"
#include "arena/effects/particles/particle.h"
#include "arena/weapons/projectile.h"
#include "arena/weapons/weapon.h"
#include "match/match_state.h"
#include "match/sound_bank.h"
#include "scene/mesh/mesh.h"
#include "sound/sound.h"
#include "support/ship_arena.h"
#include "vehicles/ship/looks/weapon_mount.h"

namespace {

constexpr int kCharacters[] = {kTruckCharacter, kMediumCharacter, kHandyCharacter, kFastCharacter};
constexpr float kStepAt60Hz = 0.42f;
constexpr float kFullStore = 5000;

// A standing post that is hit as a tower is.
struct Post final : BlastTarget, AimTarget, OObject {
    explicit Post(const Vec3& position) : BlastTarget(1000, position) {
        SetModelObject(PMesh::Class.Create());
        SetPosition(position);
        SetAimNode(Model());
        SetCollisionTag(kTowerTag);
        Model()->SetBoundingSphere(Vec3Zero, 200);
        Motion().Disable();
        EnableCollision(CollisionKind::kSolid);
    }
};

// The shooter stands in slot 0 and faces +z, towards a target in slot 1 if there is one.
class Range {
public:
    explicit Range(int character, float targetDistance = 0) { Populate(character, targetDistance); }
    Range(int character, float targetDistance, const TestWorld::HeightFunction& height) : arena(height, kReach) {
        Populate(character, targetDistance);
    }
    ~Range() {
        ParticleList.DeleteAll();
        DeleteAllShips();
        ReleaseAllObjects();
        FlushDeferredDeletions();
        OEmeter::DestroyAll();
    }

    OShip& Shooter() const { return *ShipTable[0]; }
    OShip& Target() const { return *ShipTable[1]; }
    CombatRatings& Ratings() const { return VehicleTunings[IndexOf(Shooter().Type())].ratings; }
    float Damage() const { return kFullStore - Target().Shield(); }

    void Run(int frames = 1) {
        for (int frame = 0; frame < frames; ++frame) {
            arena.Run(1, step);
            ParticleList.TickAll();
            ProcessList.TickAll();
        }
    }
    void RunSeconds(float seconds) { Run(ToInt(seconds * 25 / step)); }

    // As the game pauses: the clock goes on, and so do the scene and the processes, but the world and the particles
    // stand.
    void RunPaused(int frames) {
        PauseGameClock(true);
        for (int frame = 0; frame < frames; ++frame) {
            TickCount = AddTicks(TickCount, ToInt(step * kTicksPerFrame));
            arena.world.scene.UpdateScene(arena.world.camera);
            ProcessList.TickAll();
            FlushDeferredDeletions();
        }
        PauseGameClock(false);
    }

    bool FirePrimary(float power = kNormalShot) const { return Shooter().Weapons().Primary()->Fire(power); }
    bool FireSecondary(float power = 1) const { return Shooter().Weapons().Secondary()->Fire(power); }

    // Without the release.
    void HoldSecondary(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            FireSecondary(1 + static_cast<float>(frame) * step * kTicksPerFrame);
            Run();
        }
    }

    // Those that have been filed, which takes a frame.
    std::vector<PWorldObject*> Objects(const std::function<bool(int tag)>& wanted) const {
        std::vector<PWorldObject*> objects;
        for (const auto& cell : arena.world->Grid().Cells()) {
            for (PWorldObject& object : cell->Members()) {
                if (wanted(object.CollisionTag())) objects.push_back(&object);
            }
        }
        return objects;
    }
    std::vector<PWorldObject*> Shots() const { return Objects(IsShotTag); }

    static void Fill(OShip& ship) { ship.Stores().SetAmounts({400000, kFullStore, kFullStore, kFullStore}); }

    ShipArena arena{ShipArena::kDryGround, kReach};
    float step = 1;

private:
    static constexpr int kReach = 5;

    void Populate(int character, float targetDistance) {
        arena.AddShip(character, 300, -2000);
        if (targetDistance != 0) arena.AddShip(kMediumCharacter, 300, targetDistance - 2000);
        Run(100);
        for (OShip* ship : ShipsInArena()) Fill(*ship);
    }
};

int CountNodes(const PFrame& parent) {
    int count = 0;
    for (const PFrame* node = parent.FirstChild(); node; node = node->NextSibling()) count += 1 + CountNodes(*node);
    return count;
}

TEST(PrimaryWeapons, EachShotHitsOnceForItsPowerAndCostsItsAmmunition) {
    for (const int character : kCharacters) {
        for (const float power : {kNormalShot, kChargedShot}) {
            for (const float step : {1.0f, kStepAt60Hz}) {
                SCOPED_TRACE(testing::Message() << character << ' ' << power << ' ' << step);
                Range range{character, 2500};
                range.step = step;
                range.Ratings().primary = {.power = 9, .speed = 90, .cost = 2.9f, .lifetime = 12800};
                range.Ratings().combo = {.power = 11, .speed = 90, .cost = 5, .lifetime = 12800};

                ASSERT_TRUE(range.FirePrimary(power));
                range.RunSeconds(3);

                const bool charged = power == kChargedShot;
                EXPECT_EQ(range.Damage(), charged && character != kMediumCharacter ? 11 : 9);
                EXPECT_EQ(range.Target().LastAttacker(), 0);
                EXPECT_EQ(range.Shooter().Shield(), kFullStore);
                EXPECT_EQ(range.Shooter().PrimaryAmmo(), kFullStore - (charged ? 5 : 2));
                EXPECT_THAT(range.Shots(), testing::IsEmpty());
            }
        }
    }
}

TEST(PrimaryWeapons, TheWaitMustBeExceededAndDependsOnTheLastShot) {
    Range range{kTruckCharacter};
    range.Ratings().primary.delay = 1000;
    range.Ratings().combo.delay = 3000;
    for (const auto& [power, delay] : {std::pair{kNormalShot, 1000}, {1.0001f, 3000}, {kTriggerReleased, 1000}}) {
        ASSERT_TRUE(range.FirePrimary(power));
        TickCount += delay;
        EXPECT_FALSE(range.Shooter().Weapons().Primary()->IsReady()) << power;
        ++TickCount;
    }
}

TEST(PrimaryWeapons, AllButTheGatlingWearDownATower) {
    for (const int character : kCharacters) {
        Range range{character};
        const Post& post = *new Post{{300, 400, 0}};
        range.Run();
        range.FirePrimary();
        range.Run(30);
        EXPECT_EQ(1000 - post.Energy(), character == kHandyCharacter ? 0 : range.Ratings().primary.power) << character;
        EXPECT_THAT(range.Shots(), testing::IsEmpty());
    }
}

TEST(PrimaryWeapons, OnlyMissilesAndBoltsHitAtTheMuzzle) {
    for (const int character : kCharacters) {
        Range range{character, 550};
        range.Ratings().primary = {.power = 5, .speed = 150, .lifetime = 12800};
        range.FirePrimary();
        range.Run(10);
        EXPECT_EQ(range.Damage() > 0, character == kTruckCharacter || character == kMediumCharacter) << character;
    }
}

TEST(PrimaryWeapons, TheGroundSetsOffOneBlastThatSparesNobody) {
    const std::pair<int, float> reaches[] = {
        {kTruckCharacter, 1400}, {kMediumCharacter, 2000}, {kFastCharacter, 1400}, {kHandyCharacter, 0}};
    for (const auto& [character, reach] : reaches) {
        Range range{character};
        range.Ratings().primary = {.power = 100, .speed = 10, .lifetime = 64000};
        range.Shooter().Weapons().SetVerticalAim(-1);
        const Vec3 centre = range.Shooter().BodyPosition();
        range.FirePrimary();
        Vec3 last;
        for (range.Run(2); !range.Shots().empty(); range.Run()) last = range.Shots()[0]->Position();
        range.Run(2);

        const float expected = reach == 0 ? 0 : 200 * (1 - Distance(last, centre) / reach);
        EXPECT_NEAR(kFullStore - range.Shooter().Shield(), expected, 3) << character;
    }
}

TEST(LaserCannons, AChargedBoltFansOutOnceAndOtherPowersFireNothing) {
    Range range{kMediumCharacter};
    range.FirePrimary(1.5f);
    range.Run(2);
    EXPECT_THAT(range.Shots(), testing::IsEmpty());
    EXPECT_EQ(range.Shooter().PrimaryAmmo(), kFullStore);
    EXPECT_FALSE(range.FirePrimary());

    range.Run(10);
    range.FirePrimary(kChargedShot);
    range.Run(5);
    EXPECT_EQ(range.Shots().size(), 1u);
    range.Run(15);
    std::vector<float> slopes;
    for (PWorldObject* shot : range.Shots()) {
        const Vec3& velocity = static_cast<OObject*>(shot)->Motion().Velocity();
        slopes.push_back(std::round(velocity.x / velocity.z * 8));
    }
    EXPECT_THAT(slopes, testing::UnorderedElementsAre(-2, -1, 0, 1, 2));
}

TEST(SuperWeapons, EveryLevelHurtsAStandingShipAndIsPaidFor) {
    struct Case {
        int character;
        int level;
        float distance;
        int framesHeld;
        float cost;
        float leastDamage;
        float mostDamage;
    };
    // The waves' damage depends on chance and on where they begin; a bomb's falls with the distance.
    const Case cases[] = {
        {kTruckCharacter, 1, 2500, 1, 5, 150, 450},  {kTruckCharacter, 2, 2500, 1, 6, 150, 450},
        {kTruckCharacter, 3, 2500, 1, 7, 150, 450},  {kMediumCharacter, 1, 2000, 50, 4, 30, 700},
        {kMediumCharacter, 2, 2000, 50, 5, 30, 700}, {kMediumCharacter, 3, 2000, 50, 6, 30, 700},
        {kHandyCharacter, 1, 2200, 1, 3, 40, 120},   {kHandyCharacter, 2, 800, 1, 4, 100, 640},
        {kHandyCharacter, 3, 2000, 1, 5, 133, 140},  {kFastCharacter, 1, 900, 40, 2, 100, 140},
        {kFastCharacter, 2, 1200, 40, 4, 140, 200},  {kFastCharacter, 3, 1800, 40, 12, 140, 220},
    };
    for (const Case& test : cases) {
        for (const float step : {1.0f, kStepAt60Hz}) {
            SCOPED_TRACE(testing::Message() << test.character << " level " << test.level << ' ' << step);
            Range range{test.character, test.distance};
            range.step = step;
            range.Shooter().SetSecondaryLevel(test.level);

            range.HoldSecondary(ToInt(static_cast<float>(test.framesHeld) / step));
            range.FireSecondary(kTriggerReleased);
            range.RunSeconds(15);

            EXPECT_THAT(range.Damage(), testing::AllOf(testing::Ge(test.leastDamage), testing::Le(test.mostDamage)));
            EXPECT_EQ(kFullStore - range.Shooter().SecondaryAmmo(), test.cost);
            EXPECT_THAT(range.Shots(), testing::IsEmpty());
        }
    }
}

TEST(SuperWeapons, AnUnknownLevelIsReportedAndThrowsNoBomb) {
    Range range{kHandyCharacter};
    range.Shooter().SetSecondaryLevel(4);
    range.FireSecondary();
    range.Run(2);
    EXPECT_THAT(range.arena.console.Err(), testing::HasSubstr("Unknown weapon level.\n"));
    EXPECT_THAT(range.Shots(), testing::IsEmpty());
    EXPECT_EQ(range.Shooter().SecondaryAmmo(), kFullStore);
}

TEST(Nuke, RidesFallsAndBurnsAndTakesItsSoundAlong) {
    Range range{kTruckCharacter};
    LoadSoundBank(0);
    range.FireSecondary();
    range.Run(10);
    ASSERT_EQ(range.Shots().size(), 1u);
    const auto& nuke = static_cast<OObject&>(*range.Shots()[0]);
    EXPECT_EQ(nuke.Model()->Parent(), range.Shooter().Weapons().Secondary()->Model());
    EXPECT_LT(Distance(nuke.Position(), range.Shooter().Position()), 100);

    range.Run(30);
    EXPECT_EQ(nuke.Model()->Parent(), &range.arena.world.scene);
    EXPECT_LT(nuke.Motion().Velocity().y, 0);
    EXPECT_LT(Distance(nuke.Position(), range.Shooter().Position()), 300);

    range.Run(5);
    EXPECT_NEAR(nuke.Motion().Velocity().Length(), range.Ratings().secondary[0].speed, 0.1f);
    EXPECT_FALSE(nuke.IsCollidable());
    range.Run();
    EXPECT_TRUE(nuke.IsCollidable());
    EXPECT_EQ(BankSound(SoundId::kNukeFlight)->Parent(), nuke.Model());
    FreeSoundBank();
}

TEST(ElectricBolt, StoppingAChargeLeavesNothingAndCostsNothing) {
    Range range{kMediumCharacter};
    const int nodes = CountNodes(range.arena.world.scene);
    range.FireSecondary(0);
    EXPECT_EQ(CountNodes(range.arena.world.scene), nodes);

    range.HoldSecondary(20);
    EXPECT_GT(CountNodes(range.arena.world.scene), nodes);
    range.Shooter().Weapons().Stop();
    EXPECT_TRUE(range.FireSecondary(kTriggerReleased));
    range.Run(50);
    EXPECT_EQ(CountNodes(range.arena.world.scene), nodes);
    EXPECT_EQ(range.Shooter().SecondaryAmmo(), kFullStore);
}

TEST(Bombs, AMineBurstsIntoFourAndAGrenadeWithoutACountBouncesOn) {
    Range range{kHandyCharacter};
    range.Ratings().secondary[0].lifetime = 256;
    range.Shooter().SetSecondaryLevel(2);
    range.FireSecondary();
    range.Run(10);
    EXPECT_EQ(range.Shots().size(), 1u);
    range.Run(390);
    EXPECT_EQ(range.Shots().size(), 4u);
}

TEST(Bombs, TheHuntingMineTakesTheNearestPrey) {
    Range range{kHandyCharacter, 3000};
    const Post& post = *new Post{{-1500, ShipArena::kDryGround, -2000}};
    range.Shooter().SetSecondaryLevel(3);
    range.FireSecondary();
    range.RunSeconds(6);
    EXPECT_NEAR(1000 - post.Energy(), range.Ratings().secondary[1].power * (1 - 165.0f / 1200), 5);
    EXPECT_EQ(range.Damage(), 0);
}

TEST(Beams, BurnSteadilyButNotDuringAPause) {
    Range range{kFastCharacter, 900};
    range.Shooter().SetSecondaryLevel(3);
    range.HoldSecondary(30);
    const float before = range.Damage();
    range.HoldSecondary(25);
    EXPECT_NEAR(range.Damage() - before, 200, 16);

    const float damage = range.Damage();
    const float ammunition = range.Shooter().SecondaryAmmo();
    PauseGameClock(true);
    for (int frame = 0; frame < 50; ++frame) ProcessList.TickAll();
    PauseGameClock(false);
    EXPECT_EQ(range.Damage(), damage);
    EXPECT_EQ(range.Shooter().SecondaryAmmo(), ammunition);
}

TEST(Beams, AreCutByAStepInTheGround) {
    for (const float wall : {80.0f, 104.0f}) {
        Range range{kFastCharacter, 1200, [wall](float, float z) { return z > -1500 && z < -1300 ? 200 + wall : 200; }};
        range.Shooter().SetSecondaryLevel(2);
        range.HoldSecondary(40);
        EXPECT_EQ(range.Damage() > 0, wall < 90) << wall;
    }
}

TEST(Weapons, ShotsOutliveTheirShooter) {
    for (const int character : kCharacters) {
        for (int level = 1; level <= kSecondaryLevelCount; ++level) {
            SCOPED_TRACE(testing::Message() << character << " level " << level);
            Range range{character, 2500};
            range.Shooter().SetSecondaryLevel(level);
            range.HoldSecondary(3);
            if (level > 1) range.FireSecondary(kTriggerReleased);
            range.FirePrimary(kChargedShot);
            delete &range.Shooter();
            range.RunSeconds(10);
            EXPECT_GT(range.Damage(), 0);
            EXPECT_THAT(range.Shots(), testing::IsEmpty());
        }
    }
}

// Whatever is flying or burning when the game pauses stands still, and ends as usual once the game goes on.
TEST(Weapons, APauseInMidBlastChangesNothing) {
    for (const int character : kCharacters) {
        for (const float secondsBeforePause : {0.5f, 2.0f, 4.0f}) {
            SCOPED_TRACE(testing::Message() << character << " paused after " << secondsBeforePause);
            Range range{character, 1500};
            const int idleNodes = CountNodes(range.arena.world.scene);
            range.Shooter().SetSecondaryLevel(kSecondaryLevelCount);
            range.HoldSecondary(40);
            range.FireSecondary(kTriggerReleased);
            range.FirePrimary(kChargedShot);
            range.RunSeconds(secondsBeforePause);

            const float damage = range.Damage();
            const int nodes = CountNodes(range.arena.world.scene);
            range.RunPaused(500);
            EXPECT_EQ(range.Damage(), damage);
            EXPECT_LE(CountNodes(range.arena.world.scene), nodes);

            range.RunSeconds(40);  // the smoke of a nuke takes its time
            EXPECT_GT(range.Damage(), 0);
            EXPECT_THAT(range.Shots(), testing::IsEmpty());
            EXPECT_EQ(CountNodes(range.arena.world.scene), idleNodes);
        }
    }
}

TEST(Weapons, FiveMinutesOfFireLeaveNothingBehind) {
    Range range{kTruckCharacter};
    range.arena.AddShip(kMediumCharacter, 300, 0, -kHalfTurn);
    range.arena.AddShip(kHandyCharacter, -700, -1000, kQuarterTurn);
    range.arena.AddShip(kFastCharacter, 1300, -1000, -kQuarterTurn);
    range.Run(100);
    const int idleNodes = CountNodes(range.arena.world.scene);

    for (int second = 0; second < 300; ++second) {
        for (OShip* ship : ShipsInArena()) {
            Range::Fill(*ship);
            ship->SetSecondaryLevel(1 + second / 10 % kSecondaryLevelCount);
            PilotOf(*ship).primary = 1;
            PilotOf(*ship).secondary = second % 3 == 2 ? kTriggerReleased : 9000;
            if (second % 20 == 0) ship->Weapons().StartBoost();
        }
        range.RunSeconds(1);
        range.arena.console.Clear();
        ASSERT_LT(range.Objects([](int) { return true; }).size(), 300u) << second;
    }

    for (OShip* ship : ShipsInArena()) PilotOf(*ship).primary = PilotOf(*ship).secondary = 0;
    range.RunSeconds(60);
    EXPECT_EQ(CountNodes(range.arena.world.scene), idleNodes);
}

}  // namespace
