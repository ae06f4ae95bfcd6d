#include "game/frontend/repository.h"

#include <algorithm>

#include "core/console/command.h"
#include "core/files/file.h"
#include "core/files/file_header.h"
#include "core/files/search_path.h"
#include "game/view/game_view.h"
#include "landscape/detail_levels.h"
#include "match/pilots.h"

namespace {

constexpr std::string_view kFileName = "sk.rep";
constexpr std::string_view kFileType = "Skorvadine repository";
constexpr int kFileVersion = 2;
constexpr std::int32_t kAbsent = -1;

struct StoredSlot {
    std::int32_t pilot = kAbsent;
    std::int32_t stage = kAbsent;
    std::int32_t difficulty = kAbsent;
};

// What follows the file's header.
struct StoredContents {
    std::array<StoredSlot, Repository::kSlotCount> slots;
    std::int32_t ringIndex;
    std::int32_t detailLevel;
};
static_assert(sizeof(StoredContents) == 68);

constexpr bool IsBelow(int value, int count) { return value >= 0 && value < count; }

std::optional<SavedPosition> PositionIn(const StoredSlot& slot) {
    if (!IsPilotIndex(slot.pilot) || !IsStage(slot.stage) || !IsBelow(slot.difficulty, kDifficultyCount)) return {};
    return SavedPosition{slot.pilot, slot.stage, static_cast<DifficultyLevel>(slot.difficulty)};
}

StoredSlot SlotFor(const std::optional<SavedPosition>& position) {
    if (!position) return {};
    return {position->pilot, position->stage, static_cast<std::int32_t>(position->difficulty)};
}

// One number out of range is as good as another, and the nearest can be counted on from without overflow.
void SaveFromConsole(const StringArray& arguments) {
    if (arguments.Count() > 0) CurrentStage = std::clamp(arguments[0].ToInt(), -1, kStageCount);
    if (arguments.Count() > 1) CurrentPilot = std::clamp(arguments[1].ToInt(), -1, kPilotCount);
    GameRepository->Save();
}

const PCommand kSave{"rep_save", "save repository", SaveFromConsole};
const PCommand kLoad{"rep_load", "load repository", [](const StringArray&) { GameRepository->Load(); }};

}  // namespace

Repository::Repository(String directory) : directory_(std::move(directory)) {
    GameRepository = this;
    Load();
}

Repository::~Repository() { GameRepository = nullptr; }

void Repository::Load() {
    slots_ = {};
    ringIndex_ = 0;
    detailLevel_.reset();
    unwritten_ = false;

    ChangeDirectory(directory_);
    PFile file{kFileName, kReadBinary};
    PFileHeader header;
    if (file.IsOpen() && header.Load(file) && header.HasTag(kFileType) && header.version == kFileVersion) Read(file);
}

void Repository::Read(PFile& file) {
    const auto contents = file.ReadValue<StoredContents>();
    if (!file.Ok()) return;
    std::ranges::transform(contents.slots, slots_.begin(), PositionIn);
    if (IsBelow(contents.ringIndex, kSlotCount)) ringIndex_ = contents.ringIndex;
    if (IsBelow(contents.detailLevel, kDetailLevelCount)) detailLevel_ = contents.detailLevel;
}

void Repository::Save() {
    const auto position = PositionIn({CurrentPilot, CurrentStage, static_cast<std::int32_t>(Difficulty)});
    if (position && std::ranges::find(slots_, position) == slots_.end()) {
        slots_[ringIndex_] = position;
        ringIndex_ = (ringIndex_ + 1) % kSlotCount;
        unwritten_ = true;
    }
    if (MainView && detailLevel_ != MainView->DetailLevel()) {
        detailLevel_ = MainView->DetailLevel();
        unwritten_ = true;
    }
    if (!unwritten_) return;
    unwritten_ = !Write();
    if (unwritten_) ConsoleErr << "The game cannot be saved to " << kFileName << ".\n";
}

bool Repository::Write() const {
    StoredContents contents{{}, ringIndex_, detailLevel_.value_or(kAbsent)};
    std::ranges::transform(slots_, contents.slots.begin(), SlotFor);

    ChangeDirectory(directory_);
    PFile file{kFileName, kWriteBinary};
    if (!file.IsOpen()) return false;
    PFileHeader{kFileType, kFileVersion}.Save(file);
    file.WriteValue(contents);
    return file.Close();
}
