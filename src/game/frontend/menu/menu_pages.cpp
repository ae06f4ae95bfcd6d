#include "game/frontend/menu/menu_pages.h"

#include <array>

#include "game/frontend/demos.h"
#include "game/frontend/menu/network_pages.h"
#include "game/frontend/repository.h"
#include "game/frontend/screens/screen_parts.h"
#include "game/frontend/screens/scrollers.h"
#include "game/frontend/screens/stage_intro.h"
#include "game/frontend/selection/select_screens.h"
#include "game/net/network_session.h"
#include "game/session/session_mode.h"
#include "game/session/stage_data.h"
#include "game/view/game_view.h"
#include "match/game_flow.h"
#include "match/hud.h"
#include "match/net_state.h"
#include "match/pilots.h"
#include "platform/shell.h"
#include "vehicles/controls/menu_keys.h"

namespace {

using enum MenuPageId;

// ---- What the items do

void BeginSinglePlay() {
    GameMode = SessionMode::kSingle;
    CurrentStage = 0;
    MenuPage = kDifficulty;
}

void BeginNetworkPlay() {
    Difficulty = DifficultyLevel::kNormal;
    MenuPage = kNetwork;
}

void BeginLoading() {
    CurrentStage = -1;
    MenuPage = kLoadGame;
}

template <DifficultyLevel kLevel>
void ChooseDifficulty() {
    Difficulty = kLevel;
    MenuPage = kNone;
    new SelectPlayer;
}

void TakeUp(const SavedPosition& position) {
    GameMode = SessionMode::kSingle;
    CurrentPilot = position.pilot;
    CurrentStage = position.stage;
    Difficulty = position.difficulty;
    MenuPage = kNone;
    StartStageIntro(IntroEntry::kFromFrontEnd);
}

template <int kLevel>
void ChooseDetailLevel() {
    MainView->SetDetailLevel(kLevel);
    GameRepository->Save();
    MenuPage = kMain;
}

void ViewCredits() {
    MenuPage = kNone;
    new EndCreditsScroller;
}

void ViewInfo() {
    HudMessages->SetSuspended(false);
    ShowKeyHelp();
}

void SaveGame() {
    PauseGameClock(false);
    GameRepository->Save();
    HudMessages->SetSuspended(false);
    MenuPage = kNone;
}

void Retry() {
    KeepStageData = true;
    MenuPage = kNone;
    Game->Request(GameRequest::kNextStage);
}

// ---- The pages

MenuItem MusicItem() { return TextItem(MusicOn ? "muson" : "musoff", ToggleMusic); }

MenuItem SavedGameItem(const std::optional<SavedPosition>& position) {
    if (!position) return TextItem("emptyslot", {});
    constexpr std::array kDifficultyKeys{"difeasyshort", "difnormalshort", "difhardshort"};
    return {NumberedText("stage", position->stage + 1) + " - " + Pilots[position->pilot].name + " - " +
                LanguageText(kDifficultyKeys[static_cast<std::size_t>(position->difficulty)]),
            [=] { TakeUp(*position); }};
}

MenuContents MainPage() {
    if (NetSession) NetSession->CloseSession();
    return {.title = LanguageText("mainmenu"),
            .items = {TextItem("singply", BeginSinglePlay), TextItem("multiply", BeginNetworkPlay),
                      TextItem("loadgame", BeginLoading), TextItem("option", TurnTo(kOptions)),
                      TextItem("quit", TurnTo(kQuit))}};
}

MenuContents LoadGamePage() {
    MenuContents page{.title = LanguageText("loadgametitle"), .back = TurnTo(kMain)};
    for (const auto& position : GameRepository->Positions()) page.items.push_back(SavedGameItem(position));
    return page;
}

MenuContents OptionsPage() {
    return {.title = LanguageText("optiontitle"),
            .items = {MusicItem(), TextItem("imgqty", TurnTo(kImageQuality)), TextItem("viewcred", ViewCredits),
                      TextItem("viewinfo", ViewInfo), TextItem("viewdemo", StartDemoFromMenu),
                      TextItem("retmain", TurnTo(kMain))},
            .back = TurnTo(kMain)};
}

MenuContents QuitPage() {
    return {.title = LanguageText("realyquit"),
            .firstRow = kFirstRowOfShortPage,
            .items = {TextItem("yes", RequestQuit), TextItem("no", TurnTo(kMain))},
            .back = TurnTo(kMain)};
}

MenuContents DifficultyPage() {
    return {.title = LanguageText("seldif"),
            .firstRow = kFirstRowOfShortPage,
            .items = {TextItem("difeasy", ChooseDifficulty<DifficultyLevel::kEasy>),
                      TextItem("difnormal", ChooseDifficulty<DifficultyLevel::kNormal>),
                      TextItem("difhard", ChooseDifficulty<DifficultyLevel::kHard>)},
            .startItem = static_cast<int>(DifficultyLevel::kNormal),
            .back = TurnTo(kMain)};
}

MenuContents ImageQualityPage() {
    return {.title = LanguageText("imgqtytitle"),
            .items = {TextItem("setp100", ChooseDetailLevel<0>), TextItem("setp166", ChooseDetailLevel<1>),
                      TextItem("setp200", ChooseDetailLevel<2>), TextItem("setp266", ChooseDetailLevel<3>)},
            .startItem = MainView->DetailLevel(),
            .back = TurnTo(kOptions)};
}

// The ship that opened it also closes it.
MenuContents InGamePage() {
    MenuContents page{.firstRow = kFirstRowOfUntitledPage, .items = {MusicItem()}};
    if (!IsNetworkGame()) page.items.push_back(TextItem("save", SaveGame));
    page.items.push_back(TextItem("viewinfo", ViewInfo));
    page.items.push_back(TextItem("retmenu", ReturnToMenu));
    return page;
}

MenuContents LostMatchPage() {
    return {.title = LanguageText("defeated"),
            .brightTitle = true,
            .firstRow = kFirstRowOfShortPage,
            .items = {TextItem("retry", Retry), TextItem("retmenu", ReturnToMenu)},
            .back = ReturnToMenu};
}

constexpr std::pair<MenuPageId, MenuContents (*)()> kPages[] = {
    {kMain, MainPage},
    {kNetwork, NetworkPage},
    {kLoadGame, LoadGamePage},
    {kOptions, OptionsPage},
    {kQuit, QuitPage},
    {kDifficulty, DifficultyPage},
    {kCreateServer, CreateServerPage},
    {kJoinServer, JoinServerPage},
    {kImageQuality, ImageQualityPage},
    {kInGame, InGamePage},
    {kLostMatch, LostMatchPage},
};

}  // namespace

MenuContents OpenMenuPage(MenuPageId page) {
    for (const auto& [id, open] : kPages) {
        if (id == page) return open();
    }
    return {};
}

MenuItem TextItem(std::string_view key, std::function<void()> choose) { return {LanguageText(key), std::move(choose)}; }

std::function<void()> TurnTo(MenuPageId page) {
    return [page] { MenuPage = page; };
}
