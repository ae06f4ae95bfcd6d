#include "game/frontend/screens/stage_intro.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/console/command.h"
#include "game/frontend/demos.h"
#include "game/frontend/screens/intro_data.h"
#include "game/frontend/screens/screen_parts.h"
#include "game/frontend/screens/screen_task.h"
#include "game/frontend/screens/top_mesh.h"
#include "game/net/network_session.h"
#include "game/session/process_manager.h"
#include "game/session/stage_data.h"
#include "game/view/game_view.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "platform/input/input.h"

namespace {

// Texts and models are placed in fractions of the screen, pictures in pixels. The third figure is the layer.
constexpr Vec3 kHeadingPlace{kScreenMiddle, 0.12f, 1};
constexpr Vec3 kStageLinePlace{kScreenMiddle, 0.2f, 1};
constexpr Vec3 kLoadingLinePlace{kScreenMiddle, kScreenMiddle, 1};
constexpr Vec3 kEmblemPlace{160, 120, 1};

struct Corner {
    Vec3 portrait;
    Vec3 name;
    Vec2 model;
    AngleTriple modelAngles;
};

constexpr Corner kPlayerCorner{{72, 100, 2}, {0.3125f, 0.65f, 1}, {0.275f, 0.78f}, {0x1000, 0x7000, 0}};
constexpr Corner kOpponentCorner{{248, 100, 2}, {0.6875f, 0.65f, 1}, {0.725f, 0.78f}, {0x1000, 0x9000, 0}};
constexpr float kModelDistance = 500;
constexpr float kBigTruckDistance = 650;

// The column of portraits, in pixels.
constexpr int kColumnStart = 300;
constexpr int kColumnGap = 32;
constexpr int kColumnStride = 8;

// Lets the finished picture reach the screen, where it stays while the stage loads.
constexpr int kStepsBeforeLoading = 4;

Ref<SKTopMesh> MakeModel(const Pilot& pilot, const Corner& corner) {
    const float distance = pilot.vehicle == VehicleType::kBigTruck ? kBigTruckDistance : kModelDistance;
    return MakeVehicleModel(pilot.vehicle, {corner.model, distance, corner.modelAngles});
}

// The player's portrait, and the column that brings the opponent's up to face it.
class Versus {
public:
    Versus(int player, int opponent);

    bool HasArrived() const { return stridesLeft_ <= 0; }
    void Scroll();

private:
    int DistanceFromTop(int pilot) const;
    void LayOutColumn();
    void Arrive();
    void Introduce(int pilot, const Corner& corner);

    int player_;
    int opponent_;
    std::unique_ptr<POverlaySprite> playerPortrait_;
    std::unique_ptr<POverlaySprite> emblem_;
    std::array<std::unique_ptr<POverlaySprite>, kPilotCount> column_;  // by pilot; the last is at the top
    int top_ = kColumnStart;
    int stridesLeft_;
    std::vector<std::unique_ptr<PTextSprite>> names_;
    std::vector<Ref<SKTopMesh>> models_;
};

Versus::Versus(int player, int opponent)
    : player_(player),
      opponent_(IsPilotIndex(opponent) ? opponent : 0),
      playerPortrait_(MakePicture(FindPortrait(PilotAt(player)), kPlayerCorner.portrait)),
      emblem_(MakePicture(FindRlcBitmap("vs"), kEmblemPlace, Adder)) {
    for (int pilot = 0; pilot < kPilotCount; ++pilot) {
        PColorLut* const ghost = pilot == player ? Adder : nullptr;
        column_[pilot] = MakePicture(FindPortrait(Pilots[pilot]), kOpponentCorner.portrait, ghost);
    }
    const int way = kColumnStart + DistanceFromTop(opponent_) - static_cast<int>(kOpponentCorner.portrait.y);
    stridesLeft_ = way / kColumnStride;
    LayOutColumn();
}

int Versus::DistanceFromTop(int pilot) const {
    int distance = 0;
    for (int upper = kPilotCount - 1; upper > pilot; --upper) {
        distance += PictureHeight(*column_[upper]) / 2 + kColumnGap + PictureHeight(*column_[upper - 1]) / 2;
    }
    return distance;
}

void Versus::LayOutColumn() {
    for (int pilot = 0; pilot < kPilotCount; ++pilot) {
        column_[pilot]->y = static_cast<float>(top_ + DistanceFromTop(pilot));
    }
}

void Versus::Scroll() {
    LayOutColumn();
    top_ -= StridesPerStep() * kColumnStride;
    stridesLeft_ -= StridesPerStep();
    if (HasArrived()) Arrive();
}

void Versus::Arrive() {
    for (int pilot = 0; pilot < kPilotCount; ++pilot) column_[pilot]->shown = pilot == opponent_;
    column_[opponent_]->y = kOpponentCorner.portrait.y;
    Introduce(player_, kPlayerCorner);
    Introduce(opponent_, kOpponentCorner);
}

void Versus::Introduce(int pilot, const Corner& corner) {
    names_.push_back(MakeText(PilotAt(pilot).name, corner.name, Subber));
    if (const Ref<SKTopMesh>& model = models_.emplace_back(MakeModel(PilotAt(pilot), corner))) {
        model->ShowInView(kMainView);
    }
}

class StageIntro final : public ScreenTask {
public:
    StageIntro();

private:
    void Step() override;
    void CallOff();
    void End();

