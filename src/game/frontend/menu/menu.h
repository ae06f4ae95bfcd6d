#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/containers/list.h"
#include "game/frontend/menu/menu_pages.h"
#include "imaging/overlay/text_sprite.h"

class ShipControls;

// Shows the page that MenuPage names, as a column of texts with a bar behind the selected one, and works it with the
// local ship's controls or the front end's. The front end has one, and so has every game. It starts closed.
class Menu final : public PProcess {
public:
    Menu();
    ~Menu() override;

    void Tick() override;

private:
    void Build();
    void Close();
    bool StartIdleDemo();
    void ReadInput(ShipControls& controls);
    void CarryOut(MenuAction action);
    void PlaceHighlight();

    MenuContents page_;
    int selected_ = 0;
    std::int32_t lastInputTime_ = 0;
    std::vector<std::unique_ptr<PTextSprite>> texts_;
    POverlaySprite highlight_;
};
