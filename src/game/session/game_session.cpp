// How a session starts and ends. game_session_step.cpp has what it does in every frame.

#include "game/session/game_session.h"

#include "ai/computer_opponent.h"
#include "arena/effects/particles/emitter.h"
#include "arena/effects/particles/particle.h"
#include "arena/fixtures/arena_setup.h"
#include "core/clock.h"
#include "core/console/console.h"
#include "core/console/info_page.h"
#include "core/console/streams.h"
#include "core/resources/replication.h"
#include "game/frontend/demos.h"
#include "game/frontend/menu/menu.h"
#include "game/net/network_session.h"
#include "game/session/loading_bar.h"
#include "game/session/stage_data.h"
#include "game/session/stages.h"
#include "game/view/game_view.h"
#include "game/view/message_console.h"
#include "game/view/status_panel.h"
#include "imaging/colour/remapping_palette.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "match/net_state.h"
#include "platform/input/input.h"
#include "vehicles/controls/human_controls.h"
#include "vehicles/players/join_messages.h"
#include "vehicles/players/roster.h"
#include "vehicles/players/state_messages.h"
#include "vehicles/ship/switches.h"
#include "vehicles/tuning/profile.h"
#include "world/objects/object.h"
#include "world/paths/web.h"
#include "world/world.h"

namespace {

constexpr float kViewRange = 6144;
constexpr BinAngle kViewHalfAngle = 9100;
constexpr int kDemoTicks = 100 * kTicksPerSecond;
constexpr std::uint32_t kMicrosecondsPerSecond = 1'000'000;

const PInfoPage kBehaviorPage{"Behavior", [](TextStream&) {}};

// A landscape without a world of its name can still be driven over, and a world without a web of its name is played
// all the same. A world or a web that is there but cannot be read has been named already, and starts no game.
Ref<PWorld> FindWorldOrLandscape(const String& name) {
    Ref<PWorld> world = FindWorld(name);
    if (!world && !PWorld::Class.FileExists(name)) {
        world = CreateWorld();
        world->SetName(name);
        world->SetLandscape(name);
    }
    const bool whole = world && world->Landscape() && (world->Web() || !PWeb::Class.FileExists(name));
    return whole ? world : nullptr;
}

void EnterLocalPlayer() { PlayerEntering(AddPlayer(kLocalPlayerId), PlayerName, PilotNumberText.ToInt()); }

void EmptyArena() {
    DeleteOpponentPersonality();
    DeleteAllShips();
    ClearAINodeLists();
    DeleteAllPlayers();
    ClearArenaTables();
    ParticleList.DeleteAll();
    ReleaseAllObjects();
    OEmeter::DestroyAll();
    FlushDeferredDeletions();
}

}  // namespace

GameSession::GameSession() : enteringStart_(GetMicroseconds()) {
    CheckJoystick(0);
    ConsoleOut << "Initialising game.\n";
    PauseGameClock(false);
    NetState = NetRole::kSingle;
    EruptionFree = true;
    CounterSwitch = true;
    StopDemoRequest = false;
    StartFrameClock();
    ConsoleOut << "Loading initialisation file.\n";
    LoadTuningProfile();
}

GameSession::~GameSession() {
    RemoveLoadingBar();
    if (CurrentRecord) CurrentRecord->Unhook();
    EmptyArena();
    clientControls_.reset();
    menu_.reset();
    messages_.reset();
    UnloadStageData(world_ ? world_->landscape : nullptr);
    LeaveWorld();
    SetReplicationMode(false);
    if (NetSession) NetSession->CloseSession();
    PauseGameClock(false);
    SessionPhase = Phase::kPlay;
}

bool GameSession::Start(const String& worldName, SessionMode mode) {
    switch (mode) {
        case SessionMode::kJoin: return StartClient();
        case SessionMode::kServer:
        case SessionMode::kDedicatedServer: return StartServer(worldName, mode);
        case SessionMode::kUnset: GameMode = SessionMode::kSingle; break;
        case SessionMode::kSingle: break;
    }
    return StartSinglePlay(worldName);
}

bool GameSession::StartSinglePlay(const String& worldName) {
    // The menu's pictures are fitted to the front end's palette, before the world brings its own.
    menu_ = std::make_unique<Menu>();
    OpponentLevel = StageIndex() + 1;
    if (!LoadWorld(worldName)) return false;

    SetReplicationMode(false);
    Populate();
    EnterLocalPlayer();
    if (!DemoPlaying) CreateOpponentPersonality(OpponentLevel);
    OpenToPlayer(ViewMode::kGame);

    StatusPanel& panel = MainView->Panel();
    panel.SetPlayerId(CurrentPilot);
    panel.SetOpponentId(CurrentStage);
    panel.SetStage(CurrentStage);
    BeginRound();
    if (DemoPlaying) {
        intro_.Skip();
        CounterSwitch = false;
        demoEndTick_ = AddTicks(TickCount, kDemoTicks);
    }
    FinishLoading();
    return true;
}

