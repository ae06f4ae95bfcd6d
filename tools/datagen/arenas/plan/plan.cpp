#include "datagen/arenas/plan/plan.h"

#include "datagen/frame/recipe.h"
#include "datagen/kit/saving/resources.h"
#include "datagen/kit/script.h"

namespace datagen {
namespace {

constexpr float kPlanUnit = 100;

using enum Approach;
constexpr SiteKind kSiteKinds[] = {
    {"start", "start", 100, kVisited, Pad::kStart, 300},
    {"fuel", "", 50, kVisited, Pad::kFuel, 520},
    {"ammo", "ammobase", 100, kVisited, Pad::kAmmunition, 520},
    {"shield", "", 250, kVisited, Pad::kShield, 520},
    {"station", "shieldba", 0, kIgnored, Pad::kFooting, 160, "de_dome"},
    {"bonus_sh", "bonus_sh", 0, kVisited, Pad::kBonus, 120},
    {"bonus_fu", "bonus_fu", 0, kVisited, Pad::kBonus, 120},
    {"bonus_am", "bonus_am", 0, kVisited, Pad::kBonus, 120},
    {"bonus_a2", "bonus_a2", 0, kVisited, Pad::kBonus, 120},
    {"bonus_ss", "bonus_ss", 0, kVisited, Pad::kBonus, 120},
    {"bonus_rj", "bonus_rj", 0, kVisited, Pad::kBonus, 120},
    {"bonus_td", "bonus_td", 0, kVisited, Pad::kBonus, 120},
    {"bonus_us", "bonus_us", 0, kVisited, Pad::kBonus, 120},
    {"bonus_ws", "bonus_ws", 0, kVisited, Pad::kBonus, 120},
    {"speedway", "speedway", 0, kIgnored, Pad::kSpeedway, 300},
    {"entry", "telef", 120, kAvoided, Pad::kEntry, 280},
    {"exit", "telet", 100, kVisited, Pad::kExit, 220},
    {"door", "keydoor", 150, kIgnored, Pad::kNone, 400},
    {"key", "key", 0, kVisited, Pad::kKey, 240},
    {"tower", "tower", 0, kAvoided, Pad::kFooting, 200},
    {"geyser1", "geyser1", 0, kAvoided, Pad::kVent, 0},
    {"geyser2", "geyser2", 0, kAvoided, Pad::kVent, 0},
    {"geyser3", "geyser3", 0, kAvoided, Pad::kVent, 0},
    {"geyser4", "geyser4", 0, kAvoided, Pad::kVent, 0},
    {"geyser5", "geyser5", 0, kAvoided, Pad::kVent, 0},
    {"gasflame", "gasflame", 0, kIgnored, Pad::kVent, 0},
    {"chimney", "gasflame", 520, kIgnored, Pad::kNone, 0, "de_chimney"},
    {"swamp", "swamp", 20, kIgnored, Pad::kNone, 0},
    {"spot", "spot", 0, kIgnored, Pad::kNone, 0},
    {"gyro", "gyro", 0, kIgnored, Pad::kNone, 0},
    {"lighthouse", "lighth", 480, kIgnored, Pad::kNone, 0, "de_lighthouse"},
    {"light1", "light1", 430, kIgnored, Pad::kNone, 0, "de_mast"},
    {"light2", "light2", 430, kIgnored, Pad::kNone, 0, "de_mast"},
    {"light3", "light3", 430, kIgnored, Pad::kNone, 0, "de_mast"},
    {"dish", "", 0, kIgnored, Pad::kNone, 0, "de_dish"},
    {"crystal", "", 0, kIgnored, Pad::kNone, 0, "de_crystal"},
};

constexpr std::pair<std::string_view, Surface Plan::*> kSurfaceUses[] = {
    {"ground", &Plan::ground}, {"patches", &Plan::patches}, {"flecks", &Plan::flecks},
    {"cliffs", &Plan::cliffs}, {"heights", &Plan::heights}, {"shores", &Plan::shore},
    {"lakes", &Plan::liquid},  {"roads", &Plan::road},      {"pavings", &Plan::paving},
};

constexpr struct {
    std::string_view keyword;
    float Plan::*value;
    float unit, least, most;
} kSettings[] = {
    {"clouds", &Plan::cloudCover, 1, 0, 1},   {"rim", &Plan::rimHeight, kPlanUnit, 8, 12},
    {"swell", &Plan::swell, kPlanUnit, 0, 3}, {"ragged", &Plan::raggedness, 1, 0, 2},
    {"terraces", &Plan::terraces, 1, 0, 8},   {"trees", &Plan::treeCover, 1, 0, 1},
};

constexpr struct {
    std::string_view keyword;
    std::vector<Landform> Plan::*list;
    bool hasHeight;
} kLandformKinds[] = {
    {"floor", &Plan::floors, false},   {"rock", &Plan::rocks, true},  {"hill", &Plan::hills, true},
    {"wall", &Plan::walls, true},      {"lake", &Plan::lakes, false}, {"road", &Plan::roads, false},
    {"paving", &Plan::pavings, false},
};

float ReadLength(Statement& statement) { return statement.Number() * kPlanUnit; }

float ReadWithin(Statement& statement, float least, float most) {
    const float value = statement.Number();
    if (value < least || value > most) statement.Refuse("a value is out of range");
    return value;
}

Point ReadPoint(Statement& statement) { return {ReadLength(statement), ReadLength(statement)}; }

std::vector<Point> ReadPoints(Statement& statement) {
    std::vector<Point> points{ReadPoint(statement), ReadPoint(statement)};
    while (statement.AtNumber()) points.push_back(ReadPoint(statement));
    return points;
}

Shape ReadShape(Statement& statement) {
    const std::string figure = statement.Word();
    if (figure == "polygon") return Polygon(ReadPoints(statement));
    if (figure == "line" || figure == "curve") {
        const float width = ReadLength(statement);
        const std::vector<Point> points = ReadPoints(statement);
        return Polyline(figure == "curve" ? Curve(points) : points, width);
    }
    const Point centre = ReadPoint(statement);
    if (figure == "circle") return Circle(centre, ReadLength(statement));
    const Point size = ReadPoint(statement);
    if (figure == "oval") return Ellipse(centre, size.x, size.y);
    if (figure == "ring") return Circle(centre, size.x).Outline(size.y);
    if (figure == "box")
        return Rectangle(centre - size, centre + size, statement.AtNumber() ? ReadLength(statement) : 0);
    if (figure != "arc") statement.Refuse("'" + figure + "' is not a figure");
    const float from = statement.Number(), to = statement.Number();
    return Arc(centre, size.x - size.y / 2, size.x + size.y / 2, 90 - to, 90 - from);
}

// The turns about the arena's centre at which copies stand: "x4" gives four, evenly spread.
std::vector<float> ReadCopies(Statement& statement) {
    constexpr int kMostCopies = 8;
    int count = kMostCopies;
    while (count > 1 && !statement.Accept("x" + std::to_string(count))) --count;
    std::vector<float> turns;
    turns.reserve(count);
    for (int i = 0; i < count; ++i) turns.push_back(360.0f * i / count);
    return turns;
}

void ReadLandforms(Statement& statement, bool hasHeight, std::vector<Landform>& list) {
    const float height = hasHeight ? ReadWithin(statement, 0.5f, 15) * kPlanUnit : 0;
    const Shape shape = ReadShape(statement);
    for (const float turn : ReadCopies(statement)) list.push_back({turn == 0 ? shape : shape.Turned(turn, {}), height});
}

void ReadSites(Statement& statement, const SiteKind& kind, std::vector<Site>& sites) {
    const bool isTeleport = kind.pad == Pad::kEntry || kind.pad == Pad::kExit;
    const bool isLock = kind.keyword == "door" || kind.keyword == "key";
    constexpr int kTeleports = 5, kDoors = 7;
    int number = isTeleport || isLock ? static_cast<int>(ReadWithin(statement, 1, isLock ? kDoors : kTeleports)) : 0;
    const Point at = ReadPoint(statement);
    const float heading = statement.Accept("facing") ? statement.Number() : 90 - AngleOf(at * -1);
    for (const float turn : ReadCopies(statement)) {
        sites.push_back({&kind, Rotated(at, turn), heading - turn, number > 0 ? number++ : 0});
    }
}

template <class T>
const T& ReadNamed(Statement& statement, const std::map<std::string, T>& choices) {
    const std::string name = statement.Word();
    if (!choices.contains(name)) statement.Refuse("this land has no '" + name + "'");
    return choices.at(name);
}

void ReadStatement(Statement& statement, Plan& plan) {
    const std::string& keyword = statement.Keyword();
    for (const auto& [name, list, hasHeight] : kLandformKinds) {
        if (keyword == name) return ReadLandforms(statement, hasHeight, plan.*list);
    }
    for (const SiteKind& kind : kSiteKinds) {
        if (keyword == kind.keyword) return ReadSites(statement, kind, plan.sites);
    }
    if (const auto use = std::ranges::find(kSurfaceUses, keyword, [](const auto& u) { return u.first; });
        use != std::end(kSurfaceUses)) {
        plan.*use->second = ReadNamed(statement, plan.land->surfaces);
    } else if (const auto setting = std::ranges::find(kSettings, keyword, [](const auto& s) { return s.keyword; });
               setting != std::end(kSettings)) {
        plan.*setting->value = ReadWithin(statement, setting->least, setting->most) * setting->unit;
    } else if (keyword == "weather") {
        plan.weather = ReadNamed(statement, plan.land->weathers);
    } else if (keyword == "sun") {
        plan.sunBearing = ReadWithin(statement, -70, 70);  // the game lights its meshes from +z
        plan.sunElevation = ReadWithin(statement, 10, 80);
    } else if (keyword == "moon") {
        plan.moons.push_back({statement.Number(), statement.Number(), ReadWithin(statement, 0.5f, 20)});
    } else {
        statement.Refuse("'" + keyword + "' means nothing in an arena");
    }
}

}  // namespace

Plan ReadPlan(std::string_view name, const Land& land, const std::string& text) {
    Plan plan{.name = std::string{name}, .land = &land, .weather = land.weathers.begin()->second};
    for (const unsigned char letter : name) plan.seed = plan.seed * 31 + letter;
    for (Statement& statement : ReadStatements(name, text)) {
        ReadStatement(statement, plan);
        statement.ExpectEnd();
    }
    if (plan.floors.empty() || !plan.ground.pattern) Abandon(plan.name + ": an arena needs a floor and a ground");
    for (const auto& [keyword, use] : kSurfaceUses) {
        if (!(plan.*use).pattern) plan.*use = plan.ground;
    }
    return plan;
}

Plan PlanOfStage(int stage) {
    const std::string text = ReadDataFile(Numbered("arenas/level", stage + 1) + ".txt");
    return ReadPlan(Numbered("LEVEL", stage + 1, 1), Lands()[stage / kStagesPerLand], text);
}

}  // namespace datagen
