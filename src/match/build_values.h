// Everything in which the two programs play differently. Shared code is compiled once and reads `ThisBuild`.
#pragma once

#include <array>
#include <cstdint>

// Ticks since launch; each step is taken once its time has been exceeded.
struct NukeTimes {
    std::uint32_t release;
    std::array<std::uint32_t, 3> meshChanges;
    std::uint32_t ignition;
    std::uint32_t armed;
};

struct BuildValues {
    float wavePush;    // scales the random pushes of an electric wave
    float waveDamage;  // to ships and blast targets

    NukeTimes nuke;
    bool launcherFlapsMove;

    // A teleport's sparkles lie at (random unit + sparkleBias) x sparkleSpread above its entry point.
    float sparkleBias;
    float sparkleSpread;
    bool liftsTeleportEntries;  // to kTeleportEntryHeight above the ground

    // Called around the slow part of the start-up, unless null.
    void (*showWaitBox)();
    void (*removeWaitBox)();
};

inline constexpr float kTeleportEntryHeight = 150;

inline constexpr BuildValues kFirstBuildValues{
    .wavePush = 1000,
    .waveDamage = 0.015f,
    .nuke = {.release = 2560, .meshChanges = {6400, 7680, 8960}, .ignition = 10240, .armed = 11520},
    .launcherFlapsMove = true,
    .sparkleBias = 1,
    .sparkleSpread = 200,
    .liftsTeleportEntries = false,
};

// This layer's definition holds kFirstBuildValues and is weak: a program that links a definition of its own plays by
// that.
extern const BuildValues ThisBuild;
