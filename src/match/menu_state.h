// The menu's state as the rest of the game sees it. Writing MenuPage opens or closes a page.
#pragma once

enum class MenuPageId {
    kNone,
    kMain,
    kNetwork,
    kLoadGame,
    kOptions,
    kQuit,
    kDifficulty,
    kCreateServer,
    kJoinServer,
    kImageQuality,
    kInGame,
    kLostMatch,
};

enum class MenuAction { kNone, kSelect, kUp, kDown, kBack };

inline MenuPageId MenuPage = MenuPageId::kNone;

// The page whose texts exist. Setting it to kNone makes the menu build the open page afresh.
inline MenuPageId MenuPageBuilt = MenuPageId::kNone;

// What the previous step saw, so that a held key acts once.
inline MenuAction MenuLastAction = MenuAction::kNone;

inline bool MusicOn = true;

inline bool IsMenuOpen() { return MenuPage != MenuPageId::kNone; }
