#include <gtest/gtest.h>

#include "arena/effects/lights/light.h"
#include "core/low_memory.h"
#include "support/effect_stage.h"

namespace {

// The files of the nearest flare at its two brightest levels, of two halos and of the dazzle's quad.
class Lights : public testing::Test, public EffectStage {
protected:
    static constexpr Vec3 kAhead = kEye + Vec3{0, 0, 1000};

    Lights() {
        Save(MakeCodedBlock(4, 4, kLastPaletteIndex), "flar9i00");
        Save(MakeCodedBlock(2, 2, kLastPaletteIndex), "flar9i01");
        Save(MakeBitmap(8, 8, {kLastPaletteIndex}), "halo2");
        Save(MakeBitmap(8, 8, {kLastPaletteIndex}), "halo3");
        Save(MeshOf({Box({4, 3, 0.1f})}), "halo");
        LoadLightEffectsData();
    }
    ~Lights() override { UnloadLightEffectsData(); }

    static void Save(const Ref<PResource>& resource, const String& name) {
        resource->SetName(name);
        EXPECT_TRUE(resource->Save());
    }
};

TEST_F(Lights, LowMemoryLoadsEverySecondLevelAndFewerHalos) {
    EXPECT_EQ(FlareBitmap(0, 10)->Name(), "flar9i01");
    EXPECT_EQ(DazzleBitmap(1), nullptr);

    LowMemory = true;
    LoadLightEffectsData();
    EXPECT_EQ(FlareBitmap(0, 10)->Name(), "flar9i00");
    EXPECT_EQ(DazzleBitmap(3)->Name(), "halo2");
    EXPECT_EQ(console.Err(), "");
}

TEST_F(Lights, ALightThatHasFadedGoesUnlessItIsToFlashAgain) {
    const WeakObject brief = &SpawnLight(kAhead, {.intensity = Falling(1, 0, 0.5f)});
    OLight& lasting = SpawnLight(kAhead, {.survivesDarkness = true, .intensity = Falling(1, 0, 0.5f)});
    Play(3);
    EXPECT_FALSE(brief);
    EXPECT_EQ(lasting.Intensity(), 0);

    lasting.Flash();
    Play();
    EXPECT_EQ(lasting.Intensity(), 1);
}

TEST_F(Lights, TheDazzleCoversTheLightAndWeakensAsTheLandscapeHidesIt) {
    OLight& light = SpawnLight(kAhead + Vec3{500, 0, 0}, {.haloRadius = 100, .dazzleHalo = 3});
    Play();
    EXPECT_FLOAT_EQ(light.Dazzle(), 0.9f);
    EXPECT_NE(screen.At(120, 60), 0);
    EXPECT_EQ(screen.At(80, 60), 0);

    // A hill leaves only the topmost of the nine points in view.
    PutLandscapeAt(900);
    std::ranges::fill(screen.Depths().first(50 * 40), kFarthestDepth);
    light.setup.intensity = 3;
    const std::pair<LightTest, float> cases[] = {
        {LightTest::kCentre, 0}, {LightTest::kFourPoints, 1}, {LightTest::kNinePoints, 0.5f}};
    for (const auto& [test, dazzle] : cases) {
        light.setup.test = test;
        Play();
        EXPECT_NEAR(light.Dazzle(), dazzle, 1e-4f);
        EXPECT_EQ(LitPixels() > 0, dazzle > 0);
    }
}

TEST_F(Lights, FlaresLeadToTheMiddleAndBlindWhoLooksStraightIn) {
    OLight& light = SpawnLight(kAhead + Vec3{500, 0, 0}, {.colour = {200, 100, 0}, .intensity = 3, .flareCount = 9});
    Play();
    EXPECT_EQ(LitPixels(), 16);
    EXPECT_NE(screen.At(102, 60), 0);
    EXPECT_EQ(FlashTint, Vec3Zero);

    light.local.t = kAhead;
    Play();
    EXPECT_LT(Distance(FlashTint, {100, 50, 0}), 0.01f);

    light.Disable();
    Play();
    EXPECT_EQ(LitPixels(), 0);

    light.Enable();
    light.local.t = kEye - Vec3UnitZ;
    Play();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(Lights, EachKindOfHaloShowsAtTheLightsPlace) {
    AddSequence("glimmer", 50);
    const std::pair<HaloKind, const char*> cases[] = {
        {HaloKind::kBitmap, "flar9i00"}, {HaloKind::kSequence, "glimmer"}, {HaloKind::kGlowMesh, "halo"}};
    for (const auto& [kind, name] : cases) {
        const auto light = AttachLight(world.scene, kEye + Vec3{40, 0, 80}, {.haloKind = kind, .haloName = name});
        Play();
        EXPECT_NE(screen.At(120, 60), 0) << name;
        EXPECT_LT(LitPixels(), 100) << name;
    }
}

TEST_F(Lights, OnlyMeshesWithinTheRadiusAreLit) {
    OObject& near = *new OObject;
    OObject& far = *new OObject;
    for (const auto& [object, x] : {std::pair{&near, -1400.0f}, {&far, 1600.0f}}) {
        object->SetModel("halo");
        object->SetPosition({x, 500, 0});
        object->Motion().Disable();
    }
    OLight& light = SpawnLight(kAhead, {.lightRadius = 3000, .intensity = 0.5f});
    Play();
    EXPECT_EQ(near.Model()->lightGroup.Get(), &light);
    EXPECT_EQ(far.Model()->lightGroup.Get(), nullptr);
}

TEST_F(Lights, RecordsCarryTheLookAndWildNumbersAreTamed) {
    ByteWriter record;
    record.Bytes(ByteBuffer{1, 2, 3, 4})
        .Float(90)
        .Float(7)
        .Int32(0xE4)
        .Zeros(28)
        .Float(2)
        .Int32(3)
        .Int32(0)
        .Text("glow");
    const auto receive = [](const ByteWriter& bytes) -> OLight& {
        OLight& light = SpawnLight(kAhead, {});
        ByteReader in{bytes.Data()};
        light.ReadCreateData(in, false);
        EXPECT_TRUE(in.Ok());
        return light;
    };
    ByteWriter echo;
    receive(record).WriteCreateData(echo);
    EXPECT_EQ(echo.Data(), record.Data());

    record.Patch(48, 6);
    record.Patch(52, 5);
    OLight& light = receive(record);
    EXPECT_EQ(light.setup.dazzleHalo, 0);
    EXPECT_EQ(light.setup.flareCount, 0);

    const ByteBuffer update = ByteWriter{}.Write(Matrix{.t = {1, 2, 3}}).Float(1).Int32(99).Data();
    ByteReader in{update};
    light.ApplyUpdate(in);
    EXPECT_EQ(light.local.t, (Vec3{1, 2, 3}));
    EXPECT_EQ(light.setup.flareCount, 9);
}

}  // namespace
