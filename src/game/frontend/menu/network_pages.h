// The menu's pages for creating a network game and for joining one.
#pragma once

#include "game/frontend/menu/menu_pages.h"

MenuContents NetworkPage();

// Both announce a search, make it, and then go on or say what is in the way.
MenuContents CreateServerPage();
MenuContents JoinServerPage();
