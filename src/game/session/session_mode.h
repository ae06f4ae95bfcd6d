#pragma once

enum class SessionMode { kUnset, kSingle, kJoin, kServer, kDedicatedServer };

// The kind of game that the menu has chosen. Left unset, it is played as single play.
inline SessionMode GameMode = SessionMode::kUnset;
