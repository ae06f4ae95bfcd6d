#include <gmock/gmock.h>

#include "arena/effects/lights/light.h"
#include "arena/effects/particles/emitter.h"
#include "arena/weapons/weapon.h"
#include "core/bytes.h"
#include "imaging/overlay/overlay.h"
#include "match/ship_camera.h"
#include "match/sound_bank.h"
#include "match/view_state.h"
#include "platform/display/memory_screen.h"
#include "platform/input/input.h"
#include "raster/viewport.h"
#include "support/mixer_output.h"
#include "support/shapes.h"
#include "support/ship_arena.h"
#include "support/test_images.h"
#include "support/wave_file.h"
#include "vehicles/controls/mouse_look.h"
#include "vehicles/players/player_hud.h"
#include "vehicles/ship/looks/ship_sounds.h"
#include "vehicles/ship/looks/weapon_mount.h"
#include "vehicles/ship/vehicle_data.h"

namespace {

void SaveBoxes(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const Ref<PMesh> mesh = MeshOf({Box()});
        mesh->SetName(name);
        mesh->Save();
    }
}

// The meshes of that name under a node.
std::vector<PMesh*> PartsNamed(PFrame& root, std::string_view name) {
    std::vector<PMesh*> found;
    for (PFrame* child = root.FirstChild(); child; child = child->NextSibling()) {
        if (auto* mesh = dynamic_cast<PMesh*>(child); mesh && mesh->Name() == name) found.push_back(mesh);
        std::ranges::copy(PartsNamed(*child, name), std::back_inserter(found));
    }
    return found;
}

bool IsShown(const PMesh& part) { return part.IsEnabled() && !(part.Flags() & RenderFlags::kHiddenInMainView); }

TEST(Looks, PilotsGetTheirLiveriesAndBossesGlowWithoutFlames) {
    struct Case {
        int character;
        bool boss;
        const char* hull;
        const char* backBooster;
        const char* flame;
        std::size_t flames;
    };
    const Case cases[] = {
        {5, false, "Camion05", "CReacb05", "CFlamf", 4},
        {21, false, "Moyen", "MReactb", "MFlamf", 2},
        {10, true, "petit10", "PReacb10", "PFlamf", 0},
    };
    ShipArena arena;
    for (const auto& [character, boss, hull, backBooster, flame, flames] : cases) {
        SaveBoxes({hull, backBooster, flame});
        OShip ship;
        ship.BuildForCharacter(character, boss);
        EXPECT_EQ(PartsNamed(arena.world.scene, hull).size(), 1u) << hull;
        EXPECT_EQ(PartsNamed(*ship.BodyPart(), backBooster).size(), 2u) << hull;
        EXPECT_EQ(PartsNamed(*ship.BodyPart(), flame).size(), flames) << hull;
        EXPECT_EQ((ship.BodyPart()->Flags() & RenderFlags::kAdditive) != 0, boss) << hull;
    }
}

TEST(Looks, TheShellsPlayTheirFilmsOnceAndTheFlashFacesTheHit) {
    ShipArena arena;
    SaveBoxes({"Mshield", "Mappear"});
    const Ref<PPlanarBitmap> picture = MakeBitmap(8, 8, {1});
    picture->SetName("shield04");
    LoadVehicleData();

    OShip& ship = arena.AddShip(kMediumCharacter, 0, 100, kQuarterTurn);
    PMesh& flash = *PartsNamed(*ship.BodyPart(), "Mshield").at(0);
    PMesh& arrival = *PartsNamed(*ship.BodyPart(), "Mappear").at(0);
    arena.Run(48);
    EXPECT_TRUE(IsShown(arrival));
    EXPECT_FALSE(IsShown(flash));
    arena.Run(4);
    EXPECT_FALSE(IsShown(arrival));

    ship.Push(ship.BodyPosition() + Vec3{0, 0, -500});
    arena.Run(11);
    EXPECT_TRUE(IsShown(flash));
    EXPECT_LT(flash.world.r2.z, -0.99f);
    EXPECT_NE(flash.Shader(0)->Texture(), nullptr);
    arena.Run(15);
    EXPECT_FALSE(IsShown(flash));
    UnloadVehicleData();
}

