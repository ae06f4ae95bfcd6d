// Path search, steering arithmetic, flanking points and target groups: all that needs no ship.

#include <gmock/gmock.h>

#include <limits>

#include "ai/paths/ai_path.h"
#include "ai/paths/path_search.h"
#include "ai/paths/targets.h"
#include "ai/ship/flanking.h"
#include "ai/ship/probes.h"
#include "ai/ship/steering.h"
#include "core/maths/random.h"
#include "support/test_world.h"
#include "world/paths/web.h"

namespace {

using Points = std::vector<Vec3>;
using enum WebLinkType;

Points Plan(const Points& nodes, const std::vector<WebLink>& links, const Vec3& from, const Vec3& to) {
    const Ref<PWeb> web = PWeb::Class.Create();
    EXPECT_TRUE(web->SetGraph(nodes, links));
    PathSearch search;
    search.Init(web.Get());
    AIPath path;
    const bool found = search.Find(path, from, to);
    EXPECT_EQ(found, !path.IsEmpty());
    return {path.Points().begin(), path.Points().end()};
}

TEST(PathSearch, GoesStraightWithoutAGraphOrWithinOneNodesReach) {
    const Vec3 from{10, 0, 0}, to{400, 0, 0};
    EXPECT_EQ(Plan({}, {}, from, to), (Points{from, to}));
    EXPECT_EQ(Plan({{0, 0, 0}, {1000, 0, 0}}, {}, from, to), (Points{from, to}));

    AIPath path;
    EXPECT_TRUE(path.Plan(from, to));
    EXPECT_THAT(path.Points(), testing::ElementsAre(from, to));
}

TEST(PathSearch, UsesEveryNodeIfNeedBeAndOneWayLinksOneWayOnly) {
    const Points nodes{{0, 0, 0}, {0, 0, 3000}, {1000, 0, 0}};
    const std::vector<WebLink> links{{0, 1, kTwoWay}, {1, 2, kOneWay}};
    const Vec3 west{-5, 0, 0}, east{1005, 0, 0};
    EXPECT_EQ(Plan(nodes, links, west, east), (Points{west, nodes[0], nodes[1], nodes[2], east}));
    EXPECT_EQ(Plan(nodes, links, east, west), Points{});
}

// Node 1 is closed before the jump to it is found, and the goal was reached from it by a long way round.
TEST(PathSearch, ACheaperWayToAClosedNodeIsPassedOn) {
    const Points n{{0, 0, 0}, {2000, 0, 0}, {-500, 0, 0}, {2000, 0, 9000}, {4000, 0, 0}};
    const std::vector<WebLink> links{{0, 1, kTwoWay}, {0, 2, kTwoWay}, {2, 1, kJump}, {1, 3, kTwoWay}, {3, 4, kTwoWay}};
    EXPECT_EQ(Plan(n, links, n[0], n[4]), (Points{n[0], n[0], n[2], n[1], n[3], n[4], n[4]}));
}

TEST(PathSearch, RandomGraphsGiveShortestPathsAndJumpsHangNothing) {
    constexpr int kNodes = 14;
    constexpr float kNoWay = std::numeric_limits<float>::infinity();
    PrivateRandom random;
    for (int round = 0; round < 400; ++round) {
        const bool jumps = round % 2;
        Points nodes(kNodes);
        for (int i = 0; i < kNodes; ++i) nodes[i] = {i * 700.0f, 0, static_cast<float>(random.Draw() % 9000)};
        std::swap(nodes[1], nodes[kNodes - 1]);
        std::vector<WebLink> links(26);
        for (WebLink& link : links) {
            link = {random.Draw() % kNodes, random.Draw() % kNodes, WebLinkType{random.Draw() % (jumps ? 3 : 2)}};
        }
        const Points path = Plan(nodes, links, nodes[0], nodes[1]);
        if (jumps) continue;

        const Ref<PWeb> web = PWeb::Class.Create();
        web->SetGraph(nodes, links);
        std::vector<float> best(kNodes, kNoWay);
        best[0] = 0;
        for (int pass = 0; pass < kNodes * kNodes; ++pass) {
            for (const auto& [to, cost] : web->Neighbours(pass % kNodes)) {
                best[to] = std::min(best[to], best[pass % kNodes] + cost);
            }
        }
        ASSERT_EQ(path.empty(), best[1] == kNoWay) << round;
        float length = 0;
        for (std::size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
        EXPECT_LE(length, best[1] * 1.09f) << round;  // the heuristic errs high by up to 8 %
    }
}

TEST(Steering, TheStoppingRuleBrakesOnlyWhenItMust) {
    const struct {
        double deflection, distance, speed;
        float control;
    } cases[] = {
        {1, 100, 9.9, 1},  {1, 100, 10, -1},  {1, 100, -50, 1},        {1, -100, -9.9, -1},
        {1, -100, -10, 1}, {1, -100, 50, -1}, {0.25, 100, 4.9, 0.25f}, {0.25, 100, 5, -0.25f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoppingRule(c.deflection, 0.5, c.distance, c.speed), c.control) << c.distance << ' ' << c.speed;
    }
}

TEST(Steering, TheCourseFollowsTheLastLegThatPassesNear) {
    // Straight on, a leg of no length, a gentle bend, a right angle, a steep climb and the end.
    const Points path{{0, 0, 0},       {0, 0, 2000},    {0, 0, 2000},      {0, 0, 4000},
                      {1000, 0, 6000}, {3000, 0, 5000}, {5000, 800, 5000}, {8000, 800, 5000}};
    const struct {
        Vec3 position;
        int target;
        bool careful;
    } cases[] = {
        {{490, 0, 100}, 1, true}, {{0, 0, -490}, 1, true},   {{0, 0, 1600}, 3, false},     {{0, 0, 3100}, 3, false},
        {{0, 0, 3300}, 4, false}, {{500, 0, 5000}, 4, true}, {{4000, 400, 5000}, 6, true}, {{7000, 800, 5000}, 7, true},
    };
    for (const auto& [position, target, careful] : cases) {
        const std::optional<Course> course = ChooseCourse(path, position, 800 * 800);
        ASSERT_TRUE(course) << position.z;
        EXPECT_EQ(course->target, path[target]) << position.z;
        EXPECT_EQ(course->careful, careful) << position.z;
        EXPECT_EQ(course->climbStart, target == 6 ? std::optional{path[5]} : std::nullopt);
    }
    EXPECT_FALSE(ChooseCourse(path, {510, 0, 100}, 0));
    EXPECT_FALSE(ChooseCourse(path, {0, 0, -510}, 0));
    EXPECT_FALSE(ChooseCourse(Points{path[1], path[1]}, path[1], 0));
    EXPECT_FALSE(ChooseCourse({}, {}, 0));
}

TEST(Sight, OnlyARidgeInTheNearerHalfHides) {
    const TestWorld world{[](float x, float) { return x > 400 && x < 700 ? 500.0f : 0.0f; }};
    EXPECT_FALSE(LineOfSight({0, 100, 0}, {2500, 100, 0}));
    EXPECT_TRUE(LineOfSight({2500, 100, 0}, {0, 100, 0}));
    EXPECT_TRUE(LineOfSight({0, 600, 0}, {2500, 600, 0}));
}

TEST(Flanking, APointGivesWayToHighGroundAndLeadsRoundTheOpponent) {
    // Walls from 1700 to the right and from 600 ahead.
    const TestWorld world{[](float x, float z) { return x > 1700 || z > 600 ? 1600.0f : 0.0f; }};
    const Matrix opponent{.t = {0, 100, 0}};
    const auto find = [&](const Vec3& seeker, Side side) {
        return FindFlankingPoint(opponent, seeker, side, 1000, 2000);
    };

    EXPECT_EQ(find({0, 0, -500}, Side::kLeft)->waypoint, (Vec3{-2000, 0, 0}));
    EXPECT_EQ(find({0, 0, -500}, Side::kRight)->waypoint, (Vec3{1500, 0, 0}));
    EXPECT_EQ(find({0, 0, 500}, Side::kBack)->waypoint, (Vec3{1500, 0, 0}));
    EXPECT_FALSE(find({}, Side::kFront));

    const std::optional<FlankingPoint> round = find({-500, 0, 0}, Side::kRight);
    EXPECT_EQ(round->waypoint, (Vec3{0, 0, -2000}));
    EXPECT_EQ(round->distanceSq, 2000 * 2000);
    EXPECT_FALSE(FindFlankingPoint(opponent, {}, Side::kLeft, 50000, 60000)) << "off the map";
}

TEST(Targets, AGroupAcceptsTheOctagonsOfItsEnabledMembers) {
    const TestWorld world;
    PPathCell centre;
    centre.SetFromWorld({100, 0, 100}, ToInt(world->OriginX()), ToInt(world->OriginZ()));
    AIOpponentTarget target;
    target.MoveTo({100, 0, 100});
    AITargetGroup group;
    group.Add(target);
    const auto accepts = [&](int columns, int rows) {
        return group.Accepts(centre.column + columns, centre.row + rows);
    };

    group.Disable();
    EXPECT_TRUE(accepts(-2, 0) && accepts(1, 1));
    EXPECT_FALSE(accepts(0, 3) || accepts(2, 1));
    target.Disable();
    EXPECT_FALSE(accepts(0, 0));
}

}  // namespace
