#include "datagen/frontend/dogfight.h"

#include <algorithm>

#include "datagen/arenas/routes/routes.h"
#include "datagen/frame/recipe.h"
#include "datagen/kit/noise.h"

namespace datagen {
namespace {

constexpr int kRehearsals = 120;
constexpr std::array<float, 2> kSpeeds{900, 820};  // units a second
constexpr float kHoverHeight = 125;

using Path = std::vector<Point>;
using Duel = std::array<Path, 2>;

Point Towards(Point from, Point to) { return (to - from) * (1 / std::max(Length(to - from), 1.0f)); }

template <class T>
const T& Near(const std::vector<T>& values, int index) {
    return values[std::clamp<int>(index, 0, std::ssize(values) - 1)];
}

Point DirectionAt(const Path& path, int i) { return Towards(Near(path, i - 1), Near(path, i + 1)); }

// A weighted mean over `reach` neighbours on either side.
template <class T>
std::vector<T> Smoothed(const std::vector<T>& values, int reach) {
    std::vector<T> smooth(values.size());
    for (int i = 0; i < std::ssize(values); ++i) {
        for (int k = -reach; k <= reach; ++k) {
            const float weight = static_cast<float>(reach + 1 - std::abs(k)) / ((reach + 1) * (reach + 1));
            smooth[i] = smooth[i] + Near(values, i + k) * weight;
        }
    }
    return smooth;
}

// Drives from waypoint to waypoint, and at each takes a link that leads at its foe without too sharp a turn.
class Hunter {
public:
    Hunter(const Routes& routes, int start) : routes_(routes), target_(start), at_(routes.waypoints[start]) {}

    Point At() const { return at_; }

    void Drive(float distance, Point foe, Dice& dice) {
        while (Length(Target() - at_) < distance) {
            distance -= Length(Target() - at_);
            at_ = Target();
            ChooseLink(foe, dice);
        }
        at_ = at_ + heading_ * distance;
    }

private:
    Point Target() const { return routes_.waypoints[target_]; }

    // One-way links lead through doors, which nobody opens in a demo.
    void ChooseLink(Point foe, Dice& dice) {
        constexpr float kReluctanceToTurnBack = 6, kWhim = 0.9f;
        const int here = target_;
        float bestAppeal = -1e9f;
        for (const Routes::Link& link : routes_.links) {
            if (link.oneWay || (link.from != here && link.to != here)) continue;
            const int other = link.from + link.to - here;
            const Point way = Towards(at_, routes_.waypoints[other]);
            const float appeal = Dot(way, Towards(at_, foe)) + dice.Between(0, kWhim) +
                                 kReluctanceToTurnBack * std::min(Dot(way, heading_), 0.0f);
            if (appeal <= bestAppeal) continue;
            bestAppeal = appeal;
            target_ = other;
        }
        if (target_ == here) Abandon("a demo starts at a waypoint without links");
        heading_ = Towards(at_, Target());
    }

    const Routes& routes_;
    int target_;
    Point at_;
    Point heading_;
};

// Rounds the corners, and keeps to one side where there is room, so that ships which meet on a link pass each other.
Path InLane(const Path& links, const Passage& passage) {
    constexpr float kLaneOffset = 210;
    Path path = Smoothed(links, kPosesPerSecond / 2);
    const Path middle = path;
    for (int i = 0; i < std::ssize(path); ++i) {
        const float offset = std::clamp(passage.Room(middle[i]) - 1.5f * kShipRadius, 0.0f, kLaneOffset);
        path[i] = middle[i] + Rotated(DirectionAt(middle, i), -90) * offset;
    }
    return Smoothed(path, kPosesPerSecond / 2);
}

Duel Rehearse(const Plan& plan, const Routes& routes, const Passage& passage, int poses, Dice& dice) {
    std::vector<int> starts;
    for (const Site& site : plan.sites) {
        if (site.Is("start")) starts.push_back(routes.Nearest(site.at));
    }
    std::rotate(starts.begin(), starts.begin() + dice.Below(static_cast<int>(starts.size())), starts.end());
    std::array<Hunter, 2> hunters{{{routes, starts.front()}, {routes, starts[starts.size() / 2]}}};

    Duel duel;
    for (int pose = 0; pose < poses; ++pose) {
        for (const int ship : {0, 1}) {
            hunters[ship].Drive(kSpeeds[ship] / kPosesPerSecond, hunters[1 - ship].At(), dice);
            duel[ship].push_back(hunters[ship].At());
        }
    }
    return {InLane(duel[0], passage), InLane(duel[1], passage)};
}

int Liveliness(const Duel& duel, const Passage& passage) {
    constexpr float kFiringRange = 2600, kInSights = 0.85f;
    constexpr int kBlunder = 25;
    int score = 0;
    for (int i = 0; i < std::ssize(duel[0]); ++i) {
        for (const int ship : {0, 1}) {
            const Point at = duel[ship][i], foe = duel[1 - ship][i];
            if (Length(foe - at) < 2 * kShipRadius || passage.Room(at) < kShipRadius) score -= kBlunder;
            score += Length(foe - at) < kFiringRange && Dot(DirectionAt(duel[ship], i), Towards(at, foe)) > kInSights &&
                     passage.RoomAlong(at, foe) > 0;
        }
    }
    return score;
}

// The hull follows the ground and banks into the turns.
Flight Fly(const Path& path, const Relief& relief) {
    constexpr float kBankPerTurn = 1.2f, kSteepestBank = 0.4f;
    std::vector<float> heights;
    for (const Point at : path) heights.push_back(relief.HeightAt(at) + kHoverHeight);
    heights = Smoothed(heights, 2);

    Flight flight;
    const auto place = [&](int i) { return Vec3{Near(path, i).x, Near(heights, i), Near(path, i).y}; };
    for (int i = 0; i < std::ssize(path); ++i) {
        const Vec3 forward = (place(i + 1) - place(i - 1)).Normalized();
        const float leftTurn = Cross(DirectionAt(path, i - 1), DirectionAt(path, i + 1));
        Matrix pose = Matrix::FromAngles(Vec3ToAngles(forward), place(i));
        pose.TurnLocalZ(RadiansToBinAngle(std::clamp(leftTurn * kBankPerTurn, -kSteepestBank, kSteepestBank)));
        flight.push_back(pose);
    }
    return flight;
}

}  // namespace

std::array<Flight, 2> StageDogfight(const Plan& plan, int seconds) {
    const Relief relief = ShapeArena(plan);
    const Passage passage{plan, relief};
    const Routes routes = LayRoutes(plan, passage);

    Dice dice{plan.seed};
    std::vector<Duel> duels;
    duels.reserve(kRehearsals);
    for (int i = 0; i < kRehearsals; ++i)
        duels.push_back(Rehearse(plan, routes, passage, seconds * kPosesPerSecond, dice));
    const Duel& best =
        *std::ranges::max_element(duels, {}, [&](const Duel& duel) { return Liveliness(duel, passage); });
    return {Fly(best[0], relief), Fly(best[1], relief)};
}

}  // namespace datagen
