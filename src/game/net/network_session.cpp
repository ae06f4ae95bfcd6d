#include "game/net/network_session.h"

#include "core/console/streams.h"
#include "core/text/text_table.h"
#include "game/session/game_session.h"
#include "game/session/process_manager.h"
#include "game/view/game_view.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "match/net_state.h"
#include "platform/net/remote_process.h"
#include "vehicles/players/join_messages.h"
#include "vehicles/players/roster.h"
#include "vehicles/ship/slots.h"
#include "world/world.h"

namespace {

bool IsMenuProvider(String name) {
    name.ToLower();
    return name.View().find("ipx") != std::string_view::npos;
}

void ReceiveEnterWorld(ByteSpan payload, NetPlayerId sender) {
    auto* session = CurrentSequence<GameSession>();
    if (!session || SessionPhase != Phase::kAwaitingWorld || GameManager->IsPending(GameRequest::kAbortToMenu)) return;
    const std::string_view name = AsText(payload);
    if (!name.empty() && IsPlainName(name) && session->EnterServerWorld(name, sender)) return;
    ConsoleErr << "The server's world cannot be entered.\n";
    GameManager->Request(GameRequest::kAbortToMenu);
}

// Gives the game up and returns to the menu, with a line that says why.
void LeaveGame(std::string_view reason) {
    if (!CurrentSequence<GameSession>() || GameManager->IsPending(GameRequest::kAbortToMenu)) return;
    ConsoleOut << reason << "\n";
    PauseGameClock(false);
    MenuPage = MenuPageId::kNone;
    MainView->RestoreMode();
    MainView->ClearAllPages();
    GameManager->Request(GameRequest::kAbortToMenu);
}

// Only the server may send it, and only a client without a ship of its own has yet to enter.
void ReceiveGameFull(ByteSpan, NetPlayerId) {
    if (!IsClient() || LocalShip()) return;
    LeaveGame(Format("Server : '' %s '' %s.", ServerName.CStr(), LanguageText("servfull").CStr()));
}

const PRemoteProcess EnterWorldMessage{MessageType::kEnterWorld, ReceiveEnterWorld};
const PRemoteProcess GameFullMessage{MessageType::kGameFull, ReceiveGameFull};

}  // namespace

bool ServerEntry::IsFull() const { return playerCount >= kSlotCount; }

NetworkSession::NetworkSession() : PComPort(kApplication) { CurrentComPort = this; }

NetworkSession& NetworkSession::Instance() {
    if (!NetSession) NetSession = std::make_unique<NetworkSession>();
    return *NetSession;
}

bool NetworkSession::TryProvider(int index) {
    hasProvider_ = SelectProvider(index);
    if (!hasProvider_) ConsoleErr << "The provider '' " << ProviderName(index) << " '' cannot be selected.\n";
    return hasProvider_;
}

bool NetworkSession::ChooseProvider(int index) {
    if (TryProvider(index)) ConsoleOut << "Provider : '' " << ProviderName(index) << " '' selected.\n";
    return hasProvider_;
}

bool NetworkSession::FindServers() {
    if (!hasProvider_ && !ChooseProvider(0)) return false;
    ConsoleOut << "Searching servers...\n";
    return EnumSessions(SearchMilliseconds) && SessionCount() > 0;
}

std::optional<int> NetworkSession::FindServer(const String& name) const {
    for (int i = 0; i < SessionCount(); ++i) {
        if (SessionName(i) == name) return i;
    }
    return std::nullopt;
}

ServerSearch NetworkSession::SearchForMenu() {
    servers_.clear();
    for (int i = 0; i < ProviderCount() && !hasProvider_; ++i) {
        if (IsMenuProvider(ProviderName(i))) TryProvider(i);
    }
    if (!hasProvider_) return ServerSearch::kNoProvider;

    EnumSessions(SearchMilliseconds);
    for (int i = 0; i < std::min(SessionCount(), kMostListedServers); ++i) {
        servers_.push_back({SessionName(i), SessionPlayerCount(i)});
    }
    if (servers_.empty()) return ServerSearch::kNoServer;
    return servers_.size() == 1 && servers_[0].IsFull() ? ServerSearch::kOnlyServerFull : ServerSearch::kFound;
}

bool NetworkSession::HostGame() {
    if (!hasProvider_) ChooseProvider(0);
    ConsoleOut << "Testing existing servers...\n";
    EnumSessions(SearchMilliseconds);
    while (FindServer(ServerName)) ServerName.Append("*");
    if (!HostSession(ServerName)) {
        ConsoleOut << "Cant create server.\n";
        return false;
    }
    ConsoleOut << "Server : '' " << ServerName << " '' created.\n";
    return true;
}

// Whoever has not used the network before has had no list to pick a name from, and takes any server.
bool NetworkSession::JoinGame() {
    const bool firstUse = !NetSession;
    NetworkSession& session = Instance();
    if (!session.FindServers()) {
        if (firstUse) ConsoleOut << "Server not found.\n";
        return false;
    }
    if (firstUse && !session.FindServer(ServerName)) ServerName = session.SessionName(0);
    const std::optional<int> server = session.FindServer(ServerName);
    if (!server) return false;
    if (!session.JoinSession(*server)) {
        ConsoleOut << "Cant connect on server.\n";
        return false;
    }
    ConsoleOut << "Connected on server : '' " << ServerName << " ''.\n";
    return true;
}

// With any other message a client could throw ships about with a blast, move their meshes, or pose as the server to
// a player who has just joined. Anyone who can reach the port could end every game without the last rule. A client
// knows who has entered once the server has told it of its own ship, the last of those that a newcomer hears of. Until
// then it takes the host's word, which passes a quit on only from a player who has entered: a server that takes a quit
// is gone before a client that is still loading its world could hear of the ships.
bool NetworkSession::MaySend(NetPlayerId sender, MessageType type) const {
    using enum MessageType;
    if (sender == host::kHostId) return true;
    const bool knowsWhoHasEntered = !IsClient() || LocalShip();
    return type == kShipState || type == kPlayerName ||
           (type == kQuitGame && (!knowsWhoHasEntered || HasEnteredGame(sender)));
}

void NetworkSession::OnPlayerAdded(NetPlayerId player) {
    if (!IsServer() || !GameWorld) return;
    // Only those who have entered hold places; the others are sent away if they take too long, even one that was told
    // that there is no place and stays.
    AddPlayer(player);
    if (!HasFreeSlot()) return TurnAway(player);
    EnterWorldMessage.Send(AsBytes(GameWorld->Name()), player);
}

void NetworkSession::OnPlayerRemoved(NetPlayerId player) {
    delete FindPlayer(player);
    if (IsFromServer(player)) OnSessionLost();
}

void NetworkSession::OnSessionLost() { LeaveGame("Serveur lost."); }
