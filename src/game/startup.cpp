#include "game/startup.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/console/streams.h"
#include "core/files/file.h"
#include "core/files/search_path.h"
#include "core/low_memory.h"
#include "core/text/text_table.h"
#include "game/frontend/demos.h"
#include "game/frontend/front_end.h"
#include "game/frontend/repository.h"
#include "game/net/network_session.h"
#include "game/session/game_session.h"
#include "game/session/process_manager.h"
#include "game/view/game_view.h"
#include "host/display/dialogs.h"
#include "host/display/window.h"
#include "host/files/files.h"
#include "host/system/machine.h"
#include "host/system/system.h"
#include "imaging/colour/remapping_palette.h"
#include "match/build_values.h"
#include "match/sound_bank.h"
#include "platform/input/input.h"
#include "platform/shell.h"
#include "world/paths/path_search.h"

namespace {

constexpr std::string_view kGameName = "Skorvadine";
constexpr std::string_view kVersion = "V1.0";
constexpr std::string_view StartupNotice = "Hover-vehicle combat over voxel landscapes.";
constexpr std::string_view kConsoleKeys = "q57opentoad";

constexpr std::uint64_t kLowPhysicalMemory = 16 << 20;
constexpr std::uint64_t kLeastVirtualMemory = 30 << 20;
constexpr int kPathCellShift = 5;

constexpr std::string_view kEffectKinds[] = {"seq", "rbt"};
constexpr std::string_view kSoundKinds[] = {"wav"};

// A pack with a member that stands for all it holds: without the pack, loose files may take its place. The game can
// do without what some packs hold (the demos, the fire and smoke, the sounds), but not without the others.
struct GamePack {
    std::string_view name;
    std::string_view member;
    bool needed;
    // The kinds of file that the play looks for in it one at a time. Once the pack has been named, each of them that
    // is missing would be news to nobody.
    std::span<const std::string_view> kinds = {};
};

// In the order in which they are searched.
constexpr GamePack kPacks[] = {
    {"News.pak", "xdemo1.rec", false},
    {"Mesh.pak", "moyen02.msh", true},
    {"Fonts.pak", "sf.fnt", true},
    {"Effects.pak", "spark_s.seq", false, kEffectKinds},
    {"Levels.pak", "level1.lnd", true},
    {"Pres.pak", "pres.pal", true},
    {"Sfx.pak", "explo.wav", false, kSoundKinds},
};

struct GameObjects {
    Repository repository{CurrentDirectory()};
    GameView view{repository.StoredDetailLevel()};
    PTextTable texts;
    std::optional<GameProcessManager> manager{std::in_place};
};

std::unique_ptr<GameObjects> Objects;

bool Refuse(std::string_view reason) {
    host::ShowErrorBox(kGameName, reason);
    return false;
}

bool IsMachineFit() {
    const host::MemoryStatus memory = host::Memory();
    LowMemory = memory.physical <= kLowPhysicalMemory;
    if (LowMemory) LowMemorySequences = true;
    if (memory.available < kLeastVirtualMemory) {
        return Refuse("You need at least 40 MB of free hard disk space.");
    }
    if (host::IsCtrlHeldAtStartUp() && !host::ThisMachine.showsPalettes) {
        return Refuse("In order to run this application, you need to switch to 256 color display mode.");
    }
    return true;
}

// One running copy to a directory, so that two never write the same saves. A missing one is reported with the data.
// A file system without locks is no reason not to play, but the player is told that nothing guards the directory.
bool ClaimDirectory() {
    const std::string directory = host::ProgramDirectory();
    std::error_code failure;
    switch (host::ClaimDirectory(directory, failure)) {
        case host::DirectoryClaim::kInUse:
            return Refuse("Another copy of the game uses the directory " + directory + ".");
        case host::DirectoryClaim::kUnreadable: return Refuse("The directory " + directory + " cannot be read.");
        case host::DirectoryClaim::kUnlockable:
            ConsoleErr << "The directory " << directory << " cannot be locked (" << failure.message()
                       << "): nothing keeps another copy of the game from using it too.\n";
            return true;
        case host::DirectoryClaim::kClaimed:
        case host::DirectoryClaim::kMissing: return true;
    }
    return true;
}

enum class PackState { kOpen, kMissing, kDamaged, kUnreadable };
using PackStates = std::array<PackState, std::size(kPacks)>;

// The packs first, then the directory itself, where loose files may stand in for a missing pack.
PackStates OpenPacks(const String& directory) {
    PackStates states{};
    for (std::size_t i = 0; i < states.size(); ++i) {
        const String pack = directory + kPacks[i].name;
        if (!pack.FileExists()) {
            states[i] = PackState::kMissing;
        } else if (!PFile{pack, kReadBinary | kFileDiskOnly}.IsOpen()) {
            states[i] = PackState::kUnreadable;
        } else if (!AddSearchPath(pack)) {
            states[i] = PackState::kDamaged;
        }
    }
    AddSearchPath(directory);
    return states;
}

// The packs that are named at start-up, by what is wrong with them, in the program directory `asked`.
struct PackProblems {
    std::string damaged;
    std::string unreadable;
    std::string lost;

