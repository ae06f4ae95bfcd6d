#pragma once

#include <memory>
#include <vector>

#include "match/hud.h"

struct GameFonts;

// What the panel shows, every value within the range that it has pictures for.
struct PanelValues {
    struct Side {
        float shield = 1;  // stores are fractions of their maxima
        float fuel = 1;
        int roundsWon = 0;
        int pilot = 0;
    };

    Side player;
    Side opponent;
    float primaryAmmo = 1;
    float secondaryAmmo = 1;
    int secondaryLevel = 0;  // 0 shows none
    int secondaryKind = 0;   // which of two sets of pictures shows the level
    int stage = 0;
    int time = 60;
    int countDown = StatusDisplay::kNoCountDown;
    std::vector<ScoreEntry> scores;  // with any, they take the place of all that concerns the stage and the opponent
};

// One way of showing the values, as overlays.
class PanelFace {
public:
    virtual ~PanelFace() = default;

    virtual void Update(const PanelValues& values) = 0;
    virtual void Hide() = 0;  // until the next Update
};

// The head-up display. Made while a demo plays, it shows only the logo and how to stop the demo.
class StatusPanel final : public StatusDisplay {
public:
    explicit StatusPanel(const GameFonts& fonts);
    ~StatusPanel() override;

    bool IsShown() const override { return shown_; }
    void Show() { shown_ = true; }
    void Hide() override;

    // Chooses the pictures and texts for this frame; the view draws them with its other overlays.
    void Draw();

    const PanelValues& Values() const { return values_; }

    void SetShield(float fraction) override;
    void SetFuel(float fraction) override;
    void SetPrimaryAmmo(float fraction) override;
    void SetSecondaryAmmo(float fraction) override;
    void SetSecondaryLevel(int level) override;
    void SetSecondaryKind(int kind);
    void SetCountDown(int count) override;
    void SetRound(int roundsWon);
    void SetPlayerId(int pilot);
    void SetOpponentShield(float fraction) override;
    void SetOpponentFuel(float fraction) override;
    void SetOpponentRound(int roundsWon);
    void SetOpponentId(int pilot);
    void SetStage(int stage);
    void SetTime(int seconds);
    void SetScores(std::span<const ScoreEntry> scores) override;

private:
    PanelValues values_;
    std::unique_ptr<PanelFace> face_;
    bool shown_ = true;
};
