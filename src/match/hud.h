// The messages and the status panel that are drawn over the game picture, as play code reaches them.
#pragma once

#include <span>
#include <string_view>

#include "match/service.h"

class MessageDisplay {
public:
    virtual ~MessageDisplay() = default;

    // Shows a finished text, provided that `slot` is the local player's.
    virtual void Show(std::string_view /*text*/, int /*slot*/) {}

    // A suspended display drops what it is asked to show.
    virtual void SetSuspended(bool /*suspended*/) {}
    virtual void Clear() {}
};

struct ScoreEntry {
    int pilot;
    int score;
};

// Stores are given as fractions of their maxima; the panel limits every value to what it can show.
class StatusDisplay {
public:
    static constexpr int kNoCountDown = -1;

    virtual ~StatusDisplay() = default;

    virtual bool IsShown() const { return false; }
    virtual void Hide() {}

    virtual void SetShield(float /*fraction*/) {}
    virtual void SetFuel(float /*fraction*/) {}
    virtual void SetPrimaryAmmo(float /*fraction*/) {}
    virtual void SetSecondaryAmmo(float /*fraction*/) {}
    virtual void SetSecondaryLevel(int /*level*/) {}
    virtual void SetCountDown(int /*count*/) {}
    virtual void SetOpponentShield(float /*fraction*/) {}
    virtual void SetOpponentFuel(float /*fraction*/) {}

    // The players of a network game, in slot order.
    virtual void SetScores(std::span<const ScoreEntry> /*scores*/) {}
};

inline Service<MessageDisplay> HudMessages;
inline Service<StatusDisplay> HudPanel;

// Shows the language text of `key` to the player in `slot`. The two names fill its parameters $0 and $1.
void ShowMessage(std::string_view key, int slot, std::string_view firstName = {}, std::string_view secondName = {});
