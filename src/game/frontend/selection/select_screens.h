// The two choices before a game. Backing out of either returns to the main menu.
#pragma once

#include "game/frontend/selection/item_page.h"
#include "game/frontend/selection/model_page.h"

// The arena of a new server, which also gives the server its name. SelectPlayer follows.
class SelectStage final : public ItemPage {
public:
    SelectStage();

private:
    void Choose() override;
    void Cancel() override;
};

// The player's pilot; the bosses are locked until the game has been won. The stage intro follows.
class SelectPlayer final : public ModelPage {
public:
    SelectPlayer();

private:
    void Choose() override;
    void Cancel() override;
};
