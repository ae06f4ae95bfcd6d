#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/text/string.h"
#include "match/match_state.h"

class PFile;

// A place from which single play can be taken up again.
struct SavedPosition {
    int pilot;
    int stage;
    DifficultyLevel difficulty;

    bool operator==(const SavedPosition&) const = default;
};

// The game's memory between runs, kept in "sk.rep": the last five positions saved, and the image quality.
// It is the GameRepository for as long as it lives.
class Repository {
public:
    static constexpr int kSlotCount = 5;
    using Slots = std::array<std::optional<SavedPosition>, kSlotCount>;

    // Loads the file in that directory.
    explicit Repository(String directory);
    Repository(const Repository&) = delete;
    Repository& operator=(const Repository&) = delete;
    ~Repository();

    // Whatever is missing or damaged in the file is left empty. A file that is there but cannot be read, or is cut
    // short, damaged or of another version, is named.
    void Load();

    // Stores the game view's detail level and the current position, which pushes the oldest one out unless it is there
    // already or is no position at all. The file is rewritten only if that changes it. A file that Load could not read
    // is first moved aside under a name of its own, so that what it holds is not lost.
    void Save();

    const Slots& Positions() const { return slots_; }
    std::optional<int> StoredDetailLevel() const { return detailLevel_; }

private:
    // Why the file holds nothing that can be read; nothing when it was read, or is not there.
    std::optional<std::string> Read(PFile& file);
    bool MoveUnreadableAside();
    bool Write() const;

    String directory_;
    Slots slots_;
    int ringIndex_ = 0;  // the slot for the next new position
    std::optional<int> detailLevel_;
    bool unwritten_ = false;  // stays set after a failed write, so that the next save tries again
    bool keepAside_ = false;  // the file on disk could not be read
};

inline Repository* GameRepository = nullptr;
