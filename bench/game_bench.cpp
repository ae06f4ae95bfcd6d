// The whole game: a frame of a fight, from the controls to the presented picture, and the loading of a stage.

#include <benchmark/benchmark.h>

#include "arena/fixtures/arena_setup.h"
#include "frame_times.h"
#include "game/view/game_view.h"
#include "support/keyboard_player.h"

namespace {

constexpr int kFightFrames = 3000;
constexpr float kFightingDistance = 3000;
constexpr int kFinestDetail = 3;

void LoadStage(int stage) {
    CurrentStage = stage - 1;
    AICharacter = stage;
    ExecuteCommandLine(Format("game LEVEL%d", stage));
}

// Plays up to the next frame in which both ships are alive and within range of each other.
void PlayToFight(RunningGame& game, KeyboardPlayer& player, int stage) {
    for (;; game.Turn()) {
        if (!GameWorld || !LocalShip()->IsAlive() || !CurrentAIShip->IsAlive()) {
            ExecuteCommandLine("abort");
            LoadStage(stage);
        }
        player.Act();
        const float distance = Distance(LocalShip()->BodyPosition(), CurrentAIShip->BodyPosition());
        if (SessionPhase == Phase::kPlay && distance < kFightingDistance) return;
    }
}

void Fight(benchmark::State& state) {
    RunningGame game;
    KeyboardPlayer player;
    MainView->SetDetailLevel(kFinestDetail);
    FrameTimes times{state};
    for ([[maybe_unused]] auto iteration : state) {
        PlayToFight(game, player, static_cast<int>(state.range(0)));
        times.Measure([&] { game.Turn(); });
    }
    times.Report();
}

void Loading(benchmark::State& state) {
    RunningGame game;
    FrameTimes times{state};
    for ([[maybe_unused]] auto iteration : state) {
        ExecuteCommandLine("abort");
        times.Measure([&] { LoadStage(static_cast<int>(state.range(0))); });
    }
    times.Report();
}

void OnAStageOfEachLand(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("stage")->Arg(1)->Arg(8)->Arg(14)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Fight)->Apply(OnAStageOfEachLand)->Iterations(kFightFrames);
BENCHMARK(Loading)->Apply(OnAStageOfEachLand)->Iterations(9);

}  // namespace
