#include "game/frontend/screens/results_screen.h"

#include <utility>

#include "core/clock.h"
#include "game/frontend/screens/screen_parts.h"
#include "game/session/game_session.h"
#include "game/session/process_manager.h"
#include "game/session/stage_data.h"
#include "game/session/stages.h"
#include "game/view/game_view.h"
#include "game/view/status_panel.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "match/sound_bank.h"
#include "vehicles/ship/ship.h"

namespace {

constexpr int kTicksBeforeResults = 2 * kTicksPerSecond;
constexpr int kResultsTicks = 5 * kTicksPerSecond;

// In steps. The screen ends only at a moment of the blinking at which the winner's portrait shows.
constexpr unsigned kBlinkPeriod = 16;
constexpr unsigned kClosingMoment = 4;

// Pictures are placed in pixels, texts in fractions of the screen. All lie in the top layer.
constexpr Vec3 kTimeOutPlace{160, 120, 0};
constexpr Vec3 kVerdictPicturePlace{160, 68, 0};
constexpr Vec3 kPlayerPortraitPlace{80, 158, 0};
constexpr Vec3 kOpponentPortraitPlace{240, 158, 0};
constexpr Vec3 kVerdictPlace{kScreenMiddle, 0.1f, 0};
constexpr Vec3 kDefeatedPlace{0.28125f, 0.91f, 0};
constexpr Vec3 kPlayerWinsPlace{0.25f, 0.91f, 0};
constexpr Vec3 kOpponentWinsPlace{0.75f, 0.91f, 0};

struct Verdict {
    std::string_view picture;
    std::string_view textKey;
    SoundId sound;
};

constexpr Verdict kWon{"win", "youwin", SoundId::kYouWin};
constexpr Verdict kLost{"lose", "youlose", SoundId::kYouLose};

void GoToNextStage() {
    ++CurrentStage;
    if (CurrentStage < kStageCount) {
        KeepStageData = CurrentStage % kStagesPerLand != 0;
        Game->Request(GameRequest::kNextStage);
    } else {
        Game->Request(GameRequest::kGameWon);
    }
}

}  // namespace

bool ResultsScreen::Side::HasWonMatch() const { return wins >= kWinsForMatch; }

// A round that runs out of time counts for the opponent.
ResultsScreen::ResultsScreen(const RoundResult& result)
    : playerWon_(result.outcome == RoundOutcome::kWon),
      player_{result.player, result.playerWins},
      opponent_{result.opponent, result.opponentWins},
      phaseStart_(TickCount),
      timeOutShowing_(result.outcome == RoundOutcome::kTimeUp) {
    ResultsShowing = true;
    MainView->Panel().Hide();
    MenuPage = MenuPageId::kNone;
    ++(playerWon_ ? player_ : opponent_).wins;

    if (!timeOutShowing_) return;
    centrePicture_ = MakePicture(FindRlcBitmap("timeout"), kTimeOutPlace, Adder);
    PlaySound(SoundId::kTimeOut);
}

ResultsScreen::~ResultsScreen() { ResultsShowing = false; }

void ResultsScreen::Step() {
    if (TicksSince(phaseStart_) < 0) phaseStart_ = TickCount;
    if (!resultsShown_ && TicksSince(phaseStart_) > kTicksBeforeResults) {
        ShowResults();
        // Taking the "timeout" picture down is all that its step does; after a plain wait the blinking starts at once.
        if (std::exchange(timeOutShowing_, false)) return;
    }
    if (!resultsShown_) return;
    if (TicksSince(phaseStart_) > kResultsTicks && blinkCounter_ % kBlinkPeriod == kClosingMoment) {
        End();
    } else {
        Blink();
    }
}

void ResultsScreen::ShowResults() {
    resultsShown_ = true;
    phaseStart_ = TickCount;

    const Verdict& verdict = playerWon_ ? kWon : kLost;
    centrePicture_ = MakePicture(FindRlcBitmap(verdict.picture), kVerdictPicturePlace, Adder);
    texts_.push_back(MakeText(LanguageText(verdict.textKey), kVerdictPlace, Adder));
    PlaySound(verdict.sound);

    player_.portrait = MakePicture(FindPortrait(PilotAt(CurrentPilot)), kPlayerPortraitPlace);
    opponent_.portrait = MakePicture(FindPortrait(PilotAt(CurrentStage)), kOpponentPortraitPlace);
    if (opponent_.HasWonMatch()) {
        texts_.push_back(MakeText(LanguageText("defeatedshort"), kDefeatedPlace, Adder));
    } else {
        ShowWins(player_.wins, kPlayerWinsPlace);
    }
    ShowWins(opponent_.wins, kOpponentWinsPlace);
}

void ResultsScreen::ShowWins(int wins, const Vec3& place) {
    if (wins < 1) return;
    texts_.push_back(MakeText(wins == 1 ? LanguageText("victory") : NumberedText("victories", wins), place, Adder));
}

void ResultsScreen::Blink() {
    const bool lit = blinkCounter_++ % kBlinkPeriod < kBlinkPeriod / 2;
    for (const Side* side : {&player_, &opponent_}) side->portrait->shown = lit || !side->HasWonMatch();
}

void ResultsScreen::End() {
    for (const Side* side : {&player_, &opponent_}) {
        if (side->ship) SlotFrags[side->ship->Slot()] = side->wins;
    }
    MainView->Panel().SetRound(player_.wins);
    MainView->Panel().SetOpponentRound(opponent_.wins);

    if (!player_.HasWonMatch() && !opponent_.HasWonMatch()) {
        StartNextRound();
    } else if (playerWon_) {
        GoToNextStage();
    } else {
        MenuPage = MenuPageId::kLostMatch;
    }
    delete this;
}

void ResultsScreen::StartNextRound() {
    for (const Side* side : {&player_, &opponent_}) {
        if (side->ship) side->ship->PlaceAtStartPoint(PointKind::kStart);
    }
    if (auto* session = CurrentSequence<GameSession>()) session->BeginRound();
}
