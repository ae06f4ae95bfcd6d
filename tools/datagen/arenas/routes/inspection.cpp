#include "datagen/arenas/routes/inspection.h"

namespace datagen {
namespace {

std::string Describe(Point at) {
    return std::to_string(std::lround(at.x / 100)) + " " + std::to_string(std::lround(at.y / 100));
}

class Inspector {
public:
    Inspector(const Plan& plan, const Relief& relief, const Passage& passage, const Routes& routes)
        : plan_(plan), relief_(relief), passage_(passage), routes_(routes) {}

    std::vector<std::string> Inspect() {
        InspectCounts();
        InspectRim();
        for (const Site& site : plan_.sites) {
            InspectPlace(site);
            if (site.Is("start")) InspectStart(site);
            if (site.Is("door")) InspectDoor(site);
            if (site.number > 0) InspectPartner(site);
        }
        if (!routes_.waypoints.empty()) InspectRoutes();
        return faults_;
    }

private:
    void Fault(const std::string& text) { faults_.push_back(plan_.name + ": " + text); }
    void Fault(const Site& site, const std::string& text) {
        Fault("the " + std::string{site.kind->keyword} + " at " + Describe(site.at) + " " + text);
    }

    const Site* Find(std::string_view keyword, int number) const {
        const auto found =
            std::ranges::find_if(plan_.sites, [&](const Site& s) { return s.Is(keyword) && s.number == number; });
        return found == plan_.sites.end() ? nullptr : &*found;
    }

    void InspectCounts() {
        constexpr struct {
            const char* keyword;
            int least, most;
        } kCounts[] = {{"start", 2, 8}, {"fuel", 1, 1}, {"ammo", 1, 1}, {"shield", 1, 1}};
        for (const auto& [keyword, least, most] : kCounts) {
            const auto count = std::ranges::count(plan_.sites, keyword, [](const Site& s) { return s.kind->keyword; });
            if (count < least || count > most)
                Fault(std::string{count < least ? "too few" : "too many"} + " of '" + keyword + "'");
        }
    }

    // A floor that came too near the repeating tiles would leave no room for a cliff.
    void InspectRim() {
        constexpr float kFarthestFloor = 4500;
        for (float along = -kFarthestFloor; along <= kFarthestFloor; along += 100) {
            for (const float turn : {0, 90, 180, 270}) {
                const Point at = Rotated({along, kFarthestFloor}, turn);
                if (std::ranges::none_of(plan_.floors, [&](const Landform& f) { return f.shape.distance(at) < 0; }))
                    continue;
                return Fault("the floor at " + Describe(at) + " leaves no room for the rim");
            }
        }
    }

    void InspectPlace(const Site& site) {
        const bool onFloor = site.kind->approach == Approach::kVisited || site.Is("entry") || site.Is("speedway");
        if (onFloor && !passage_.IsReachable(site.at)) return Fault(site, "cannot be reached");
        if (onFloor && passage_.Room(site.at) < std::max(site.kind->levelled, 250.0f))
            Fault(site, "is too near an obstacle");
        for (const Site& other : plan_.sites) {
            if (&other == &site) break;
            const bool bothPainted = site.kind->pad != Pad::kNone && other.kind->pad != Pad::kNone;
            const bool hazard = site.kind->approach == Approach::kAvoided || other.kind->approach == Approach::kAvoided;
            const bool starts = site.Is("start") && other.Is("start");
            const float least = std::max(site.kind->levelled + other.kind->levelled, starts   ? 900.0f
                                                                                     : hazard ? 620.0f
                                                                                              : 400.0f);
            if (bothPainted && Length(site.at - other.at) < least)
                Fault(site, "crowds the " + std::string{other.kind->keyword});
        }
    }

    // Before a round the camera flies in from ahead of the ship and settles behind it, whatever is in the way.
    void InspectStart(const Site& start) {
        constexpr float kChaseDistance = 700, kChaseHeight = 150;
        if (relief_.CellAt(start.at - Ahead(start.heading, kChaseDistance)).rise > kChaseHeight) {
            Fault(start, "leaves no room behind it for the camera");
        }
        constexpr float kFlightLength = 2000, kFirstHeight = 550, kLastHeight = 200;
        for (float ahead = 0; ahead <= kFlightLength; ahead += 50) {
            const float camera = relief_.HeightAt(start.at) + Mix(kLastHeight, kFirstHeight, ahead / kFlightLength);
            if (relief_.HeightAt(start.at + Ahead(start.heading, ahead)) > camera)
                return Fault(start, "faces no open ground");
        }
    }

    void InspectDoor(const Site& door) {
        constexpr float kBorder = 340;  // contacts across the edge of a world cell can be missed
        const auto nearBorder = [](float v) {
            return std::abs(std::remainder(v, static_cast<float>(kTileSize))) < kBorder;
        };
        if (nearBorder(door.at.x) || nearBorder(door.at.y)) Fault(door, "is too near the border of a tile");

        // The pilots turn back if the door would shut before they are through: its seconds, at a cautious speed.
        constexpr float kSeconds[] = {3.2f, 3.2f, 9.2f, 11.6f, 11.6f, 15.2f, 17.6f}, kSpeed = 300, kPastDoor = 500;
        const Site* key = Find("key", door.number);
        if (!key || door.number > std::ssize(kSeconds)) return;
        if (Dot(key->at - door.at, Ahead(door.heading)) > 0) Fault(door, "must face away from its key");
        if (Length(key->at - door.at) + kPastDoor > kSpeed * kSeconds[door.number - 1])
            Fault(door, "is too far from its key");
    }

    void InspectPartner(const Site& site) {
        const std::string partner = site.Is("door")    ? "key"
                                    : site.Is("key")   ? "door"
                                    : site.Is("entry") ? "exit"
                                                       : "entry";
        if (!Find(partner, site.number)) Fault(site, "has no " + partner);
        if (Find(site.kind->keyword, site.number) != &site) Fault(site, "repeats a number");
        if (site.Is("entry") && site.number > 1 && !Find("entry", site.number - 1)) Fault(site, "skips a number");
    }

    void InspectRoutes() {
        for (const auto& [from, to, oneWay] : routes_.links) {
            const Point a = routes_.waypoints[from], b = routes_.waypoints[to];
            const int steps = static_cast<int>(Length(b - a) / Passage::kStep) + 1;
            bool blocked = false;
            for (int i = 0; i <= steps; ++i) blocked |= IsObstacle(relief_, a + (b - a) * (1.0f * i / steps));
            if (blocked) Fault("the link from " + Describe(a) + " to " + Describe(b) + " crosses an obstacle");
        }
        const std::vector<bool> there = routes_.Connected(0, false), back = routes_.Connected(0, true);
        for (std::size_t i = 0; i < there.size(); ++i) {
            if (there[i] && back[i]) continue;
            return Fault(std::string{"no route leads "} + (there[i] ? "back from " : "to ") +
                         Describe(routes_.waypoints[i]));
        }
    }

    const Plan& plan_;
    const Relief& relief_;
    const Passage& passage_;
    const Routes& routes_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> FindFaults(const Plan& plan, const Relief& relief, const Passage& passage,
                                    const Routes& routes) {
    return Inspector{plan, relief, passage, routes}.Inspect();
}

}  // namespace datagen
