#include "game/frontend/repository.h"

#include <algorithm>
#include <string>

#include "core/console/command.h"
#include "core/files/file.h"
#include "core/files/file_header.h"
#include "core/files/search_path.h"
#include "game/view/game_view.h"
#include "host/files/files.h"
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
constexpr int kStoredSize = PFileHeader::kStoredSize + sizeof(StoredContents);

constexpr bool IsBelow(int value, int count) { return value >= 0 && value < count; }

std::optional<SavedPosition> PositionIn(const StoredSlot& slot) {
    if (!IsPilotIndex(slot.pilot) || !IsStage(slot.stage) || !IsBelow(slot.difficulty, kDifficultyCount)) return {};
    return SavedPosition{slot.pilot, slot.stage, static_cast<DifficultyLevel>(slot.difficulty)};
}

StoredSlot SlotFor(const std::optional<SavedPosition>& position) {
    if (!position) return {};
    return {position->pilot, position->stage, static_cast<std::int32_t>(position->difficulty)};
}

constexpr const char* kDamaged = "it is damaged";

// Why the file that is there cannot be opened. One that is not there at all is no fault.
std::optional<std::string> WhyUnreadable() {
    if (host::IsMissing(kFileName)) return std::nullopt;
    host::File file;
    file.Open(kFileName, host::File::Mode::kRead);
    if (file.Failure()) return file.Failure().message();
    return kDamaged;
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
    const std::optional<std::string> problem = Read(file);
    keepAside_ = problem.has_value();
    if (problem) {
        ConsoleErr << "The saved games in " << host::FullPath(kFileName) << " cannot be read: " << *problem
                   << ". The first save keeps that file aside.\n";
    }
}

std::optional<std::string> Repository::Read(PFile& file) {
    if (!file.IsOpen()) return WhyUnreadable();
    PFileHeader header;
    const std::string cut =
        "it holds " + std::to_string(file.Size()) + " of its " + std::to_string(kStoredSize) + " bytes";
    if (!header.Load(file)) return file.Size() < PFileHeader::kStoredSize ? cut : kDamaged;
    if (!header.HasTag(kFileType)) return kDamaged;
    if (header.version != kFileVersion) return "it is of another version (" + std::to_string(header.version) + ")";

    const auto contents = file.ReadValue<StoredContents>();
    if (!file.Ok()) return cut;
    std::ranges::transform(contents.slots, slots_.begin(), PositionIn);
    if (IsBelow(contents.ringIndex, kSlotCount)) ringIndex_ = contents.ringIndex;
    if (IsBelow(contents.detailLevel, kDetailLevelCount)) detailLevel_ = contents.detailLevel;
    return std::nullopt;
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
    ChangeDirectory(directory_);
    unwritten_ = !MoveUnreadableAside() || !Write();
}

bool Repository::MoveUnreadableAside() {
    if (keepAside_ && !host::IsMissing(kFileName)) {
        std::error_code failure;
        const std::optional<std::string> kept = host::KeepAside(kFileName, failure);
        if (!kept) {
            ConsoleErr << "The game cannot be saved to " << host::FullPath(kFileName)
                       << ": the file there, which cannot be read, cannot be moved aside (" << failure.message()
                       << ").\n";
            return false;
        }
        ConsoleErr << host::FullPath(kFileName) << ", which could not be read, is kept as " << *kept
                   << "; the game is saved to a new file.\n";
    }
    keepAside_ = false;
    return true;
}

bool Repository::Write() const {
    StoredContents contents{{}, ringIndex_, detailLevel_.value_or(kAbsent)};
    std::ranges::transform(slots_, contents.slots.begin(), SlotFor);

    PFile file{kFileName, kWriteBinary};
    if (file.IsOpen()) {
        PFileHeader{kFileType, kFileVersion}.Save(file);
        file.WriteValue(contents);
    }
    if (file.Close()) return true;
    ConsoleErr << "The game cannot be saved to " << host::FullPath(kFileName);
    if (file.Failure()) ConsoleErr << ": " << file.Failure().message();
    ConsoleErr << ".\n";
    return false;
}
