#include <gtest/gtest.h>

#include <numbers>
#include <set>

#include "datagen/kit/modelling/lighting.h"
#include "datagen/kit/noise.h"
#include "datagen/kit/saving/meshes.h"
#include "datagen/kit/saving/pictures.h"
#include "imaging/bitmap/bitmap_sequence.h"
#include "imaging/colour/remapping_palette.h"
#include "scene/mesh/mesh.h"
#include "support/console_capture.h"
#include "support/temp_directory.h"

namespace datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(Canvas, AFigureCoversItsArea) {
    const Shape square = Rectangle({12, 12}, {52, 52});
    const std::pair<Shape, float> cases[] = {
        {Circle({32, 32}, 20), 400 * kPi},
        {Ellipse({32, 32}, 25, 10), 250 * kPi},
        {square.Turned(30, {32, 32}), 1600},
        {square - Circle({32, 32}, 10), 1600 - 100 * kPi},
        {Arc({32, 32}, 10, 30, -90, 180), 600 * kPi},
        {Polygon({{2, 2}, {30, 2}, {30, 12}, {12, 12}, {12, 42}, {2, 42}}).Symmetric(32), 2 * 580},
        {Circle({0, 0}, 30), 225 * kPi},  // mostly off the canvas
    };
    for (const auto& [shape, area] : cases) {
        Canvas canvas{64, 64};
        canvas.Fill(shape, kWhite);
        float covered = 0;
        for (const Rgba& pixel : canvas.Values()) covered += pixel.a;
        EXPECT_NEAR(covered, area, 0.01f * area);
    }
}

TEST(Noise, RepeatsWithItsPeriod) {
    const Noise noise{5, 3, 4};
    const Point p{0.25f, 1.5f}, repeat{p.x - 3, p.y + 8};
    EXPECT_NEAR(noise.Fractal(p, 4), noise.Fractal(repeat, 4), 1e-4f);
    EXPECT_NEAR(noise.Cells(p).border, noise.Cells(repeat).border, 1e-4f);
    EXPECT_NE(noise.Fractal(p, 4), noise.Fractal(p + Point{1, 0}, 4));
}

TEST(Solids, AreClosedAndFaceOutward) {
    const std::vector<Point> concave{{0, 0}, {0, 30}, {10, 30}, {10, 10}, {30, 10}, {30, 0}};
    const std::pair<Model, float> cases[] = {
        {Box({1, 2, 3}, {11, 22, 33}).Scaled({-1, 1, 1}), 6000},
        {Extrusion(concave, 5, -5).Subdivided(8), 5000},
        {Lathe({{0, 30}, {10, 0}}, 4).TurnedX(40), 2000},  // a pyramid on a square whose diagonal is 20
        {Tube({5, 5, 5}, {5 + 20, 5 - 10, 5 + 20}, 10, 10, 4), 6000},
        {Torus(20, 4 * std::numbers::sqrt2_v<float>, 4, 4), 4 * 16 * 20},
    };
    for (const auto& [model, volume] : cases) {
        Vec3 flux;
        float enclosed = 0;
        for (const Facet& facet : model.facets) {
            flux += facet.Normal() * facet.Area();
            enclosed += Dot(facet.Centre(), facet.Normal()) * facet.Area() / 3;
            EXPECT_GT(Dot(facet.corners[0].normal, facet.Normal()), 0.99f);
        }
        EXPECT_NEAR(flux.Length(), 0, 0.1f);
        EXPECT_NEAR(enclosed, volume, 1);
    }
}

TEST(BakedTexture, ShowsEachFaceItsOwnPaint) {
    const auto byPlace = [](const Vec3& p, const Vec3&) {
        return Rgba{0.5f + p.x / 200, 0.5f + p.y / 200, 0.5f + p.z / 200};
    };
    Model model = (Sphere(40) + Box({40, -5, -90}, {90, 5, 60})).Painted({byPlace, 0, 1});
    const Canvas texture = BakeTexture(model, 128, {});
    for (const Facet& facet : model.facets) {
        for (const Corner& corner : facet.corners) {
            const Rgba error = texture.Sample(corner.uv * 128) - byPlace(corner.position, {});
            EXPECT_LT(std::abs(error.r) + std::abs(error.g) + std::abs(error.b), 0.02f);
        }
    }
}

class SavedData : public testing::Test {
protected:
    TempDirectory directory_;
    ConsoleCapture console_;
};

TEST_F(SavedData, CommonColoursSurviveAnyWorldsPalette) {
    const Gradient mossy{Hex(0x102008), Hex(0xaec3ac)};
    std::vector<Rgba> samples;
    for (int i = 0; i <= 300; ++i) samples.push_back(mossy(i / 300.0f));
    const Palette world = Palette::ForWorld(samples);
    SaveRemappingPalette("world", world);
    const Ref<PRemappingPalette> loaded = FindRemappingPalette("world");
    ASSERT_TRUE(loaded);

    std::set<int> common;
    for (int packed = 0; packed <= 0xffff; ++packed) {
        common.insert(Palette::Common().Nearest(static_cast<Palette::Packed>(packed)));
        ASSERT_GE(world.Nearest(static_cast<Palette::Packed>(packed)), Palette::kTextureCodes);
    }
    for (const int index : common) {
        const auto [red, green, blue] = Palette::Common().Entries()[index];
        EXPECT_EQ(loaded->Nearest({red, green, blue}), index);
    }
}

TEST_F(SavedData, SequencesAndMeshesLoadIntoTheEngine) {
    Canvas spark{16, 8};
    spark.Glow(Circle(spark.Centre(), 1), 3, kWhite);
    SaveSequence("spark", std::vector{spark, spark}, {.ticksEach = 100});
    SaveBakedMesh("crate", Box({-10, -20, -30}, {10, 20, 30}), 32);

    const Ref<PBtmSeq> sequence = FindBitmapSequence("spark");
    ASSERT_TRUE(sequence);
    ASSERT_EQ(sequence->exposures.Count(), 3);  // with the closing one
    EXPECT_TRUE(sequence->exposures[1].bitmap->IsCoded());
    EXPECT_EQ(sequence->exposures[1].pivotX, 8);

    const Ref<PMesh> mesh = PMesh::Class.FindOrLoad("crate");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Polyset()->FaceCount(), 12);
    EXPECT_EQ(mesh->Polyset()->VertexCount(), 24);  // hard edges
    EXPECT_EQ(mesh->Shader(0)->Log2Width(), 5);
    EXPECT_EQ(console_.Err(), "");
}

}  // namespace
}  // namespace datagen
