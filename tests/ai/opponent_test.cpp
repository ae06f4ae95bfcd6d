// The computer's ship and its pilot, against a player who does nothing.

#include <gtest/gtest.h>

#include "ai/computer_opponent.h"
#include "ai/personality/behaviours.h"
#include "ai/personality/personality.h"
#include "ai/ship/ai_controls.h"
#include "ai/ship/ai_ship.h"
#include "arena/fixtures/arena_setup.h"
#include "arena/weapons/projectile.h"
#include "core/scoped_value.h"
#include "host/scripted/simulated_clock.h"
#include "match/opponent.h"
#include "support/next_draw.h"
#include "support/ship_arena.h"
#include "world/paths/web.h"

namespace {

constexpr int kSecond = 25;  // frames

class Opponent : public testing::Test {
protected:
    ~Opponent() override {
        DeleteOpponentPersonality();
        SetPathGraph(nullptr);
    }

    // The computer faces +z. The player faces away from it.
    void Start(int stage, const Vec3& computerAt, const Vec3& playerAt) {
        DeleteOpponentPersonality();
        DeleteAllShips();
        CurrentStage = stage - 1;
        player = &arena.AddShip(kMediumCharacter, playerAt.x, playerAt.z);
        ship = static_cast<OAIShip*>(Opponents->CreateShip(stage));
        SeatShip(*ship, PlayerCount);
        ship->Activate();
        Place(*ship, computerAt);
    }

    void Place(OShip& placed, const Vec3& at) {
        placed.PlaceAtStartPoint({{at.x, ShipArena::kDryGround, at.z}}, Arrival::kFresh);
        arena.Settle();
    }

    void SetGraph(std::vector<Vec3> nodes, std::vector<WebLink> links) {
        ASSERT_TRUE(web->SetGraph(std::move(nodes), std::move(links)));
        SetPathGraph(web.Get());
    }

    bool PlayUntil(int seconds, auto reached) {
        for (int frame = 0; frame < seconds * kSecond; ++frame) {
            host::scripted::AdvanceClock(1'000'000 / kSecond);
            arena.Run();
            RunAIScheduler();
            if (reached()) return true;
        }
        return false;
    }

    bool Reaches(const Vec3& point, int seconds, float within = 300) {
        return PlayUntil(seconds, [&] { return Distance(ship->BodyPosition(), point) < within; });
    }

    void Play(int seconds) {
        PlayUntil(seconds, [] { return false; });
    }

    void SetStore(float StoreAmounts::*store, float amount) {
        StoreAmounts amounts = ship->Stores().Amounts();
        amounts.*store = amount;
        ship->Stores().SetAmounts(amounts);
    }

    static Vec3 At(float x, float z) { return {x, ShipArena::kDryGround + 100, z}; }

    static OBonus& AddBonus(BonusType type, float x, float z) {
        auto* bonus = new OBonus({x, ShipArena::kDryGround, z}, type);
        bonus->Activate();
        return *bonus;
    }

