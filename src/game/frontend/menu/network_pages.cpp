#include "game/frontend/menu/network_pages.h"

#include <optional>

#include "game/frontend/screens/screen_parts.h"
#include "game/frontend/selection/select_screens.h"
#include "game/net/network_session.h"
#include "game/session/session_mode.h"
#include "game/session/stages.h"
#include "match/match_state.h"

namespace {

// Steps for which a status line stands. A search blocks, so its line must have reached the screen first.
constexpr int kStepsBeforeSearch = 5;
constexpr int kStepsToReadRefusal = 200;

std::optional<ServerSearch> NetSetupState;  // nothing until the search has been made
int MenuWaitFrames = 0;

void BeginSearch(SessionMode mode, MenuPageId page) {
    GameMode = mode;
    NetSetupState.reset();
    MenuWaitFrames = 0;
    MenuPage = page;
}

bool HasWaited(int steps) {
    if (++MenuWaitFrames <= steps) return false;
    MenuWaitFrames = 0;
    return true;
}

MenuContents Searching(std::string_view key) {
    if (HasWaited(kStepsBeforeSearch)) NetSetupState = NetworkSession::Instance().SearchForMenu();
    return {.status = LanguageText(key)};
}

MenuContents Refusal(std::string_view key) {
    if (HasWaited(kStepsToReadRefusal)) MenuPage = MenuPageId::kMain;
    return {.status = LanguageText(key)};
}

// The stage read from the name is a guess, until the server names its world.
void Join(const String& serverName) {
    ServerName = serverName;
    CurrentStage = StageInName(serverName);
    MenuPage = MenuPageId::kNone;
    new SelectPlayer;
}

MenuItem ServerItem(const ServerEntry& server) {
    if (server.IsFull()) return {server.name + " - " + LanguageText("servfull")};
    return {server.name + " - " + NumberedText("conected", server.playerCount), [=] { Join(server.name); }};
}

MenuContents ServerList() {
    MenuContents page{.title = LanguageText("selserv"), .back = TurnTo(MenuPageId::kNetwork)};
    for (const ServerEntry& server : NetSession->Servers()) page.items.push_back(ServerItem(server));
    return page;
}

}  // namespace

MenuContents NetworkPage() {
    return {.title = LanguageText("multiplytitle"),
            .firstRow = kFirstRowOfShortPage,
            .items = {TextItem("creategame", [] { BeginSearch(SessionMode::kServer, MenuPageId::kCreateServer); }),
                      TextItem("joingame", [] { BeginSearch(SessionMode::kJoin, MenuPageId::kJoinServer); })},
            .back = TurnTo(MenuPageId::kMain)};
}

MenuContents CreateServerPage() {
    if (!NetSetupState) return Searching("initserv");
    if (NetSetupState == ServerSearch::kNoProvider) return Refusal("noipx");
    if (NetSession->SessionCount() >= kMostListedServers) return Refusal("toomanyserv");
    MenuPage = MenuPageId::kNone;
    new SelectStage;
    return {};
}

MenuContents JoinServerPage() {
    if (!NetSetupState) return Searching("searchserv");
    switch (*NetSetupState) {
        case ServerSearch::kNoProvider: return Refusal("noipx");
        case ServerSearch::kNoServer: return Refusal("noserv");
        case ServerSearch::kOnlyServerFull: return Refusal("nofreeserv");
        case ServerSearch::kFound: break;
    }
    return ServerList();
}