template <class Node>
int CountUnder(const PFrame& root) {
    int count = 0;
    for (const PFrame* child = root.FirstChild(); child; child = child->NextSibling()) {
        count += (dynamic_cast<const Node*>(child) != nullptr) + CountUnder<Node>(*child);
    }
    return count;
}

TEST(Effects, AWreckSmokesUntilItLandsAndABossTrailsFire) {
    ShipArena arena;
    OShip& ship = arena.AddShip(kMediumCharacter, 0, 100);
    arena.Settle();
    ship.Explode();
    ship.Explode();
    EXPECT_EQ(CountUnder<OEmeter>(*ship.BodyPart()), 1);
    arena.Run(100);
    EXPECT_EQ(CountUnder<OEmeter>(*ship.BodyPart()), 0);

    OShip boss;
    boss.BuildForCharacter(5, true);
    EXPECT_EQ(CountUnder<OEmeter>(*boss.BodyPart()), 4);
}

TEST(Effects, AMuzzleFlashesOnlyWithTripleDamageAndFades) {
    ShipArena arena;
    OShip& ship = arena.AddShip(kMediumCharacter, 0, 100);
    OWeaponMount& mount = *ship.Weapons().Primary();
    arena.Settle();
    ASSERT_TRUE(mount.Fire(kNormalShot));
    EXPECT_EQ(CountUnder<OLight>(*mount.Model()), 0);

    ship.Bonuses().Raise(ShipEvent::kTripleDamage);
    arena.Settle();
    ASSERT_TRUE(mount.Fire(kNormalShot));
    OLight* light = nullptr;
    for (PFrame* part = mount.Model()->FirstChild(); part && !light; part = part->NextSibling()) {
        light = dynamic_cast<OLight*>(part);
    }
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->local.t, ship.Tuning().primaryMount.hotpoints[1]);
    arena.Run(6);
    EXPECT_NEAR(light->Intensity(), 0.5f, 0.01f);
    arena.Run(20);
    EXPECT_EQ(light->Intensity(), 0);
}

