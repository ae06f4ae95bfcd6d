#include "vehicles/players/roster.h"

#include <algorithm>
#include <utility>

#include "core/clock.h"
#include "core/console/command.h"
#include "match/game_flow.h"
#include "match/hud.h"
#include "match/match_state.h"
#include "match/net_state.h"
#include "match/remote_object.h"
#include "platform/net/com_port.h"
#include "platform/net/remote_process.h"
#include "vehicles/controls/human_controls.h"
#include "vehicles/players/join_messages.h"
#include "vehicles/players/state_messages.h"
#include "vehicles/ship/switches.h"

namespace {

constexpr int kRepeatAnswerTicks = kTicksPerSecond;

String DefaultName() { return IsNetworkGame() ? Format("Player %zu", PlayerList.size()) : String{"Pokrovnik"}; }

void SetName(const StringArray& arguments) {
    if (arguments.IsEmpty()) {
        ConsoleOut << PlayerName << "\n";
    } else {
        PlayerName = arguments[0];
    }
}

const PCommand kName{"name", "[name] Set your player name", SetName};

}  // namespace

OPlayer::OPlayer(int playerId) : playerId_(playerId), listedAt_(GetMicroseconds()) {
    if (playerId == kLocalPlayerId) SetControls(std::make_unique<HumanControls>(HumanControls::Mode::kPilot));
}

OPlayer::~OPlayer() {
    if (entered_) {
        ShowMessage("plyleave", LocalPlayerSlot, Name());
        ConsoleOut << "Player ''" << Name() << "'' leaving.\n";
    }
    std::erase(PlayerList, this);
}

void OPlayer::Update() {
    if (entered_) OShip::Update();
}

void OPlayer::AnswerIfDue() {
    // A state may overtake the name that enters its sender, and is answered once the sender has entered. Without one,
    // the answers still start a second after entering, so that a lost state cannot leave both ends waiting.
    if (playerId_ == kLocalPlayerId || !entered_) return;
    const bool requested = std::exchange(stateRequested_, false);
    // The end of a pause sets the clock back.
    if (!lastAnswerTick_ || TicksSince(*lastAnswerTick_) < 0) lastAnswerTick_ = TickCount;
    const bool overdue = TicksSince(*lastAnswerTick_) > kRepeatAnswerTicks;
    if (!requested && !overdue) return;

    lastAnswerTick_ = TickCount;
    SendPlayerStates(*this);
    RemoteObject::SendMask(playerId_);
}

bool OPlayer::IsLateToEnter() const {
    return playerId_ != kLocalPlayerId && !entered_ && GetMicroseconds() - listedAt_ > kEnterMicroseconds;
}

OPlayer& AddPlayer(int playerId) { return *PlayerList.emplace_back(new OPlayer(playerId)); }

OPlayer* FindPlayer(int playerId) {
    const auto found = std::ranges::find(PlayerList, playerId, &OPlayer::PlayerId);
    return found == PlayerList.end() ? nullptr : *found;
}

bool PlayerEntering(OPlayer& player, String name, int character) {
    if (player.entered_ || !HasFreeSlot()) return false;
    const bool local = player.PlayerId() == kLocalPlayerId;
    if (local) LocalPlayerSlot = PlayerCount;

    player.Rename(name.IsEmpty() ? DefaultName() : std::move(name));
    ShowMessage("plyenter", LocalPlayerSlot, player.Name());
    if (IsServer() && !local) SendOwnName(player.PlayerId(), player.Name());
    ConsoleOut << "Player ''" << player.Name() << "'' entering.\n";

    player.BuildForCharacter(character, BossSwitch);
    if (local) player.SetCamera(Game->CreateCameraman());
    // What the others did before the newcomer came is no news to it.
    for (OShip* ship : ShipsInArena()) ship->Signals().destinations[PlayerCount] = {};
    SeatShip(player, PlayerCount);
    if (!IsClient()) player.PlaceAtStartPoint(IsServer() ? PointKind::kEither : PointKind::kStart);
    player.Activate();
    player.entered_ = true;
    // Until now a newcomer could have taken the place, and a search did not count it.
    if (IsServer() && CurrentComPort) {
        CurrentComPort->HoldPlace(local ? CurrentComPort->LocalPlayerId() : player.PlayerId());
    }
    return true;
}

bool HasEnteredGame(int playerId) {
    if (IsClient()) return playerId > 0 && std::ranges::count(SlotOwners, playerId) > 0;
    const OPlayer* player = playerId == kLocalPlayerId ? nullptr : FindPlayer(playerId);
    return player && player->HasEntered();
}

void DeleteAllPlayers() {
    while (!PlayerList.empty()) delete PlayerList.back();
    OwnPlayerId = kNoPlayerId;
}

void SendToEnteredClients(MessageType type, ByteSpan payload) {
    for (const OPlayer* player : PlayerList) {
        const bool isClient = player->PlayerId() != kLocalPlayerId;
        if (isClient && player->HasEntered()) PRemoteProcess::Send(type, payload, player->PlayerId());
    }
}

void ResendPlayerStates() {
    for (OPlayer* player : PlayerList) {
        player->AnswerIfDue();
        // Its destruction comes through the transport, as if it had left.
        if (player->IsLateToEnter() && CurrentComPort) CurrentComPort->DropPlayer(player->PlayerId());
    }
}
