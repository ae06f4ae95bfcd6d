#include "game/frontend/demos.h"

#include <array>

#include "core/clock.h"
#include "core/console/command.h"
#include "core/maths/convert.h"
#include "game/frontend/screens/stage_intro.h"
#include "game/session/session_mode.h"
#include "match/match_state.h"
#include "match/menu_state.h"
#include "vehicles/ship/slots.h"

namespace {

constexpr std::array<std::string_view, 4> DemoNames{"xdemo1", "xdemo2", "xdemo3", "xdemo4"};

std::size_t DemoIndex = 0;

// A recording is of the ships in the first two slots.
bool HaveTwoShips() {
    if (ShipInSlot(0) && ShipInSlot(1)) return true;
    ConsoleErr << "A record needs a game with two ships.\n";
    return false;
}

void HookShips() { CurrentRecord->Hook(ShipInSlot(0), ShipInSlot(1)); }

// The old record goes first, whether or not a new one can be made.
void Record(const StringArray& arguments) {
    CurrentRecord.Reset();
    if (arguments.IsEmpty()) {
        ConsoleOut << "You must enter record time!\n";
    } else if (const double seconds = arguments[0].ToInt(); seconds < 0) {
        ConsoleErr << "The record time cannot be negative.\n";
    } else if (HaveTwoShips()) {
        CurrentRecord = SKRecorder::Class.Create();
        HookShips();
        CurrentRecord->Start(ToInt(seconds * kTicksPerSecond));
    }
}

void SaveRecord(const StringArray& arguments) {
    if (!CurrentRecord) {
        ConsoleOut << "No record buffer, use record command !\n";
    } else if (arguments.IsEmpty()) {
        ConsoleOut << "You must enter record resource name!\n";
    } else {
        CurrentRecord->SetName(arguments[0]);
        if (!CurrentRecord->Save()) {
            ConsoleErr << "The record cannot be saved to " << SKRecorder::Class.FileName(arguments[0]) << ".\n";
        }
    }
}

void PlayBack(const StringArray& arguments) {
    if (!CurrentRecord && arguments.IsEmpty()) {
        ConsoleOut << "No record file reload !\n";
        return;
    }
    if (!HaveTwoShips()) return;
    if (!CurrentRecord) CurrentRecord = LoadRecord(arguments[0]);
    if (!CurrentRecord) {
        ConsoleOut << "Cannot find record file '" << arguments[0] << "'\n";
        return;
    }
    HookShips();
    CurrentRecord->StartPlayback();
}

const PCommand kRecord{"record", "<time>", Record};
const PCommand kRecordSave{"record_save", "<name>", SaveRecord};
const PCommand kPlayback{"playback", "playback last record", PlayBack};

}  // namespace

bool PlayNextDemo() {
    StopDemo();
    DemoIndex = (DemoIndex + 1) % DemoNames.size();
    CurrentRecord = LoadRecord(DemoNames[DemoIndex]);
    if (!CurrentRecord) return false;

    CurrentStage = CurrentRecord->Stage();
    CurrentPilot = CurrentRecord->PilotB();
    OpponentPilot = CurrentRecord->PilotA();
    GameMode = SessionMode::kSingle;
    DemoPlaying = true;
    return true;
}

bool StartDemoFromMenu() {
    if (!PlayNextDemo()) return false;
    MenuPage = MenuPageId::kNone;
    StartStageIntro(IntroEntry::kFromFrontEnd);
    return true;
}

void StopDemo() {
    DemoPlaying = false;
    CurrentRecord.Reset();
}
