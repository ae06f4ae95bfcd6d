#include "game/view/panel_faces.h"

#include <array>
#include <deque>

#include "core/clock.h"
#include "core/text/text_table.h"
#include "game/view/game_view.h"
#include "imaging/bitmap/rlc_bitmap.h"
#include "imaging/colour/color_tables.h"
#include "imaging/overlay/font.h"
#include "imaging/overlay/text_sprite.h"
#include "match/pilots.h"
#include "vehicles/ship/slots.h"
#include "vehicles/tuning/tuning.h"

namespace {

using Picture = Ref<PRlcBitmap>;
using Series = std::vector<Picture>;

constexpr std::uint8_t kPanelLayer = 2;
constexpr unsigned kBlinkPhase = 4;  // the bit of the frame count: four frames on, four off
constexpr float kLowStore = 0.2f;
constexpr float kLowSecondaryAmmo = 0.1f;

Series FindSeries(const char* stem, int count) {
    Series series;
    for (int i = 0; i < count; ++i) series.push_back(FindRlcBitmap(Format("%s_%02d", stem, i)));
    return series;
}

// The first picture of a series stands for empty, the last for full.
const Picture& PictureFor(const Series& series, float fraction) {
    return series[static_cast<std::size_t>(fraction * static_cast<float>(series.size() - 1))];
}

int WidthOf(const Picture& picture) { return picture ? picture->Width() : 0; }

// A picture at a fixed pixel of the screen.
class Icon {
public:
    Icon(int x, int y, PColorLut* table = nullptr) {
        sprite_.flags = POverlaySprite::kPixelPosition;
        sprite_.SetLayer(kPanelLayer);
        sprite_.table = Ref<PColorLut>::Share(table);
        sprite_.x = static_cast<float>(x);
        sprite_.y = static_cast<float>(y);
    }

    void Show(const Picture& picture) { sprite_.bitmap = picture; }
    void Hide() { sprite_.bitmap = nullptr; }

    void ShowStartingAt(const Picture& picture, int left) { ShowAt(picture, left + WidthOf(picture) / 2); }
    void ShowEndingAt(const Picture& picture, int right) { ShowAt(picture, right - WidthOf(picture) / 2); }

private:
    void ShowAt(const Picture& picture, int centre) {
        Show(picture);
        sprite_.x = static_cast<float>(centre);
    }

    POverlaySprite sprite_;
};

// A text in a font of its own, placed in fractions of the screen.
class Label {
public:
    Label(const Ref<PFont>& font, float x, float y, PColorLut* table, TextAlignment alignment = TextAlignment::kLeft)
        : font_(font.Get()), text_({x, y, 0}, "", table, alignment) {}

    void Show(std::string_view text) {
        SetCurrentFont(font_);
        text_.SetText(text);
    }
    void Show(int number) { Show(String::FromLong(number)); }
    void Hide() { Show(""); }

private:
    PFont* font_;
    PTextSprite text_;
};

// Ammunition as a row of cells, each of which fills in eighths.
class AmmoBar {
public:
    AmmoBar(const char* stem, int y, int eighthsWhenFull)
        : pictures_(FindSeries(stem, kEighths)), eighthsWhenFull_(eighthsWhenFull) {
        for (int eighths = 0; eighths < eighthsWhenFull; eighths += kEighths) cells_.emplace_back(0, y);
    }

    void Show(float fraction) {
        constexpr int kLeft = 9;
        int eighths = static_cast<int>(fraction * static_cast<float>(eighthsWhenFull_));
        int index = 0;
        for (Icon& cell : cells_) {
            const Picture picture = eighths > 0 ? pictures_[std::min(eighths, kEighths) - 1] : nullptr;
            cell.ShowStartingAt(picture, kLeft + index++ * WidthOf(picture));
            eighths -= kEighths;
        }
    }
    void Hide() { Show(0); }

private:
    static constexpr int kEighths = 8;

    Series pictures_;
    int eighthsWhenFull_;
    std::deque<Icon> cells_;
};

// The player's own stores. Those that run low blink.
class StoreGauges {
public:
    explicit StoreGauges(const GameFonts& fonts)
        : comboLabel_(fonts.small, 0.33f, 0.48f, AverageCC2),
          comboCount_(fonts.figures, 0.5f, 0.5f, AverageCC2, TextAlignment::kCentre) {}