bool GameSession::StartServer(const String& worldName, SessionMode mode) {
    const bool dedicated = mode == SessionMode::kDedicatedServer;
    if (!LoadWorld(worldName)) return false;

    if (NetworkSession::Instance().HostGame()) {
        NetState = dedicated ? NetRole::kDedicatedServer : NetRole::kServer;
    } else if (dedicated) {
        return false;
    }
    SetReplicationMode(IsServer());
    Populate();
    if (!dedicated) EnterLocalPlayer();
    OpenToPlayer(dedicated ? ViewMode::kServerBanner : ViewMode::kGame);

    // A game that could not be hosted is played alone, against the clock.
    if (!IsServer()) BeginRound();
    intro_.Skip();
    FinishLoading();
    return true;
}

bool GameSession::StartClient() {
    if (!NetworkSession::JoinGame()) return false;
    NetState = NetRole::kClient;
    SessionPhase = Phase::kAwaitingWorld;
    GameViewMode = ViewMode::kNothing;
    StateReplyDue = true;
    waitingSince_ = GetMicroseconds();
    return true;
}

bool GameSession::EnterServerWorld(const String& worldName, int serverPlayerId) {
    CurrentStage = StageInName(worldName);
    ServerPlayerId = serverPlayerId;
    if (!LoadWorld(worldName)) {
        RemoveLoadingBar();
        return false;
    }

    if (PlayerName.IsEmpty()) PlayerName = "Mr.Unknown";
    SendPlayerName();
    clientControls_ = std::make_unique<HumanControls>(HumanControls::Mode::kClient);
    Populate();
    OpenToPlayer(ViewMode::kGame);
    MainView->Unfreeze();
    intro_.Skip();
    FinishLoading();
    waitingSince_ = GetMicroseconds();
    return true;
}

void GameSession::BeginRound() {
    intro_.Start();
    RoundTimeLeft = RoundTimeOfCurrentStage();
    MainView->Panel().SetTime(RoundSecondsLeft());
}

bool GameSession::LoadWorld(const String& worldName) {
    loadingBar_ = std::make_unique<LoadingBar>();
    if (IsClient()) loadingBar_->ForbidAbort();
    if (!EnterWorld(worldName) || loadingBar_->IsAborted()) return false;
    LoadStageData();
    loadingBar_->ForbidAbort();
    return !loadingBar_->IsAborted();
}

bool GameSession::EnterWorld(const String& worldName) {
    InWorld = true;
    scene_.emplace();
    ConsoleOut << "Entering in world : ''" << worldName << "'' ...";

    // The worlds of one land are drawn in one palette, which the kept data has been fitted to already.
    if (KeepStageData) SetCurrentPalette(PaletteTarget::None());
    world_ = FindWorldOrLandscape(worldName);
    ReleaseKeptLandscape();
    ConsoleOut << (world_ ? "ok.\n" : "\n");
    if (!world_) return false;

    GameWorld = world_.Get();
    if (KeepStageData) MainView->UsePalette(world_->Landscape()->palette.Get());
    world_->SetSceneRoot(&scene_->Root());
    world_->SetViewRange(kViewRange, kViewHalfAngle);
    SetPathGraph(world_->Web());
    MainView->LoadWorldLook();
    return true;
}

void GameSession::Populate() {
    ConsoleOut << "Loading marks in world ";
    PopulateArena(*world_);
}

void GameSession::OpenToPlayer(ViewMode viewMode) {
    if (!menu_) menu_ = std::make_unique<Menu>();
    MenuPage = MenuPageId::kNone;
    messages_ = std::make_unique<MessageConsole>();
    GameViewMode = viewMode;
    MainView->Panel().SetTime(0);
    TheConsole->Show(false);
    ConsoleOut << "Entering time = " << (GetMicroseconds() - enteringStart_) / kMicrosecondsPerSecond << " sec.\n";
}

void GameSession::FinishLoading() {
    AcidSwitch = CurrentStageHasAcid();
    PLandscape& landscape = *world_->Landscape();
    if (landscape.palette) landscape.skyColour = landscape.palette->Nearest(SkyColourOfCurrentStage());
    PlayGameMusic();
    RemoveLoadingBar();
    KeepStageData = false;
    StartFrameClock();
}

void GameSession::RemoveLoadingBar() {
    if (loadingBar_ && world_)
        ConsoleOut << "world " << world_->Name() << " = " << loadingBar_->Count() << " resources\n";
    loadingBar_.reset();
}

void GameSession::LeaveWorld() {
    InWorld = false;
    SetPathGraph(nullptr);
    if (world_) ConsoleOut << "Leaving ''" << world_->Name() << "'' world.\n";
    world_.Reset();
    GameWorld = nullptr;
    FlushDeferredDeletions();
    scene_.reset();
}