// Of the mixer's next second.
int CyclesHeard() {
    const std::vector<std::int16_t> stereo = MixFrames(44'100);
    int cycles = 0;
    for (std::size_t index = 2; index < stereo.size(); index += 2) {
        if (stereo[index - 2] > 0 && stereo[index] <= 0) ++cycles;
    }
    return cycles;
}

TEST(Sounds, TheEngineRisesWithTheSpeedAndTheAcidHissesWhileItBurns) {
    ShipArena arena;
    std::vector<std::int16_t> cycle(100, 30'000);
    std::fill(cycle.begin() + 50, cycle.end(), -30'000);
    for (const char* name : {"turea1.wav", "bssdaal.wav"}) arena.directory.Write(name, WaveFile::Of(cycle, 11'000));
    LoadSoundBank(0);
    {
        ShipSounds sounds;
        sounds.PlayAcid(4);
        EXPECT_NEAR(CyclesHeard(), 110, 1);
        sounds.PlayAcid(0);
        EXPECT_EQ(CyclesHeard(), 0);

        for (const auto& [speed, cycles] : {std::pair{0.0f, 55}, {10.0f, 110}, {99.0f, 220}}) {
            sounds.PlayEngine(speed);
            EXPECT_NEAR(CyclesHeard(), cycles, 1) << speed;
        }
    }
    FreeSoundBank();
}

TEST(Effects, SparksGoOutByThemselves) {
    ShipArena arena;
    SpawnSparks({0, 300, 100}, 40);
    EXPECT_EQ(CountUnder<OEmeter>(arena.world.scene), 1);
    arena.Run(10);
    EXPECT_EQ(CountUnder<OEmeter>(arena.world.scene), 0);
}

// The scale range of the one type, as a peer receives it: after the emitter's 256 bytes, the type's 84 and its name.
std::pair<float, float> SparkScales() {
    ByteWriter record;
    OEmeter::Class.Current()->WriteCreateData(record);
    ByteReader in{record.Data()};
    in.Skip(256 + 84);
    EXPECT_EQ(in.Text(), "spar2_s");
    const float least = in.Float();
    return {least, in.Float()};
}

TEST(Effects, HarderScrapesThrowBiggerSparks) {
    ShipArena arena;
    const std::pair<float, std::pair<float, float>> cases[] = {
        {0, {0.5f, 0.9f}}, {450, {1.4f, 2.25f}}, {-30, {0.56f, 0.99f}}};
    for (const auto& [intensity, scales] : cases) {
        SpawnSparks({0, 300, 100}, intensity);
        const auto [least, most] = SparkScales();
        EXPECT_FLOAT_EQ(least, scales.first) << intensity;
        EXPECT_FLOAT_EQ(most, scales.second) << intensity;
    }
}

// Switches its view at once.
struct PromptCamera final : ShipCamera {
    void SetShip(PFrame*, VehicleType) override {}
    void UpdateFirstPerson() override {}
    void SwitchView(ViewSwitch view, OShip& ship) override {
        if (view == ViewSwitch::kNone) return;
        firstPerson_ = view == ViewSwitch::kFirstPerson;
        firstPerson_ ? ship.HideParts() : ship.ShowParts();
    }
};

TEST(Looks, TheCockpitViewHidesTheShipAndAimsByMouseUntilItExplodes) {
    ShipArena arena;
    SaveBoxes({"tourelle"});
    OShip& ship = arena.AddShip(kMediumCharacter, 0, 100);
    const PMesh& turret = *PartsNamed(*ship.BodyPart(), "tourelle").at(0);
    ship.SetCamera(std::make_unique<PromptCamera>());
    MouseLookSwitch = true;
    MouseDeltaY = -10;
    arena.Settle();
    EXPECT_EQ(ship.Weapons().VerticalAim(), 0);

    ship.Camera()->SwitchView(ViewSwitch::kFirstPerson, ship);
    arena.Run();
    EXPECT_FALSE(IsShown(turret));
    EXPECT_EQ(ship.Weapons().VerticalAim(), 1.2f);

    ship.Explode();
    arena.Run();
    EXPECT_TRUE(IsShown(turret));
    EXPECT_EQ(ship.Camera()->Mode(), CameraMode::kOrbit);
}

TEST(MotionMarkers, MarkFastShipsThatDoNotJamTheRadar) {
    struct Panel final : StatusDisplay {
        Panel() { HudPanel.Install(this); }
        ~Panel() override { HudPanel.Remove(this); }
        bool IsShown() const override { return true; }
    } panel;
    ShipArena arena;
    PSortList overlays;
    const Ref<PRlcBitmap> dot = MakeCodedBlock(4, 4, 9);
    dot->SetName("motion");
    LoadPlayerData();
    GameCamera = &arena.world.camera;
    GameCamera->Position() = {0, 304, 0};
    ViewportState = {.Width = 320, .Height = 240, .CentreX = 160, .CentreY = 120, .FocalX = 277, .FocalY = -277};

    const auto markedAfter = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            arena.Run();
            ProjectOtherShips();
        }
        MemoryScreen screen{320, 240};
        screen.At(160, 120) = 1;
        PSortListDrawer{overlays, screen}.Draw();
        return screen.At(160, 120) != 1;
    };
    arena.AddShip(kMediumCharacter, 0, -500);
    OShip& other = arena.AddShip(kMediumCharacter, 0, 1000);
    EXPECT_FALSE(markedAfter(20));
    PilotOf(other).steering.thrust = 1;
    EXPECT_TRUE(markedAfter(20));
    other.Bonuses().Raise(ShipEvent::kRadarJam);
    EXPECT_FALSE(markedAfter(1));
    UnloadPlayerData();
}

}  // namespace
