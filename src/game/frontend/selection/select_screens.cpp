#include "game/frontend/selection/select_screens.h"

#include "core/text/text_table.h"
#include "game/frontend/front_end.h"
#include "game/frontend/screens/intro_data.h"
#include "game/frontend/screens/stage_intro.h"
#include "game/net/network_session.h"
#include "match/match_state.h"
#include "match/menu_state.h"

namespace {

// The first pilot would pass over the first stage, which is his own.
constexpr int kSuggestedPilot = 1;

std::vector<PageItem> StageItems() {
    std::vector<PageItem> items;
    items.reserve(kStageCount);
    for (int stage = 0; stage < kStageCount; ++stage) items.push_back({StagePictureName(stage), StageName(stage)});
    return items;
}

std::vector<PageItem> PilotItems() {
    std::vector<PageItem> items;
    for (int pilot = 0; pilot < kPilotCount; ++pilot) {
        const bool locked = EndSequenceCount == 0 && IsBossCharacter(pilot + 1);
        items.push_back({Pilots[pilot].portrait, Pilots[pilot].name, locked});
    }
    return items;
}

std::vector<ModelPage::Exhibit> PilotExhibits() {
    std::vector<ModelPage::Exhibit> exhibits;
    for (const Pilot& pilot : Pilots) {
        const auto& [speed, handling, power, shield, fuel] = pilot.attributes;
        exhibits.push_back({pilot.vehicle, {speed, handling, power, shield, fuel}});
    }
    return exhibits;
}

}  // namespace

SelectStage::SelectStage() : ItemPage(LanguageText("selstg"), StageItems(), 0) {}

void SelectStage::Choose() {
    CurrentStage = Selected();
    ServerName = StageName(CurrentStage);
    delete this;
    new SelectPlayer;
}

void SelectStage::Cancel() {
    delete this;
    MenuPage = MenuPageId::kMain;
}

SelectPlayer::SelectPlayer()
    : ModelPage(LanguageText("selply"), PilotItems(), PilotExhibits(), {"speed", "handling", "power", "shield", "fuel"},
                kSuggestedPilot) {}

void SelectPlayer::Choose() {
    CurrentPilot = Selected();
    PlayerName = Pilots[CurrentPilot].name;
    delete this;
    StartStageIntro(IntroEntry::kFromFrontEnd);
}

void SelectPlayer::Cancel() {
    delete this;
    MenuPage = MenuPageId::kMain;
}
