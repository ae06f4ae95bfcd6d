// The computer opponent, as the arena set-up and the ships reach it.
#pragma once

#include "match/service.h"

class OShip;
class PWorldObject;

// The kinds of arena object that computer pilots keep a list of.
enum class AITargetKind { kFuelBonus, kShieldBonus, kGeyser };

class OpponentSource {
public:
    virtual ~OpponentSource() = default;

    // A new ship built for `character`, with the boss look where it is due and its driving parameters loaded, which is
    // also the CurrentAIShip. The caller gives it a slot, which owns it from then on, and places it. Null without
    // pilots.
    virtual OShip* CreateShip(int /*character*/) { return nullptr; }

    // Empties the lists of fuel bonuses, shield bonuses, geysers and ships before an arena is set up.
    virtual void ClearTargets() {}

    // `object` must live until the lists are next emptied.
    virtual void AddTarget(AITargetKind /*kind*/, PWorldObject& /*object*/) {}
};

inline Service<OpponentSource> Opponents;

// Null in a game without a computer opponent. A ship that is destroyed takes itself out.
inline OShip* CurrentAIShip = nullptr;
