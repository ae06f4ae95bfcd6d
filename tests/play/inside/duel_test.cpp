// The computer opponent in the generated arenas, against a player who does nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "arena/fixtures/arena_setup.h"
#include "arena/fixtures/door.h"
#include "match/opponent.h"
#include "support/running_game.h"

namespace {

constexpr double kPatience = 90;  // seconds

OShip& Computer() { return *CurrentAIShip; }
OShip& Player() { return *LocalShip(); }
bool IsPlayerBeaten() { return Player().Shield() <= 0; }

// Measures for how long the computer stays in one place, neither firing nor taking on stores.
class StallWatch {
public:
    double LongestSeconds() const { return static_cast<double>(longest_) / host::kTurnsPerSecond; }

    void Observe() {
        const StoreAmounts now = Computer().Stores().Amounts();
        const bool busy = now.primaryAmmo != stores_.primaryAmmo || now.secondaryAmmo != stores_.secondaryAmmo ||
                          now.fuel > stores_.fuel || now.shield > stores_.shield;
        stores_ = now;
        if (busy || Distance(Computer().BodyPosition(), place_) > kOnePlace) {
            place_ = Computer().BodyPosition();
            turns_ = 0;
        }
        longest_ = std::max(longest_, ++turns_);
    }

private:
    static constexpr float kOnePlace = 400;

    Vec3 place_;
    StoreAmounts stores_{};
    int turns_ = 0;
    int longest_ = 0;
};

class Duel : public testing::Test {
protected:
    // The towers hold their fire, so that all the damage is the opponent's, and then fire again for the tests after.
    Duel() {
        game.drawEvery = 1000;
        ExecuteCommandLine("tow_fir");
    }
    ~Duel() override { ExecuteCommandLine("tow_fir"); }

    bool Start(int stage, DifficultyLevel difficulty = DifficultyLevel::kNormal) {
        ExecuteCommandLine("abort");
        CurrentStage = stage - 1;
        AICharacter = stage;
        Difficulty = difficulty;
        ExecuteCommandLine(Format("game LEVEL%d", stage));
        return game.PlayToRoundStart();
    }

    RunningGame game;
};

class DuelOnStage : public Duel, public testing::WithParamInterface<int> {};

TEST_P(DuelOnStage, TheOpponentFindsAndHitsThePlayerWithoutGettingStuck) {
    ASSERT_TRUE(Start(GetParam()));
    const float shield = Player().Shield();
    StallWatch stalls;
    bool hit = false;
    game.PlayUntil(kPatience, [&] {
        stalls.Observe();
        hit = hit || (Player().Shield() < shield && Player().LastAttacker() == Computer().Slot());
        return IsPlayerBeaten() || !Computer().IsAlive();
    });
    EXPECT_TRUE(hit);
    EXPECT_TRUE(Computer().IsAlive());
    EXPECT_LT(stalls.LongestSeconds(), 20);
}

INSTANTIATE_TEST_SUITE_P(All, DuelOnStage, testing::Range(1, kStageCount + 1), testing::PrintToStringParamName());

TEST_F(Duel, HardWinsSoonerThanEasy) {
    const auto timeToWinAll = [this](DifficultyLevel difficulty) {
        constexpr double kLimit = 40;
        double total = 0;
        for (int stage = 1; stage <= kStageCount; ++stage) {
            EXPECT_TRUE(Start(stage, difficulty));
            total += game.PlayUntil(kLimit, IsPlayerBeaten).value_or(kLimit);
        }
        return total;
    };
    const double hard = timeToWinAll(DifficultyLevel::kHard);
    EXPECT_LT(hard, timeToWinAll(DifficultyLevel::kEasy));
}

TEST_F(Duel, TheOpponentFetchesWhatItIsLowOn) {
    for (const auto store : {&StoreAmounts::fuel, &StoreAmounts::shield, &StoreAmounts::primaryAmmo}) {
        ASSERT_TRUE(Start(1));
        StoreAmounts amounts = Computer().Stores().Amounts();
        const float enough = amounts.*store / 4;
        amounts.*store /= 20;
        Computer().Stores().SetAmounts(amounts);
        EXPECT_TRUE(game.PlayUntil(30, [&] { return Computer().Stores().Amounts().*store > enough; })) << enough;
    }
}

// The bonuses inside the keep draw it in.
TEST_F(Duel, TheOpponentOpensAGateByItsKeyAndDrivesThrough) {
    ASSERT_TRUE(Start(20));
    const ODoor& gate = *DoorList().front();
    const Vec3 inwards = (gate.Position() - gate.Key().Position()).Normalized();
    const Vec3 outside = gate.Key().Position() - inwards * 800;
    Computer().PlaceAtStartPoint({outside}, Arrival::kFresh);
    Player().PlaceAtStartPoint({{-outside.x, outside.y, -outside.z}}, Arrival::kFresh);

    ASSERT_TRUE(game.PlayUntil(20, [&] { return gate.Key().Charge() > ODoorKey::kFiringCharge; }));
    ASSERT_TRUE(game.PlayUntil(15, [&] { return Dot(Computer().BodyPosition() - gate.Position(), inwards) > 300; }));
    EXPECT_LT(Distance(Computer().BodyPosition(), gate.Position()), 700);
    EXPECT_TRUE(gate.Key().HoldsDoorOpen());
}

// Each needs its own range, which not every fight offers. The Medium's pilots never do it.
TEST_F(Duel, TheOtherThreeVehiclesFireTheirSuperWeapons) {
    const auto firesOn = [this](int stage) {
        float most = 0;
        return Start(stage) && game.PlayUntil(40, [&] {
            Player().Stores().Refill();
            most = std::max(most, Computer().SecondaryAmmo());
            return Computer().SecondaryAmmo() < most;
        });
    };
    const std::vector<int> stagesByVehicle[] = {{10, 17, 13, 4, 1}, {14, 11, 20, 7, 3}, {18, 16, 12, 8, 5}};
    for (const auto& stages : stagesByVehicle) EXPECT_TRUE(std::ranges::any_of(stages, firesOn)) << stages.front();
}

}  // namespace
