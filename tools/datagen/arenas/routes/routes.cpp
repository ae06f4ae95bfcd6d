#include "datagen/arenas/routes/routes.h"

namespace datagen {
namespace {

constexpr float kSpacing = 760;
constexpr float kLongestLink = 1560;
constexpr float kAmpleRoom = 620;  // pilots cut corners by about this much
constexpr float kLeastRoom = 260;
constexpr float kDoorApproach = 640;  // a waypoint within 500 of a shut door sends a pilot for its key
constexpr float kHazardRadius = 240;

class RouteLayer {
public:
    RouteLayer(const Plan& plan, const Passage& passage) : plan_(plan), passage_(passage) {
        for (const Site& site : plan.sites) {
            if (site.kind->approach == Approach::kAvoided || site.Is("door")) hazards_.push_back(site.at);
        }
    }

    Routes Lay() {
        for (const Site& site : plan_.sites) {
            if (site.kind->approach == Approach::kVisited) routes_.waypoints.push_back(site.at);
            if (site.Is("door")) AddDoorway(site);
        }
        const std::vector<Spot> spots = SpotsByRoom();
        SpreadWaypoints(spots);
        ServeNooks(spots);
        LinkWaypoints();
        return routes_;
    }

private:
    struct Spot {
        Point at;
        float room;
    };

    float RoomAlong(Point from, Point to) const {
        float room = passage_.RoomAlong(from, to);
        for (const Point hazard : hazards_) room = std::min(room, DistanceToSegment(hazard, from, to) - kHazardRadius);
        return room;
    }

    float DistanceToWaypoint(Point at) const {
        return routes_.waypoints.empty() ? kLongestLink : Length(routes_.waypoints[routes_.Nearest(at)] - at);
    }

    // A door faces away from its key, and can be passed only in that direction.
    void AddDoorway(const Site& door) {
        const int first = static_cast<int>(routes_.waypoints.size());
        for (const float side : {-1, 0, 1})
            routes_.waypoints.push_back(door.at + Ahead(door.heading, side * kDoorApproach));
        routes_.links.push_back({first, first + 1, true});
        routes_.links.push_back({first + 1, first + 2, true});
    }

    // The roomiest come first, so that waypoints keep to the middle of a narrow way.
    std::vector<Spot> SpotsByRoom() const {
        constexpr float kStride = 2 * Passage::kStep;
        std::vector<Spot> spots;
        for (float z = -kArenaReach; z < kArenaReach; z += kStride) {
            for (float x = -kArenaReach; x < kArenaReach; x += kStride) {
                if (passage_.IsReachable({x, z}))
                    spots.push_back({{x, z}, std::min(RoomAlong({x, z}, {x, z}), kAmpleRoom)});
            }
        }
        std::ranges::stable_sort(spots, std::greater{}, &Spot::room);
        return spots;
    }

    void SpreadWaypoints(const std::vector<Spot>& spots) {
        constexpr float kLeastOpenRoom = 380;
        for (const auto& [at, room] : spots) {
            if (room >= kLeastOpenRoom && DistanceToWaypoint(at) >= kSpacing) routes_.waypoints.push_back(at);
        }
    }

    // Adds a waypoint wherever the nearest one lies behind an obstacle, or too far off.
    void ServeNooks(const std::vector<Spot>& spots) {
        for (const auto& [at, room] : spots) {
            if (room < kLeastRoom + Passage::kStep || routes_.waypoints.empty()) break;
            const Point nearest = routes_.waypoints[routes_.Nearest(at)];
            const bool served =
                Length(nearest - at) < 1.2f * kSpacing && passage_.RoomAlong(at, nearest) >= kShipRadius;
            if (!served) routes_.waypoints.push_back(at);
        }
    }

    // Roomy links are taken first; a tight one only where it saves a long way round.
    void LinkWaypoints() {
        struct Candidate {
            int from, to;
            float room;
        };
        const std::vector<Point>& points = routes_.waypoints;
        std::vector<Candidate> candidates;
        for (int from = 0; from < std::ssize(points); ++from) {
            for (int to = 0; to < from; ++to) {
                if (Length(points[from] - points[to]) > kLongestLink) continue;
                const float room = RoomAlong(points[from], points[to]);
                if (room >= kShipRadius) candidates.push_back({from, to, room});
            }
        }
        std::ranges::stable_sort(candidates, std::greater{}, &Candidate::room);
        std::vector<std::vector<int>> neighbours(points.size());
        for (const auto& [from, to, room] : candidates) {
            constexpr float kRoomyLink = 420;
            if (room < kRoomyLink && AreWithin(neighbours, from, to, room < kLeastRoom ? 5 : 3)) continue;
            neighbours[from].push_back(to);
            neighbours[to].push_back(from);
            routes_.links.push_back({from, to});
        }
    }

    static bool AreWithin(const std::vector<std::vector<int>>& neighbours, int from, int to, int links) {
        if (from == to || links == 0) return from == to;
        return std::ranges::any_of(neighbours[from],
                                   [&](int next) { return AreWithin(neighbours, next, to, links - 1); });
    }

    const Plan& plan_;
    const Passage& passage_;
    std::vector<Point> hazards_;
    Routes routes_;
};

}  // namespace

int Routes::Nearest(Point at) const {
    const auto nearest = std::ranges::min_element(waypoints, {}, [at](Point p) { return Dot(p - at, p - at); });
    return static_cast<int>(nearest - waypoints.begin());
}

std::vector<bool> Routes::Connected(int origin, bool backwards) const {
    std::vector<bool> found(waypoints.size());
    found[origin] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [from, to, oneWay] : links) {
            if (found[from] == found[to] || (oneWay && found[from] == backwards)) continue;
            found[from] = found[to] = grew = true;
        }
    }
    return found;
}

Routes LayRoutes(const Plan& plan, const Passage& passage) { return RouteLayer{plan, passage}.Lay(); }

}  // namespace datagen
