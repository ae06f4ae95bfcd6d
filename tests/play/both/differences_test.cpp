// Where the two programs play differently. Each test runs in both, and expects the figures of the one that it is in.

#include <gmock/gmock.h>

#include "arena/effects/blasts/electric_wave.h"
#include "arena/fixtures/arena_setup.h"
#include "arena/weapons/projectile.h"
#include "core/console/command.h"
#include "core/maths/random.h"
#include "core/scoped_value.h"
#include "scene/sprite.h"
#include "support/shapes.h"
#include "support/ship_arena.h"
#include "vehicles/ship/looks/weapon_mount.h"

namespace {

using testing::ElementsAreArray;

constexpr float kGround = ShipArena::kDryGround;

bool IsLaterProgram() {
    return std::ranges::any_of(CommandList(), [](const PCommand* command) { return command->Name() == "turn"; });
}

template <class T>
T ByProgram(T first, T later) {
    return IsLaterProgram() ? later : first;
}

OObject* FindShot(PWorld& world) {
    for (const auto& cell : world.Grid().Cells()) {
        for (PWorldObject& object : cell->Members()) {
            if (IsShotTag(object.CollisionTag())) return static_cast<OObject*>(&object);
        }
    }
    return nullptr;
}

TEST(Differences, TheLaterNukeIsQuickerAndLeavesTheFlapsAlone) {
    ShipArena arena;
    for (const char* name : {"Nuke0", "Nuke1", "Nuke2", "Nuke3"}) {
        const Ref<PMesh> mesh = MeshOf({Box()});
        mesh->SetName(name);
        mesh->Save();
    }
    OWeaponMount& silo = *arena.AddShip(kTruckCharacter, 300, -2500).Weapons().Secondary();
    arena.Run(100);
    const PFrame& flap = *silo.Model()->FirstChild();
    ASSERT_TRUE(silo.Fire(1));

    // For each step of the launch, the frames of 256 ticks that pass before it is taken.
    std::array<int, 6> waits{};
    int widestOpening = 0;
    for (int frame = 0; frame < 50; ++frame) {
        arena.Run();
        const OObject* nuke = FindShot(*arena.world);
        ASSERT_NE(nuke, nullptr) << frame;
        const char look = nuke->Mesh()->Name().View().back();
        const bool taken[] = {nuke->Model()->Parent() != silo.Model(), look >= '1',         look >= '2', look >= '3',
                              nuke->Motion().Velocity().z > 30,        nuke->IsCollidable()};
        for (std::size_t step = 0; step < waits.size(); ++step) waits[step] += taken[step] ? 0 : 1;
        widestOpening = std::max(widestOpening, std::abs(flap.Angles().z));
    }
    EXPECT_THAT(waits,
                ElementsAreArray(ByProgram<std::array<int, 6>>({10, 25, 30, 35, 40, 45}, {2, 5, 10, 15, 15, 30})));
    EXPECT_EQ(widestOpening, ByProgram<int>(kQuarterTurn, 0));
    EXPECT_EQ(flap.Angles().z, 0);
}

TEST(Differences, TheLaterWaveShakesAndHurtsLess) {
    ShipArena arena;
    OShip& ship = arena.AddShip(kMediumCharacter, 0, 100);
    arena.Settle();
    const float shield = ship.Shield();
    const Vec3 centre = ship.BodyPosition();
    const float inReach = 550 + 300 - (centre.y - (kGround + 5));

    ship.Body().ClearVelocities();
    ship.Body().ClearAccelerations();
    LaggedFibonacci draws = RandomTable;
    OElectricWave::Spawn(kNoAttacker, centre, {.count = 1, .size = 1}).Update();
    EXPECT_NEAR(shield - ship.Shield(), inReach * ByProgram(0.015f, 0.012f), 0.001f);

    Matrix pose;
    ship.Body().Step(pose, nullptr);
    const float shake = static_cast<float>(draws.Draw()) / 65535 - 0.5f;
    EXPECT_NEAR(ship.Body().PointVelocity(0).z * ship.Tuning().boosters[0].mass, shake * ByProgram(1000, 200), 0.01f);
}

TEST(Differences, TheLaterTeleportLiesJustOverTheGround) {
    ShipArena arena;
    const std::pair<const char*, Vec3> marks[] = {
        {"telef1", {0, kGround + 400, 100}}, {"telet1", {2000, kGround + 900, 100}}, {"telef2", {1e7f, 77, 0}}};
    for (const auto& [name, position] : marks) {
        const Ref<PMark> mark = PMark::Class.Create();
        mark->SetName(name);
        arena.world->marks.Add({.position = position, .mark = mark});
    }
    const ScopedValue noOpponent{AIPlayer, false};
    PopulateArena(*arena.world);
    EXPECT_EQ(arena.world->marks[0].position.y, kGround + ByProgram(400, 150));
    EXPECT_EQ(arena.world->marks[1].position.y, kGround + 900);
    EXPECT_EQ(arena.world->marks[2].position.y, 77);

    std::vector<float> sparkleHeights;
    for (PFrame* node = arena.world.scene.FirstChild(); node; node = node->NextSibling()) {
        if (dynamic_cast<OSprite*>(node)) sparkleHeights.push_back(node->Position().y - kGround);
    }
    ASSERT_EQ(sparkleHeights.size(), 8u);
    EXPECT_THAT(sparkleHeights, testing::Each(testing::FloatNear(ByProgram(700, 150), ByProgram(100, 200))));

    const OShip& ship = arena.AddShip(kMediumCharacter, 0, 100);
    arena.Run(5);
    EXPECT_NEAR(ship.Position().x, ByProgram(0, 2000), 10);
}

}  // namespace