    std::string Lines(const std::string& asked) const {
        std::string lines;
        const auto add = [&lines](const std::string& names, const std::string& line) {
            if (!names.empty()) lines.append(lines.empty() ? "" : "\n").append(line).append(names).append(".");
        };
        add(damaged, "The game's data in " + asked + " is damaged: ");
        add(unreadable, "The game's data in " + asked + " cannot be read: ");
        add(lost, "Part of the game's data is missing from " + asked + ": ");
        return lines;
    }
};

void AppendName(std::string& list, std::string_view name) { list.append(list.empty() ? "" : ", ").append(name); }

// A pack that is there but damaged or unreadable is named whatever is on disk; one that is missing only when its
// members are not on disk either. The game goes on when all that it cannot do without was found.
bool OpenData() {
    const std::string asked = host::ProgramDirectory();
    const std::string missing = "The game's data (Pres.pak and the other packs) is missing from " + asked + ".";
    // Else the packs would be sought wherever the program was started.
    if (!host::SetWorkingDirectory(asked)) return Refuse(missing);

    const PackStates states = OpenPacks(CurrentDirectory() + "\\");
    PackProblems named;
    std::vector<String> saidMissing;
    bool playable = true;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const bool found = String{kPacks[i].member}.FileExists();
        playable = playable && (found || !kPacks[i].needed);
        std::string* list = nullptr;
        if (states[i] == PackState::kDamaged || (states[i] == PackState::kOpen && !found)) list = &named.damaged;
        if (states[i] == PackState::kUnreadable) list = &named.unreadable;
        if (states[i] == PackState::kMissing && !found) list = &named.lost;
        if (!list) continue;
        AppendName(*list, kPacks[i].name);
        if (!found) saidMissing.insert(saidMissing.end(), kPacks[i].kinds.begin(), kPacks[i].kinds.end());
    }
    if (!playable && std::ranges::count(states, PackState::kMissing) == std::ssize(states)) return Refuse(missing);

    const std::string problems = named.Lines(asked);
    if (!playable) return Refuse(problems);
    if (!problems.empty()) ConsoleErr << problems << "\n";
    SetKindsSaidMissing(std::move(saidMissing));
    return true;
}

// Read as empty, it leaves every tuning value at 0: the play goes on, but with ships that cannot move.
void NameMissingTuningFile() {
    const std::string ini = host::IniPath();
    std::string_view what;
    switch (host::KindOf(ini)) {
        case host::PathKind::kMissing: what = "is missing"; break;
        case host::PathKind::kLinkToNothing: what = "is a link to a missing file"; break;
        case host::PathKind::kDirectory: what = "is a directory"; break;
        case host::PathKind::kFile:
        case host::PathKind::kOther: return;
    }
    ConsoleErr << "The tuning file " << ini << " " << what << ": every tuning value is 0, and no ship can move.\n";
}

// Up for the slow part of the start-up, in the program that has one.
class ScopedWaitBox {
public:
    ScopedWaitBox() {
        if (ThisBuild.showWaitBox) ThisBuild.showWaitBox();
    }
    ~ScopedWaitBox() {
        if (ThisBuild.removeWaitBox) ThisBuild.removeWaitBox();
    }
};

bool BuildGame() {
    const ScopedWaitBox waitBox;
    if (!OpenData()) return false;
    NameMissingTuningFile();
    Objects = std::make_unique<GameObjects>();
    MainView->ClearAllPages();
    LoadSoundBank(MainView->DetailLevel());
    Shell->RealizePalette();
    InputInit();
    Shell->SetConsoleKeys(kConsoleKeys);
    host::MainWindow().Show();
    GameManager->OpenFirstFrontEnd();
    PathCellShift = kPathCellShift;
    return true;
}

}  // namespace

bool GameStartup() {
    SetWindowTitle(String{kGameName} + " " + kVersion);
    ConsoleOut << StartupNotice << "\n\n";
    if (!ClaimDirectory() || !IsMachineFit() || !BuildGame()) {
        RequestQuit();
        return false;
    }
    CurrentSequence<FrontEnd>()->StartBumpers();
    return true;
}

bool IsGameRunning() { return CurrentSequence<GameSession>() != nullptr; }

// A running game ends first, while the texts, the view and the network that its players use are still there.
void GameShutdown() {
    if (Objects) Objects->manager.reset();
    StopDemo();
    NetSession.reset();
    Objects.reset();
    FreeSoundBank();
}
