#include "game/frontend/menu/menu.h"

#include "core/clock.h"
#include "game/frontend/demos.h"
#include "game/frontend/front_end.h"
#include "game/frontend/screens/screen_parts.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "match/match_state.h"
#include "match/sound_bank.h"
#include "vehicles/controls/human_controls.h"
#include "vehicles/ship/ship.h"

namespace {

// Fractions of the screen.
constexpr float kTitleRow = 0.2f;
constexpr float kRowSpacing = 0.1f;
constexpr float kHighlightLift = 0.02f;

constexpr float kTextLayer = 0;
constexpr std::uint8_t kHighlightLayer = 3;

constexpr int kIdleBackTicks = 30 * kTicksPerSecond;
constexpr int kIdleDemoTicks = 60 * kTicksPerSecond;
constexpr float kThrustThreshold = 0.5f;

// Null on a server without a player, and on a client whose ship has not come.
ShipControls* MenuControls() { return LocalShip() ? LocalShip()->Controls() : FrontEndControls; }

float RowOf(const MenuContents& page, int item) { return page.firstRow + static_cast<float>(item) * kRowSpacing; }

}  // namespace

Menu::Menu() {
    MenuPage = MenuPageId::kNone;
    highlight_.bitmap = FindPlanarBitmap("select");
    highlight_.table = Ref<PColorLut>::Share(AverageCC2);
    highlight_.x = kScreenMiddle;
    highlight_.SetLayer(kHighlightLayer);
    Close();
}

Menu::~Menu() { MenuPage = MenuPageId::kNone; }

void Menu::Tick() {
    if (MenuPage != MenuPageBuilt) {
        Build();
    } else if (ShipControls* controls = MenuControls(); controls && !page_.items.empty()) {
        if (TicksSince(lastInputTime_) < 0) lastInputTime_ = TickCount;  // the end of a pause sets the clock back
        if (!StartIdleDemo()) ReadInput(*controls);
    }
    if (IsMenuOpen()) {
        PlaceHighlight();
    } else {
        Close();
    }
}

void Menu::Build() {
    Close();
    MenuPageBuilt = MenuPage;
    page_ = OpenMenuPage(MenuPage);
    selected_ = page_.startItem;
    lastInputTime_ = TickCount;

    const auto addRow = [this](const String& text, float y, PColorLut* table) {
        texts_.push_back(MakeText(text, {kScreenMiddle, y, kTextLayer}, table));
    };
    addRow(page_.title, kTitleRow, page_.brightTitle ? Adder : Subber);
    for (int item = 0; item < std::ssize(page_.items); ++item) {
        addRow(page_.items[item].text, RowOf(page_, item), Adder);
    }
    if (!page_.status.IsEmpty()) {
        addRow(page_.status, kScreenMiddle, Adder);
        MenuPageBuilt = MenuPageId::kNone;
    }
}

void Menu::Close() {
    MenuPageBuilt = MenuPageId::kNone;
    page_ = {};
    texts_.clear();
    highlight_.shown = false;
}

// A game that ends while DemoPlaying is still set was a demo too, and the next one follows at once.
bool Menu::StartIdleDemo() {
    if (MenuPage != MenuPageId::kMain || (!DemoPlaying && TicksSince(lastInputTime_) <= kIdleDemoTicks)) return false;
    lastInputTime_ = TickCount;
    return StartDemoFromMenu();
}

// A control acts once for each press. Of several new presses the last in the table counts.
void Menu::ReadInput(ShipControls& controls) {
    using enum MenuAction;
    const int idleTicks = TicksSince(lastInputTime_);
    const bool tiredOfWaiting = MenuPage != MenuPageId::kMain && idleTicks > kIdleBackTicks;
    const float thrust = controls.Thrust();
    const std::pair<MenuAction, bool> inputs[] = {
        {kBack, controls.Back() > 0 || tiredOfWaiting},
        {kSelect, controls.Select() > 0},
        {kUp, thrust > kThrustThreshold},
        {kDown, thrust < -kThrustThreshold},
    };

    bool anyHeld = false;
    MenuAction newAction = kNone;
    for (const auto& [action, held] : inputs) {
        anyHeld |= held;
        if (!held || action == MenuLastAction || (action == kSelect && MenuLastAction == kBack)) continue;
        newAction = action;
        lastInputTime_ = TickCount;
        if (action == kBack && idleTicks >= kIdleBackTicks) continue;
        PlaySound(action == kUp || action == kDown ? SoundId::kMenuMove : SoundId::kMenuSelect);
    }
    if (newAction != kNone || !anyHeld) MenuLastAction = newAction;
    CarryOut(newAction);
}

void Menu::CarryOut(MenuAction action) {
    const int count = static_cast<int>(page_.items.size());
    switch (action) {
        case MenuAction::kNone: break;
        case MenuAction::kUp: selected_ = (selected_ + count - 1) % count; break;
        case MenuAction::kDown: selected_ = (selected_ + 1) % count; break;
        case MenuAction::kSelect:
            if (const auto& choose = page_.items[selected_].choose) choose();
            break;
        case MenuAction::kBack:
            if (page_.back) page_.back();
            break;
    }
}

void Menu::PlaceHighlight() {
    highlight_.shown = !page_.items.empty();
    highlight_.y = RowOf(page_, selected_) - kHighlightLift;
}
