#include "game/startup.h"

#include <memory>
#include <string>

#include "core/console/streams.h"
#include "core/files/search_path.h"
#include "core/low_memory.h"
#include "core/text/text_table.h"
#include "game/frontend/demos.h"
#include "game/frontend/front_end.h"
#include "game/frontend/repository.h"
#include "game/net/network_session.h"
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

// In the order in which they are searched.
constexpr std::string_view kPacks[] = {"News.pak",   "Mesh.pak", "Fonts.pak", "Effects.pak",
                                       "Levels.pak", "Pres.pak", "Sfx.pak"};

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
bool ClaimDirectory() {
    const std::string directory = host::ProgramDirectory();
    switch (host::ClaimDirectory(directory)) {
        case host::DirectoryClaim::kInUse:
            return Refuse("Another copy of the game uses the directory " + directory + ".");
        case host::DirectoryClaim::kUnreadable: return Refuse("The directory " + directory + " cannot be read.");
        case host::DirectoryClaim::kClaimed:
        case host::DirectoryClaim::kMissing: return true;
    }
    return true;
}

// Without the front end's palette there is nothing that could be shown, not even an excuse.
bool OpenData() {
    const std::string asked = host::ProgramDirectory();
    const std::string missing = "The game's data (Pres.pak and the other packs) is missing from " + asked + ".";
    // Else the packs would be sought wherever the program was started.
    if (!host::SetWorkingDirectory(asked)) return Refuse(missing);

    const String directory = CurrentDirectory() + "\\";
    std::string damaged;
    for (const std::string_view pack : kPacks) {
        if (AddSearchPath(directory + pack)) continue;
        ConsoleErr << "\n";  // the pack's own error line leaves its end to the caller
        damaged.append(damaged.empty() ? "" : ", ").append(pack);
    }
    AddSearchPath(directory);
    if (PRemappingPalette::Class.FileExists(kPresentationPalette)) return true;
    if (!damaged.empty()) return Refuse("The game's data in " + asked + " is damaged: " + damaged + ".");
    return Refuse(missing);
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

// A running game ends first, while the texts, the view and the network that its players use are still there.
void GameShutdown() {
    if (Objects) Objects->manager.reset();
    StopDemo();
    NetSession.reset();
    Objects.reset();
    FreeSoundBank();
}