    void Update(const PanelValues& values) {
        const bool blinkOn = (++frames_ & kBlinkPhase) != 0;
        const auto isLit = [blinkOn](float fraction, float low) { return fraction > low || blinkOn; };
        const PanelValues::Side& player = values.player;
        shield_.Show(isLit(player.shield, kLowStore) ? PictureFor(shieldPictures_, player.shield) : nullptr);
        fuel_.Show(isLit(player.fuel, kLowStore) ? PictureFor(fuelPictures_, player.fuel) : nullptr);

        border_.Show(borderPicture_);
        primary_.Show(isLit(values.primaryAmmo, kLowStore) ? values.primaryAmmo : 0);
        secondary_.Show(isLit(values.secondaryAmmo, kLowSecondaryAmmo) ? values.secondaryAmmo : 0);
        const int level = values.secondaryLevel;
        level_.Show(level > 0 ? levelPictures_[values.secondaryKind][level - 1] : nullptr);

        if (values.countDown == StatusDisplay::kNoCountDown) {
            comboLabel_.Hide();
            comboCount_.Hide();
        } else {
            comboLabel_.Show("COMBO");
            comboCount_.Show(values.countDown);
        }
    }

    void Hide() {
        for (Icon* icon : {&shield_, &fuel_, &border_, &level_}) icon->Hide();
        primary_.Hide();
        secondary_.Hide();
        comboLabel_.Hide();
        comboCount_.Hide();
    }

private:
    Series shieldPictures_ = FindSeries("myshield", 12);
    Series fuelPictures_ = FindSeries("myfuel", 19);
    Picture borderPicture_ = FindRlcBitmap("weapborder");
    std::array<Series, 2> levelPictures_{FindSeries("sec_r_lev", kSecondaryLevelCount),
                                         FindSeries("sec_b_lev", kSecondaryLevelCount)};

    Icon shield_{35, 34};
    Icon fuel_{35, 34};
    Icon border_{68, 218, Average50};
    AmmoBar primary_{"pri", 213, 60};
    AmmoBar secondary_{"sec", 229, 20};
    Icon level_{119, 224};
    Label comboLabel_;
    Label comboCount_;
    unsigned frames_ = 0;
};

// The two lamps that count one side's rounds.
class RoundLamps {
public:
    explicit RoundLamps(int x) : first_(x, kRow, AverageCC2), second_(x + kSpacing, kRow, AverageCC2) {}

    void Show(int roundsWon) {
        first_.Show(firstPictures_[roundsWon >= 1]);
        second_.Show(secondPictures_[roundsWon >= 2]);
    }
    void Hide() {
        first_.Hide();
        second_.Hide();
    }

private:
    static constexpr int kRow = 20;
    static constexpr int kSpacing = 17;

    std::array<Picture, 2> firstPictures_{FindRlcBitmap("l_round_0"), FindRlcBitmap("l_round_1")};
    std::array<Picture, 2> secondPictures_{FindRlcBitmap("r_round_0"), FindRlcBitmap("r_round_1")};
    Icon first_;
    Icon second_;
};

// How a stage of single play stands.
class DuelBoard {
public:
    explicit DuelBoard(const GameFonts& fonts)
        : stageNumber_(fonts.small, 0.57f, 0.03f, Average50),
          time_(fonts.figures, 0.5f, 0.12f, AverageCC2, TextAlignment::kCentre) {}

    void Update(const PanelValues& values, const Series& namePlates) {
        shield_.Show(PictureFor(shieldPictures_, values.opponent.shield));
        fuel_.Show(PictureFor(fuelPictures_, values.opponent.fuel));
        playerLamps_.Show(values.player.roundsWon);
        opponentLamps_.Show(values.opponent.roundsWon);
        stage_.Show(stagePicture_);
        stageNumber_.Show(values.stage + 1);
        time_.Show(values.time);
        playerName_.ShowEndingAt(namePlates[values.player.pilot], kPlayerNameEnd);
        opponentName_.ShowStartingAt(namePlates[values.opponent.pilot], kOpponentNameStart);
    }

