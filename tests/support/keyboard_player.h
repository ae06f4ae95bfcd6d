#pragma once

#include "ai/paths/ai_path.h"
#include "game/view/camera_geometry.h"
#include "match/opponent.h"
#include "scene/render_object.h"
#include "support/running_game.h"

// Plays as a beginner would, by the keys alone and with a beginner's reactions: makes for the opponent, turns towards
// it and fires when it is ahead. It neither dodges nor looks for supplies.
class KeyboardPlayer {
public:
    // Call it before every turn of a round.
    void Act() {
        if (++turns_ % kReactionTurns != 0 || !LocalShip() || !CurrentAIShip) return;
        const Matrix& pose = LocalShip()->BodyPart()->local;
        const Vec3& opponent = CurrentAIShip->BodyPosition();
        const float distance = FlatLength(opponent - pose.t);
        const bool inSight = distance < kSight && IsClear(pose.t, opponent, kEyeHeight);
        const Vec3 goal = inSight ? opponent : NextWaypoint(pose.t, opponent);
        const auto offCourse = static_cast<BinAngle>(HeadingOf(goal - pose.t) - HeadingOf(pose.r2));
        const bool aimed = inSight && std::abs(offCourse) < kAimed;

        using enum host::Key;
        RunningGame::Hold(kLeft, offCourse < -kStraight);
        RunningGame::Hold(kRight, offCourse > kStraight);
        RunningGame::Hold(kUp, std::abs(offCourse) < kQuarterTurn / 2 && !(inSight && distance < kNearEnough));
        RunningGame::Hold(kLeftCtrl, aimed);
        RunningGame::Hold(kSpace,
                          aimed && distance > kNearEnough && turns_ % kSuperWeaponTurns < kSuperWeaponTurns / 5);
    }

private:
    static constexpr int kReactionTurns = 8;
    static constexpr int kSuperWeaponTurns = 300;
    static constexpr float kSight = 3000;
    static constexpr float kNearEnough = 1200;
    static constexpr float kEyeHeight = 60;
    static constexpr int kStraight = 1500;
    static constexpr int kAimed = 2500;

    static bool IsClear(const Vec3& from, const Vec3& to, float height) {
        const float distance = FlatLength(to - from);
        return TerrainFreeDistance(from + Vec3UnitY * height, FlatDirection(to - from), distance) >= distance;
    }

    static Vec3 NextWaypoint(const Vec3& from, const Vec3& to) {
        AIPath path;
        if (!path.Plan(from, to)) return to;
        const auto points = path.Points();
        const bool pastNearest =
            points.size() > 2 && (FlatLength(points[1] - from) < 400 || IsClear(from, points[2], 0));
        return points[pastNearest ? 2 : 1];
    }

    int turns_ = 0;
};
