#pragma once

#include "arena/fixtures/arena_setup.h"
#include "core/text/string.h"
#include "game/frontend/front_end.h"
#include "game/net/network_session.h"
#include "match/match_state.h"

// Gives the player's choices the values that a program starts with, whatever the games before chose.
inline void TakeFreshChoices() {
    CurrentStage = CurrentPilot = 0;
    Difficulty = DifficultyLevel::kNormal;
    PilotNumberText = "1";
    AICharacter = 1;
    EndSequenceCount = 0;
    ServerName = String{kFirstServerName};
}