    ShipArena arena{ShipArena::kDryGround, 10};
    Ref<PWeb> web = PWeb::Class.Create();
    OShip* player = nullptr;
    OAIShip* ship = nullptr;
};

// One for each personality, and so for each vehicle.
constexpr int kStages[] = {1, 2, 3, 5};

TEST_F(Opponent, TriggersAreUsedUpByReading) {
    AIShipControls controls;
    controls.TapPrimary();
    for (const float expected : {1, -1, 0}) EXPECT_EQ(controls.FirePrimary(), expected);

    FrameStep = 0.5f;
    for (const float expected : {1, 513, 1025}) {
        controls.PressSecondary();
        EXPECT_EQ(controls.FireSecondary(), expected);
    }
    controls.ReleaseSecondary();
    for (const float expected : {-1, 0}) EXPECT_EQ(controls.FireSecondary(), expected);
}

TEST_F(Opponent, EveryVehicleFollowsTheGraphAndStopsAtItsGoal) {
    SetGraph({At(0, 0), At(0, -4000), At(4000, -4000), At(4000, 0)}, {{0, 1}, {1, 2}, {2, 3}});
    for (const int stage : kStages) {
        Start(stage, At(100, 0), At(-8000, 8000));
        ship->GoTo(At(4500, 500));
        EXPECT_TRUE(Reaches(At(0, -4000), 15, 800)) << stage;
        EXPECT_TRUE(Reaches(At(4000, -4000), 15, 800)) << stage;
        Play(20);
        EXPECT_LT(Distance(ship->BodyPosition(), At(4500, 500)), 300) << stage;
    }
}

TEST_F(Opponent, WaitsWhereThereIsNoWay) {
    SetGraph({At(0, 0), At(0, 6000)}, {});
    Start(1, At(0, 0), At(0, 6000));
    ship->GoTo(At(0, 6000));
    Play(3);
    EXPECT_TRUE(ship->HasNoWayToGo());
    EXPECT_LT(Distance(ship->BodyPosition(), At(0, 0)), 100);
}

TEST_F(Opponent, OpensADoorByItsKey) {
    SetGraph({At(0, 0), At(-2000, 0), At(0, 2000), At(0, 5000)}, {{0, 1}, {0, 2}, {1, 2}, {2, 3}});
    auto* key = new ODoorKey({-2000, ShipArena::kDryGround, 0}, 600);
    key->Activate();
    (new ODoor({0, ShipArena::kDryGround, 2000}, {}, *key))->Activate();

    Start(2, At(0, -500), At(8000, -8000));
    ship->GoTo(At(0, 5000));
    ASSERT_TRUE(Reaches(At(0, 2000), 30, 600));
    EXPECT_GT(key->Charge(), ODoorKey::kFiringCharge);
    EXPECT_TRUE(Reaches(At(0, 5000), 15));
}

TEST_F(Opponent, SeesAheadButNotBehindFarOffOrPastThePlayersShot) {
    Start(1, At(500, 500), At(500, 2500));
    const std::pair<Vec3, bool> cases[] = {{At(500, -500), false}, {At(3000, 1000), false}, {At(500, 6000), false},
                                           {At(500, 1100), true},  {At(1400, 2500), true},  {At(500, 2500), true}};
    for (const auto& [position, seen] : cases) {
        Place(*player, position);
        EXPECT_EQ(ship->OpponentSeen(), seen) << position.x << ' ' << position.z;
        EXPECT_EQ(ship->OpponentSeesShip(), position.z < 0) << position.x << ' ' << position.z;
    }

    auto* shot = new OObject(At(500, 900));
    shot->UpdateCell();
    for (const OShip* owner : {player, static_cast<OShip*>(ship)}) {
        shot->SetCollisionTag(ShotTag(ShotKind::kBullet, owner->Slot()));
        arena.Run();
        EXPECT_EQ(ship->OpponentSeen(), owner == ship);
    }
}

TEST_F(Opponent, ChoosesTheNearestBonusThatThePlayerDoesNotGuard) {
    AddBonus(BonusType::kFuel, 0, 5000);
    AddBonus(BonusType::kFuel, 0, -4000);
    AddBonus(BonusType::kFuel, 2000, 0);
    AddBonus(BonusType::kShield, 2000, 100);
    Start(1, At(0, 0), At(2800, 0));
    EXPECT_NEAR(std::sqrt(ship->BonusDistance(BonusType::kFuel)), 4000, 10);
    EXPECT_EQ(ship->BonusDistance(BonusType::kShield), 1e38);
}

TEST_F(Opponent, BreaksOffTheFightForWhatItLacks) {
    const struct {
        BonusType bonus;
        float StoreAmounts::*store;
        Vec3 at;
    } needs[] = {{BonusType::kFuel, &StoreAmounts::fuel, At(-4000, -4000)},
                 {BonusType::kShield, &StoreAmounts::shield, At(4000, -4000)},
                 {BonusType::kPrimaryAmmo, &StoreAmounts::primaryAmmo, At(0, -5000)}};
    for (const int stage : kStages) {
        for (const auto& need : needs) {
            AddBonus(need.bonus, need.at.x, need.at.z);
            Start(stage, At(0, 0), At(0, 8000));
            const float low = ship->Stores().Amounts().*need.store / 10;
            SetStore(need.store, low);
            CreateOpponentPersonality(stage);
            EXPECT_TRUE(PlayUntil(40, [&] { return ship->Stores().Amounts().*need.store > low; }))
                << "stage " << stage << ", bonus " << static_cast<int>(need.bonus);
        }
    }
}

TEST_F(Opponent, LeavesABaseWhenAFractionalMaximumIsReached) {
    Start(2, At(0, 0), At(0, 6000));
    AmmoBasePoint = At(0, 0);
    PilotRatings[1].maximum.secondaryAmmo = 19.99999f;
    SetStore(&StoreAmounts::secondaryAmmo, 18);
    CreateOpponentPersonality(2);
    const auto hasLeft = [this] { return Distance(ship->BodyPosition(), AmmoBasePoint) > 1000; };
    EXPECT_FALSE(PlayUntil(5, hasLeft));
    SetStore(&StoreAmounts::secondaryAmmo, 19.99999f);
    EXPECT_TRUE(PlayUntil(5, hasLeft));
}

// An upgrade 40000 across and 20000 along from the ship lies exactly at the squared distance of 2e9 that counts as out
// of reach. Only the Medium's pilot, of stage 2, gives it up there.
TEST_F(Opponent, OnlyTheMediumsPilotGivesUpAnUpgradeAtTheVeryLimit) {
    AddBonus(BonusType::kUpgrade, 40000, 20000);
    for (const int stage : kStages) {
        Start(stage, At(0, 0), At(0, 8000));
        Vec3& position = ship->BodyPart()->world.t;
        position = {0, position.y, 0};
        AIPersonality pilot{*ship, StageParams(stage - 1)};
        const std::unique_ptr<AITask> fetch = MakeFetchUpgrade(pilot);
        fetch->Prioritise();
        EXPECT_EQ(fetch->SortKey() == 0, stage == 2) << stage;
    }
}

// Near a triple damage the Medium's pilot rates it 0.7 + 0.3 x a draw, the two numbers in single precision: a draw of
// 13107, which is 0.2, gives 0.6999999881 + 0.3000000119 x 0.2.
TEST_F(Opponent, TheMediumsPilotFanciesATripleDamageCloseByAtRandom) {
    const ScopedValue hard{Difficulty, DifficultyLevel::kHard};
    AddBonus(BonusType::kTripleDamage, 0, 1000);
    Start(2, At(0, 0), At(0, 8000));
    AIPersonality pilot{*ship, StageParams(1)};
    const std::unique_ptr<AITask> fetch = MakeFetchTripleDamage(pilot);
    ASSERT_TRUE(DrawUntilNext(13107));
    fetch->Prioritise();
    EXPECT_EQ(fetch->SortKey(), 0.7599999904632568);
}

TEST_F(Opponent, EveryPersonalityHuntsThePlayerDownWithoutAGraph) {
    for (const int stage : kStages) {
        Start(stage, At(3000, 5000), At(-2000, -5000));
        CreateOpponentPersonality(stage);
        const float shield = player->Shield();
        EXPECT_TRUE(PlayUntil(40, [&] { return player->Shield() < shield; })) << stage;
    }
}

TEST_F(Opponent, GoesByTheLastKnownPositionOfAPlayerWhoJams) {
    Start(1, At(0, 0), At(0, -7000));
    AIPersonality pilot{*ship, StageParams(0)};
    pilot.StepTasks(0);
    Place(*player, At(-8000, -8000));
    SlotBonusBits[player->Slot()] = ShipEvent::kRadarJam;
    pilot.StepTasks(0);
    EXPECT_LT(Distance(pilot.opponent.position, At(0, -7000)), 100);
    EXPECT_EQ(pilot.opponent.distanceSq, ship->OpponentDistance());
}

TEST_F(Opponent, EagernessGrowsWithTimeNotWithFramesAndStartsFromTheDifficulty) {
    Difficulty = DifficultyLevel::kHard;
    Start(20, At(0, 0), At(0, -7000));
    for (const int stepsPerFrame : {1, 4}) {
        AIPersonality pilot{*ship, StageParams(19)};
        EXPECT_EQ(pilot.params.fireInterval, 1);
        EXPECT_DOUBLE_EQ(pilot.params.holdFireChance, -0.2);
        EXPECT_DOUBLE_EQ(pilot.savedEngagePriority, 0.8);
        FrameStep = 1.0f / stepsPerFrame;
        for (int step = 0; step < 100 * stepsPerFrame; ++step) pilot.StepTasks(0);
        EXPECT_NEAR(pilot.params.engagePriority, 0.925, 1e-9);
    }
}

TEST_F(Opponent, SurvivesMissingTuningAndTheLossOfEitherShip) {
    AddBonus(BonusType::kSecondaryAmmo, 300, 0);
    AddBonus(BonusType::kShield, 0, 3000);
    FuelBasePoint = At(3000, 0);
    arena.directory.Write("skorv.ini", "");
    LoadTuningProfile();
    Start(1, At(0, 0), At(0, 2000));
    EXPECT_EQ(LoadDrivingParameters(VehicleType::kFast).turn.acceleration, 1);
    CreateOpponentPersonality(1);
    Play(1);

    delete player;
    Play(1);
    delete ship;
    Play(1);
    CreateOpponentPersonality(1);
    Play(1);
    EXPECT_EQ(CurrentAIShip, nullptr);
}

}  // namespace
