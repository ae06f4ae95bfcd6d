#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "datagen/arenas/plan/land.h"
#include "datagen/kit/drawing/shape.h"

// An arena as its file describes it. Points are (x, z) in world units; headings are degrees from +z towards +x.
namespace datagen {

// Lakes lie at 0 and burn ships that hover low over them. Dry ground is never below this, and the bases stand on it.
constexpr float kDryLevel = 128;

inline Point Ahead(float heading, float distance = 1) { return Polar(90 - heading, distance); }

// The markings that show a driver what a place does.
enum class Pad { kNone, kStart, kBonus, kFuel, kAmmunition, kShield, kSpeedway, kEntry, kExit, kKey, kVent, kFooting };

// What a thing means to the computer pilots.
enum class Approach {
    kIgnored,
    kVisited,  // must be within reach, and gets a waypoint
    kAvoided,  // routes keep away from it
};

struct SiteKind {
    std::string_view keyword;
    std::string_view mark;  // empty where the site is made of several marks, or none
    float lift;             // of the mark above the ground
    Approach approach;
    Pad pad;
    float levelled;                 // the radius within which the ground is made flat
    std::string_view scenery = {};  // the mesh that stands there
};

// Something that stands in the arena.
struct Site {
    const SiteKind* kind;
    Point at;
    float heading = 0;
    int number = 0;  // of a teleport's end, a door or a key

    bool Is(std::string_view keyword) const { return kind->keyword == keyword; }
};

struct Landform {
    Shape shape;
    float height = 0;  // above the ground round it
};

struct Moon {
    float bearing, elevation, radius;  // all in degrees
};

struct Plan {
    std::string name;
    const Land* land = nullptr;
    std::uint32_t seed = 1;

    Weather weather;
    float sunBearing = 30, sunElevation = 35;
    float cloudCover = 0.5f;
    std::vector<Moon> moons;

    // The ground is mostly `ground`, with patches of two more surfaces.
    Surface ground, patches, flecks, cliffs, heights, shore, liquid, road, paving;
    float rimHeight = 800;
    float swell = 120;       // how far the floor rolls above the dry level
    float raggedness = 1;    // of the outlines of cliffs and lakes
    float terraces = 0;      // ledges up a cliff
    float treeCover = 0.5f;  // on high ground

    std::vector<Landform> floors;  // everything beyond them is the rim
    std::vector<Landform> rocks, hills, walls, lakes, roads, pavings;
    std::vector<Site> sites;
};

// data/arenas/README.md describes the text.
Plan ReadPlan(std::string_view name, const Land& land, const std::string& text);

// Stages count from 0.
Plan PlanOfStage(int stage);

}  // namespace datagen