    std::unique_ptr<PTextSprite> heading_;
    std::unique_ptr<PTextSprite> secondLine_;
    std::optional<Versus> versus_;
    int stepsLeft_ = kStepsBeforeLoading;
};

StageIntro::StageIntro() {
    if (GameMode != SessionMode::kSingle) {
        heading_ = MakeText(NamedText("enteringstage", ServerName), kHeadingPlace, Subber);
        secondLine_ = MakeText(LanguageText("loading"), kLoadingLinePlace, Adder);
        return;
    }
    const String heading = DemoPlaying ? "DEMO" : NamedText("enteringstage", StageName(StageIndex()));
    heading_ = MakeText(heading, kHeadingPlace, Subber);
    secondLine_ = MakeText(NumberedText("stage", CurrentStage + 1), kStageLinePlace, Adder);
    versus_.emplace(CurrentPilot, OpponentPilot);
}

void StageIntro::Step() {
    if (!versus_ || versus_->HasArrived()) {
        if (--stepsLeft_ == 0) End();
    } else if (IsKeyHeldNow(Key::kEscape)) {
        CallOff();
    } else {
        versus_->Scroll();
    }
}

void StageIntro::CallOff() {
    delete this;
    if (DemoPlaying) StopDemo();
    GameManager->StartFrontEnd();
    DropKeptStageData();
    MenuPage = MenuPageId::kMain;
}

void StageIntro::End() {
    MainView->Freeze();
    delete this;
    Game->Request(GameRequest::kStartGame);
}

// The data kept from the last stage is of no use in another land.
void PassOverOwnStage() {
    const bool meetsSelf = GameMode == SessionMode::kSingle && !DemoPlaying && CurrentStage == CurrentPilot;
    if (!meetsSelf || CurrentStage >= kStageCount - 1) return;
    if (++CurrentStage % kStagesPerLand == 0) DropKeptStageData();
}

void ChangeStage(const StringArray& arguments) {
    const int stage = arguments.IsEmpty() ? -1 : arguments[0].ToInt();
    if (stage < 0) {
        ConsoleOut << "Enter stage number (0-19)\n";
        return;
    }
    DropKeptStageData();  // it may have been kept for the stage whose intro is showing
    CurrentStage = std::min(stage, kStageCount);
    Game->Request(IsStage(stage) ? GameRequest::kNextStage : GameRequest::kGameWon);
}

const PCommand kStage{"stage", "change stage 0 - 19", ChangeStage};

}  // namespace

void StartStageIntro(IntroEntry entry) {
    PassOverOwnStage();
    if (!DemoPlaying) OpponentPilot = CurrentStage;
    new StageIntro;
    if (entry == IntroEntry::kFromFrontEnd) return;
    MainView->Unfreeze();
    PlayMenuMusic();
}