    void Hide() {
        for (Icon* icon : {&shield_, &fuel_, &stage_, &playerName_, &opponentName_}) icon->Hide();
        playerLamps_.Hide();
        opponentLamps_.Hide();
        stageNumber_.Hide();
        time_.Hide();
    }

private:
    static constexpr int kPlayerNameEnd = 130;
    static constexpr int kOpponentNameStart = 190;

    Series shieldPictures_ = FindSeries("hisshield", 10);
    Series fuelPictures_ = FindSeries("hisfuel", 11);
    Picture stagePicture_ = FindRlcBitmap("stage");

    Icon shield_{296, 22, AverageCC2};
    Icon fuel_{296, 22, AverageCC2};
    RoundLamps playerLamps_{105};
    RoundLamps opponentLamps_{198};
    Icon stage_{156, 8, Average50};
    Icon playerName_{0, 36, Average50};
    Icon opponentName_{0, 36, Average50};
    Label stageNumber_;
    Label time_;
};

// The players of a network game and their frags.
class ScoreList {
public:
    explicit ScoreList(const GameFonts& fonts) {
        constexpr int kRowHeight = 8;
        for (int y = kRowHeight; y <= kSlotCount * kRowHeight; y += kRowHeight) {
            names_.emplace_back(0, y + 1, AverageCC2);
            scores_.emplace_back(fonts.small, 0.95f, static_cast<float>(y) / kScreenHeight, AverageCC2);
        }
    }

    void Update(std::span<const ScoreEntry> entries, const Series& namePlates) {
        for (std::size_t row = 0; row < names_.size(); ++row) {
            if (row < entries.size()) {
                names_[row].ShowEndingAt(namePlates[entries[row].pilot], kNamesEnd);
                scores_[row].Show(entries[row].score);
            } else {
                names_[row].Hide();
                scores_[row].Hide();
            }
        }
    }
    void Hide() { Update({}, {}); }

private:
    static constexpr int kNamesEnd = 300;

    std::deque<Icon> names_;
    std::deque<Label> scores_;
};

class GameFace final : public PanelFace {
public:
    explicit GameFace(const GameFonts& fonts) : gauges_(fonts), duel_(fonts), scores_(fonts) {
        for (const Pilot& pilot : Pilots) namePlates_.push_back(FindRlcBitmap(pilot.namePlate));
    }

    void Update(const PanelValues& values) override {
        gauges_.Update(values);
        if (values.scores.empty()) {
            duel_.Update(values, namePlates_);
        } else {
            duel_.Hide();
        }
        scores_.Update(values.scores, namePlates_);
    }

    void Hide() override {
        gauges_.Hide();
        duel_.Hide();
        scores_.Hide();
    }

private:
    Series namePlates_;
    StoreGauges gauges_;
    DuelBoard duel_;
    ScoreList scores_;
};

class DemoFace final : public PanelFace {
public:
    explicit DemoFace(const GameFonts& fonts) : invitation_(fonts.large, 0.5f, 0.1f, Adder, TextAlignment::kCentre) {
        logo_.bitmap = FindRlcBitmap("sk_logo");
        logo_.table = Ref<PColorLut>::Share(Average50);
        logo_.SetLayer(0);
        logo_.x = 0.5f;
        logo_.y = 0.6f;
        logo_.shown = false;
    }

    void Update(const PanelValues&) override {
        constexpr int kShownTicks = 2 * kTicksPerSecond;
        constexpr int kHiddenTicks = 20 * kTicksPerSecond;
        invitation_.Show(invitationText_);
        if (TicksSince(lastChange_) < 0) lastChange_ = TickCount;
        if (TicksSince(lastChange_) <= (logo_.shown ? kShownTicks : kHiddenTicks)) return;
        logo_.shown = !logo_.shown;
        lastChange_ = TickCount;
    }

    void Hide() override {
        invitation_.Hide();
        logo_.shown = false;
    }

private:
    String invitationText_ = LanguageText("pressesc");
    Label invitation_;
    POverlaySprite logo_;
    std::int32_t lastChange_ = TickCount;
};

}  // namespace

std::unique_ptr<PanelFace> MakeGameFace(const GameFonts& fonts) { return std::make_unique<GameFace>(fonts); }

std::unique_ptr<PanelFace> MakeDemoFace(const GameFonts& fonts) { return std::make_unique<DemoFace>(fonts); }
