// What each page of the menu says and does.
#pragma once

#include <functional>
#include <vector>

#include "core/text/string.h"
#include "match/menu_state.h"

struct MenuItem {
    String text;
    std::function<void()> choose{};  // empty for an item that cannot be chosen
};

// Fractions of the screen's height.
inline constexpr float kFirstRowOfUntitledPage = 0.3f;
inline constexpr float kFirstRowOfLongPage = 0.4f;
inline constexpr float kFirstRowOfShortPage = 0.5f;

struct MenuContents {
    String title{};
    bool brightTitle = false;  // for a page that stands over the game picture
    float firstRow = kFirstRowOfLongPage;
    std::vector<MenuItem> items{};
    int startItem = 0;
    std::function<void()> back{};

    // Shown in place of items. Such a page takes no input, and is asked for anew in every step until it moves on.
    String status{};
};

// Asking for a page is part of opening it: the main page ends any network session, and the network pages search.
MenuContents OpenMenuPage(MenuPageId page);

// An item that reads as the language text of `key`.
MenuItem TextItem(std::string_view key, std::function<void()> choose);

// An action that turns to another page.
std::function<void()> TurnTo(MenuPageId page);
