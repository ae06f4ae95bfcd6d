#include "vehicles/players/player_hud.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/clock.h"
#include "core/console/streams.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "imaging/colour/color_tables.h"
#include "imaging/overlay/overlay_sprite.h"
#include "match/hud.h"
#include "match/match_state.h"
#include "match/net_state.h"
#include "match/opponent.h"
#include "match/view_state.h"
#include "scene/camera.h"
#include "vehicles/ship/ship.h"

namespace {

// ---- The status panel

constexpr float kBoostFramesPerCount = 10;

float Fraction(float amount, float maximum) { return maximum > 0 ? std::max(std::trunc(amount), 0.0f) / maximum : 0; }

int CheckedLevel(int level) {
    if (level < 1) ConsoleErr << "Secondary level too low!.\n";
    if (level > kSecondaryLevelCount) ConsoleErr << "Secondary level too high!.\n";
    return std::clamp(level, 1, kSecondaryLevelCount);
}

void ShowStores(const OShip& ship) {
    const StoreAmounts& maximum = ship.Tuning().ratings.maximum;
    HudPanel->SetShield(Fraction(ship.Shield(), maximum.shield));
    HudPanel->SetFuel(Fraction(ship.Fuel(), maximum.fuel));
    HudPanel->SetPrimaryAmmo(Fraction(ship.PrimaryAmmo(), maximum.primaryAmmo));
    HudPanel->SetSecondaryAmmo(Fraction(ship.SecondaryAmmo(), maximum.secondaryAmmo));
    HudPanel->SetSecondaryLevel(CheckedLevel(ship.SecondaryLevel()));

    const float boost = ship.Weapons().BoostFramesLeft();
    HudPanel->SetCountDown(boost > 0 ? ToInt(boost / kBoostFramesPerCount) : StatusDisplay::kNoCountDown);
}

void ShowOpponent(const OShip& opponent) {
    const StoreAmounts& maximum = PilotRatings[opponent.PilotIndex()].maximum;
    HudPanel->SetOpponentShield(Fraction(opponent.Shield(), maximum.shield));
    HudPanel->SetOpponentFuel(Fraction(opponent.Fuel(), maximum.fuel));
}

void ShowScores() {
    std::vector<ScoreEntry> scores;
    for (const OShip* ship : ShipsInArena()) scores.push_back({ship->PilotIndex(), SlotFrags[ship->Slot()]});
    HudPanel->SetScores(scores);
}

// ---- The motion markers

constexpr float kSlowestMarkedSpeed = 15;
constexpr float kMarkerFrames = 15;
constexpr std::uint32_t kBlinkTicks = 2048;

struct MarkerBitmaps {
    Ref<PRlcBitmap> marker;
    Ref<PRlcBitmap> leftArrow;
    Ref<PRlcBitmap> rightArrow;
};

MarkerBitmaps MotionMarkerBitmaps;

// In fractions of the screen. What is beside or behind the view goes to the middle of the nearer edge.
Vec2 PlaceOnScreen(const Vec3& point) {
    constexpr Vec2 kLeftEdge{0, 0.5f};
    constexpr Vec2 kRightEdge{1, 0.5f};

    const std::optional<ScreenPlace> seen = ProjectOnScreen(point);
    if (!seen) return GameCamera->view.TransformPoint(point).x < 0 ? kLeftEdge : kRightEdge;

    const auto [x, y] = seen->fractions;
    if (x <= 0) return kLeftEdge;
    return x >= 1 ? kRightEdge : Vec2{x, std::clamp(y, 0.0f, 1.0f)};
}

const Ref<PRlcBitmap>& BitmapAt(float x) {
    const bool showsArrow = static_cast<std::uint32_t>(TickCount) / kBlinkTicks % 2 == 1;
    if (showsArrow && x == 0) return MotionMarkerBitmaps.leftArrow;
    return showsArrow && x == 1 ? MotionMarkerBitmaps.rightArrow : MotionMarkerBitmaps.marker;
}

class MotionMarker {
public:
    void Follow(const OShip& ship) {
        const Vec3& position = ship.BodyPosition();
        if (Distance(position, lastPosition_) > kSlowestMarkedSpeed * FrameStep) framesLeft_ = kMarkerFrames;
        lastPosition_ = position;

        const bool jammed = SlotHasBonus(ship.Slot(), ShipEvent::kRadarJam);
        if (framesLeft_ > 0 && !jammed && !ship.IsLocal() && HudPanel->IsShown()) {
            ShowAt(PlaceOnScreen(position));
        } else {
            Hide();
        }
        framesLeft_ -= FrameStep;
    }

    void Hide() {
        if (sprite_) sprite_->bitmap.Reset();
    }

private:
    void ShowAt(Vec2 place) {
        if (!sprite_) {
            sprite_ = std::make_unique<POverlaySprite>();
            sprite_->table = Ref<PColorLut>::Share(Adder);
        }
        sprite_->bitmap = BitmapAt(place.x);
        sprite_->x = place.x;
        sprite_->y = place.y;
    }

    std::unique_ptr<POverlaySprite> sprite_;
    Vec3 lastPosition_;
    float framesLeft_ = 0;
};

std::array<MotionMarker, kSlotCount> MotionMarkers;

}  // namespace

void RefreshStatusPanel() {
    if (!LocalShip()) return;
    ShowStores(*LocalShip());
    if (IsNetworkGame()) {
        ShowScores();
    } else if (CurrentAIShip) {
        ShowOpponent(*CurrentAIShip);
    }
}

void ProjectOtherShips() {
    if (DemoPlaying || !LocalShip() || !GameCamera) return;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (ShipTable[slot]) {
            MotionMarkers[slot].Follow(*ShipTable[slot]);
        } else {
            MotionMarkers[slot].Hide();
        }
    }
}

void HideMotionMarkers() {
    for (MotionMarker& marker : MotionMarkers) marker.Hide();
}

void LoadPlayerData() {
    ConsoleOut << "Loading data for player.\n";
    MotionMarkerBitmaps = {FindRlcBitmap("motion"), FindRlcBitmap("motionl"), FindRlcBitmap("motionr")};
    MotionMarkers = {};
}

void UnloadPlayerData() {
    MotionMarkers = {};
    MotionMarkerBitmaps = {};
}
