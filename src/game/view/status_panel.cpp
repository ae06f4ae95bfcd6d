#include "game/view/status_panel.h"

#include <algorithm>
#include <cmath>

#include "core/console/command.h"
#include "game/session/stages.h"
#include "game/view/game_view.h"
#include "game/view/panel_faces.h"
#include "match/match_state.h"
#include "match/pilots.h"
#include "vehicles/ship/slots.h"
#include "vehicles/tuning/tuning.h"

namespace {

// What is not a number counts as empty or full, by its sign.
float Fraction(float value) { return std::signbit(value) ? 0 : std::fmin(value, 1.0f); }

int PilotIndex(int pilot) { return std::clamp(pilot, 0, kPilotCount - 1); }

PCommand::Handler Sets(void (StatusPanel::*setter)(float)) {
    return [setter](const StringArray& arguments) {
        if (MainView && !arguments.IsEmpty()) (MainView->Panel().*setter)(static_cast<float>(ParseReal(arguments[0])));
    };
}

PCommand::Handler Sets(void (StatusPanel::*setter)(int)) {
    return [setter](const StringArray& arguments) {
        if (MainView && !arguments.IsEmpty()) (MainView->Panel().*setter)(arguments[0].ToInt());
    };
}

void ToggleTestScores(const StringArray& arguments) {
    if (!MainView || arguments.IsEmpty()) return;
    StatusPanel& panel = MainView->Panel();
    std::vector<ScoreEntry> scores;
    if (panel.Values().scores.empty()) {
        for (int slot = 0; slot < kSlotCount; ++slot) scores.push_back({slot, slot});
    }
    panel.SetScores(scores);
}

const PCommand kPanelCommands[] = {
    {"sts_shield", "change shield status", Sets(&StatusPanel::SetShield)},
    {"sts_fuel", "change fuel status", Sets(&StatusPanel::SetFuel)},
    {"sts_op_shield", "change opponent shield status", Sets(&StatusPanel::SetOpponentShield)},
    {"sts_op_fuel", "change opponent fuel status", Sets(&StatusPanel::SetOpponentFuel)},
    {"sts_round", "change round status", Sets(&StatusPanel::SetRound)},
    {"sts_op_round", "change opponent round status", Sets(&StatusPanel::SetOpponentRound)},
    {"sts_stage", "change stage status", Sets(&StatusPanel::SetStage)},
    {"sts_time", "change time status", Sets(&StatusPanel::SetTime)},
    {"sts_name", "change player id status", Sets(&StatusPanel::SetPlayerId)},
    {"sts_op_name", "change opponent player id status", Sets(&StatusPanel::SetOpponentId)},
    {"sts_prim", "change primary ammo status", Sets(&StatusPanel::SetPrimaryAmmo)},
    {"sts_sec", "change secondary ammo status", Sets(&StatusPanel::SetSecondaryAmmo)},
    {"sts_sec_lev", "change secondary level status", Sets(&StatusPanel::SetSecondaryLevel)},
    {"sts_sec_type", "change secondary type status", Sets(&StatusPanel::SetSecondaryKind)},
    {"sts_cdown", "change count down status", Sets(&StatusPanel::SetCountDown)},
    {"sts_oplist", "change opponents status", ToggleTestScores},
};

}  // namespace

StatusPanel::StatusPanel(const GameFonts& fonts) : face_(DemoPlaying ? MakeDemoFace(fonts) : MakeGameFace(fonts)) {
    HudPanel.Install(this);
}

StatusPanel::~StatusPanel() { HudPanel.Remove(this); }

void StatusPanel::Hide() {
    shown_ = false;
    face_->Hide();
}

void StatusPanel::Draw() {
    if (shown_) face_->Update(values_);
}

void StatusPanel::SetShield(float fraction) { values_.player.shield = Fraction(fraction); }
void StatusPanel::SetFuel(float fraction) { values_.player.fuel = Fraction(fraction); }
void StatusPanel::SetPrimaryAmmo(float fraction) { values_.primaryAmmo = Fraction(fraction); }
void StatusPanel::SetSecondaryAmmo(float fraction) { values_.secondaryAmmo = Fraction(fraction); }
void StatusPanel::SetSecondaryLevel(int level) { values_.secondaryLevel = std::clamp(level, 0, kSecondaryLevelCount); }
void StatusPanel::SetSecondaryKind(int kind) { values_.secondaryKind = std::clamp(kind, 0, 1); }
void StatusPanel::SetCountDown(int count) { values_.countDown = std::max(count, kNoCountDown); }
void StatusPanel::SetRound(int roundsWon) { values_.player.roundsWon = std::clamp(roundsWon, 0, kWinsForMatch); }
void StatusPanel::SetPlayerId(int pilot) { values_.player.pilot = PilotIndex(pilot); }
void StatusPanel::SetOpponentShield(float fraction) { values_.opponent.shield = Fraction(fraction); }
void StatusPanel::SetOpponentFuel(float fraction) { values_.opponent.fuel = Fraction(fraction); }
void StatusPanel::SetOpponentId(int pilot) { values_.opponent.pilot = PilotIndex(pilot); }
void StatusPanel::SetStage(int stage) { values_.stage = std::clamp(stage, 0, kStageCount - 1); }
void StatusPanel::SetTime(int seconds) { values_.time = std::max(seconds, 0); }

void StatusPanel::SetOpponentRound(int roundsWon) {
    values_.opponent.roundsWon = std::clamp(roundsWon, 0, kWinsForMatch);
}

void StatusPanel::SetScores(std::span<const ScoreEntry> scores) {
    values_.scores.clear();
    for (const auto& [pilot, score] : scores.first(std::min<std::size_t>(scores.size(), kSlotCount))) {
        values_.scores.push_back({PilotIndex(pilot), score});
    }
}
