#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/clock.h"
#include "core/console/command.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/blit/sprite_blit.h"
#include "imaging/colour/blend_table.h"
#include "imaging/colour/color_tables.h"
#include "platform/display/memory_screen.h"
#include "scene/camera.h"
#include "scene/mesh/ray_tests.h"
#include "scene/render_view.h"
#include "scene/scene_root.h"
#include "scene/segment_node.h"
#include "scene/sprite.h"
#include "support/console_capture.h"
#include "support/shapes.h"
#include "support/temp_directory.h"

namespace {

using namespace RenderFlags;

Colour Grey(int level) {
    const auto byte = static_cast<std::uint8_t>(level);
    return {byte, byte, byte};
}

Ref<PPlanarBitmap> SolidBitmap(int size, std::uint8_t colour) {
    Ref<PPlanarBitmap> bitmap = CreatePlanarBitmap();
    bitmap->Create(size, size, BitmapKind::kNoPalette);
    std::ranges::fill(bitmap->PixelBlock(), colour);
    return bitmap;
}

// A camera at the origin that looks along +z, with a focal length of 80 pixels.
class Drawing : public testing::Test {
protected:
    Drawing() {
        camera.focalFactor = 1;
        SpriteTarget = &screen;
    }
    ~Drawing() override { ReleaseColorTables(); }

    // A palette of 64 greys, so that an index is a brightness, and the tables for it.
    void UseGreyTables() {
        palette_ = PRemappingPalette::Class.Create();
        constexpr int kGreys = 64;
        std::vector<Colour> greys;
        greys.reserve(kGreys);
        for (int index = 0; index < kGreys; ++index) greys.push_back(Grey(4 * index));
        palette_->SetColours(greys);
        palette_->BuildRemapTable();
        SetColorTableFlags(ColorTables::kAdder | ColorTables::kLinearRampUp | ColorTables::kAlphaMix);
        BuildColorTables({}, {}, 0, 0);
        material_.Build(std::array{Grey(228), Grey(28)});
        DefaultBlendTable = &material_;
    }

    void DrawFrame() {
        screen.Clear();
        SetupProjection(view);
        LockRenderTarget(view);
    }

    void PutLandscapeAt(float distance) {
        std::ranges::fill(screen.Depths(), static_cast<std::uint32_t>(distance * kDepthUnit / 80));
    }

    int Middle() { return screen.At(80, 60); }
    int CountOf(int colour) { return static_cast<int>(std::ranges::count(screen.Pixels(), colour)); }
    bool IsBlank() { return CountOf(0) == 160 * 120; }

    // The colour of the nearest face through a pixel's centre, moved by a nudge.
    int TraceRay(PMesh& mesh, float x, float y) {
        MeshRay ray{Vec3Zero, {(x + 0.5f - 80) / 80, (60 - y - 0.5f) / 80, 1}, 1e6f};
        int colour = 0;
        for (std::size_t face = 0; face < planes.size(); ++face) {
            if (const std::optional<Vec3> hit = planes[face].IntersectRay(ray)) {
                ray.length = hit->z;
                colour = mesh.Shader(mesh.Polyset()->Geometry().faces[face].shader)->ColourIndex();
            }
        }
        return colour;
    }

    MemoryScreen screen{160, 120};
    PSceneRoot root;
    PCamera camera{1, 5000, 0};
    RenderView view{&root, &camera, &screen};
    std::vector<TrianglePlane> planes;

private:
    Ref<PRemappingPalette> palette_;
    PBlendTable material_{"plain"};
};

TEST_F(Drawing, ATurningClusterOfBoxesLooksAsARayTracerSeesIt) {
    PPolyset cluster;
    for (int i = 0; i < 9; ++i) {  // enough faces for the sampled choice of splitters
        const int column = i % 3 - 1, row = i / 3 - 1;
        const Vec3 place{static_cast<float>(column), 0, static_cast<float>(row)};
        AddBox(cluster, MulComponents(place, {60, 0, 45}), {18, 25, 14}, static_cast<std::uint8_t>(i + 1));
    }
    cluster.Finish();
    const Ref<PMesh> mesh = MeshOf({cluster});
    mesh->Position() = {10, -20, 125};

    for (int turn = 0; turn < 8; ++turn) {
        mesh->SetAngles({turn * 5000, turn * 9000, 0});
        DrawFrame();
        const std::vector<Vec3> points = mesh->WorldVertices();
        planes.clear();
        for (const auto& face : cluster.Geometry().faces) {
            planes.emplace_back(points[face.vertices[0]], points[face.vertices[1]], points[face.vertices[2]]);
        }
        for (float y = 2; y < 120; y += 5) {
            for (float x = 2; x < 160; x += 5) {
                const int drawn = screen.At(static_cast<int>(x), static_cast<int>(y));
                // Corners are rounded to whole pixels, so an edge may be out by one.
                const auto matches = [&](Vec2 nudge) { return TraceRay(*mesh, x + nudge.x, y + nudge.y) == drawn; };
                const Vec2 nudges[] = {{0, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
                ASSERT_TRUE(std::ranges::any_of(nudges, matches)) << turn << ": " << x << ", " << y;
            }
        }
    }
}

TEST_F(Drawing, AFloorUnderTheCameraFillsThePictureFromTheShiftedHorizonDown) {
    const Ref<PMesh> floor = MeshOf({Box({9000, 1, 4000}, 7)});
    floor->Position() = {0, -11, 0};
    camera.verticalShift = 0.5f;
    DrawFrame();
    EXPECT_EQ(CountOf(7), 160 * 30);
    EXPECT_EQ(screen.At(0, 90), 7);
}

TEST_F(Drawing, TheLandscapeHidesMeshesByPixelOrWhole) {
    const Ref<PMesh> wall = MeshOf({Box({40, 30, 1}, 7)});
    wall->Position() = {0, 0, 100};
    wall->SetAngleY(0x2000);
    wall->SetFlags(kInterpolatedDepthTest, 0);
    PutLandscapeAt(99);
    DrawFrame();
    EXPECT_EQ(screen.At(72, 60), 0);
    EXPECT_EQ(screen.At(88, 60), 7);

    PutLandscapeAt(50);
    wall->SetFlags(kOcclusionTest, kInterpolatedDepthTest);
    DrawFrame();
    EXPECT_EQ(RenderCommandBuffer.TriangleCount(), 0);
}

TEST_F(Drawing, TheLevelOfDetailFollowsTheDepthAndIsCulledWhenItChanges) {
    const Ref<PMesh> mesh = MeshOf({Box({100, 200, 300}, 1), Box({100, 200, 300}, 2)});
    const std::pair<float, int> cases[] = {{1400, 1}, {1401, 2}, {4000, 2}, {500, 1}};
    for (const auto& [depth, colour] : cases) {
        mesh->Position().z = depth;
        DrawFrame();
        EXPECT_EQ(Middle(), colour) << depth;
    }

    mesh->SetRenderFlags(mesh->Flags() & ~kDetailByDistance);
    mesh->SelectPolyset(-1);
    DrawFrame();
    EXPECT_EQ(Middle(), 2);
}

TEST_F(Drawing, AStillMeshIsLitOnTheSidesThatComeIntoViewAndForgetsADeletedLight) {
    UseGreyTables();
    PPolyset box = Box();
    box.shaders[0].SetColour(Grey(128));
    box.shaders[0].Resolve();
    const Ref<PMesh> mesh = MeshOf({box});
    mesh->SetFlags(0, kGouraud);
    mesh->Position() = {0, 0, 200};
    root.LightGroup().Position() = {9000, 0, 200};
    DrawFrame();
    const int sidelit = Middle();

    camera.Position() = {200, 0, 200};
    camera.SetAngleY(-kQuarterTurn);
    DrawFrame();
    const int sunlit = Middle();
    EXPECT_GT(sunlit, sidelit);

    auto lamp = std::make_unique<PLightNode>(&root);
    mesh->lightGroup = lamp.get();
    SetupProjection(view);
    lamp.reset();
    LockRenderTarget(view);
    EXPECT_EQ(Middle(), sunlit);
}

TEST_F(Drawing, StylesWhoseTablesAreMissingFallBack) {
    const Ref<PMesh> mesh = MeshOf({Box({10, 20, 30}, 7)});
    mesh->Position().z = 100;
    mesh->SetFlags(kLit | kGouraud | kAdditive | kDescendingRamp, 0);
    DrawFrame();
    EXPECT_EQ(Middle(), 7);
}

TEST_F(Drawing, NoDamageToAFileCanUpsetLoadingOrDrawing) {
    TempDirectory directory;
    ConsoleCapture console;
    Ref<PMesh> mesh = MeshOf({Box()});
    mesh->SetName("crate");
    mesh->Save();
    mesh.Reset();

    const std::string good = directory.Read("crate.msh");
    for (std::size_t offset = 0; offset < good.size(); ++offset) {
        std::string damaged = good;
        damaged[offset] ^= static_cast<char>(offset % 3 == 0 ? 0x01 : 0x3F);
        directory.Write("crate.msh", damaged);
        if (const Ref<PMesh> loaded = FindMesh("crate")) {
            loaded->Position() = {12, 0, 31};
            loaded->SetFlags(kOcclusionTest | kInterpolatedDepthTest | kPerspective, 0);
            DrawFrame();
        }
    }
}

TEST_F(Drawing, ConvertedTexturesAreCachedEmbossedAndDrawn) {
    TempDirectory directory;
    UseGreyTables();
    ByteWriter image;  // a true-colour TGA of 4 x 4 grey pixels
    image.Zeros(2).UInt8(2).Zeros(9).UInt16(4).UInt16(4).UInt8(24).UInt8(0).Bytes(ByteBuffer(48, 200));
    directory.Write("art/rust.tga", image.Data());
    directory.Write("art/brust.tga", image.Data());

    PPolyset box = Box();
    box.shaders[0].TextureName() = "rust";
    box.shaders.emplace_back().TextureName() = "lost";
    box.SetSourcePath("art");
    const Ref<PMesh> mesh = MeshOf({box});
    CurrentGel = mesh.Get();

    ConsoleCapture console;
    ExecuteCommandLine("gel_convtext");
    const std::string written = "Writing " + directory.Path("rust.btm") + "\nTexture 'lost.tga' not found \n";
    EXPECT_EQ(console.Out(), "Importing & quantizing rust.tga...\nImporting & quantizing brust.tga...\nEmbossing " +
                                 directory.Path("art/brust.btm") + "\n" + written);
    EXPECT_TRUE(mesh->Shader(0)->Flags() & kBump);

    console.Clear();
    ExecuteCommandLine("gel_convtext nobump");
    EXPECT_EQ(console.Out(), written);
    EXPECT_EQ(mesh->Polyset()->Geometry().faceUvs[0][2], (TextureUv{4 * kUvOne, 4 * kUvOne}));

    mesh->Position().z = 100;
    mesh->SetFlags(0, kLit | kGouraud);
    DrawFrame();
    EXPECT_NEAR(Middle(), 50, 1);
}

TEST_F(Drawing, ABandIsBrightestAlongItsMiddleAndGoesWithEitherEnd) {
    UseGreyTables();
    auto tail = std::make_unique<PSegmentNode>(nullptr, 20);
    PSegmentNode head{tail.get(), 20}, fork{tail.get(), 20};
    tail->Position() = {-50, 0, 100};
    head.Position() = {50, 0, 100};
    head.Shader(0)->SetColour(Grey(200), 50);
    fork.Position() = {-50, 0, 6000};  // beyond the far plane
    DrawFrame();
    EXPECT_NEAR(Middle(), 50, 4);
    EXPECT_EQ(screen.At(80, 68), AlphaMix->At(LinearRampUp->At(50, 48), 0));  // three quarters of the way across
    EXPECT_EQ(screen.At(80, 77), 0);
    EXPECT_EQ(screen.At(38, 60), 0);

    head.Position() = {30, -30, 0};  // in the plane of the eye
    DrawFrame();
    EXPECT_FALSE(IsBlank());

    tail.reset();
    DrawFrame();
    EXPECT_TRUE(IsBlank());
    EXPECT_EQ(head.Partner(), nullptr);
}

TEST_F(Drawing, ASpriteIsScaledByDepthAndTestedAtItsNearFace) {
    OSprite sprite{&root};
    sprite.bitmap = SolidBitmap(8, 9);
    PutLandscapeAt(30);
    const std::pair<float, int> cases[] = {{40, 16 * 16}, {79.9f, 8 * 8}, {81, 0}, {-40, 0}};
    for (const auto& [depth, pixels] : cases) {
        sprite.Position().z = depth;
        DrawFrame();
        EXPECT_EQ(CountOf(9), pixels) << depth;
    }
}

TEST_F(Drawing, ASpritePlaysItsSequenceUpToTheEndMarker) {
    Ref<PBtmSeq> sequence = PBtmSeq::Class.Create();
    for (std::uint8_t colour = 1; colour <= 3; ++colour) sequence->exposures.Add({SolidBitmap(8, colour), 4, 4, 100});
    OSprite sprite{&root};
    sprite.Position().z = 80;
    sprite.timeScale = 2;
    sprite.Play(sequence, PlayMode::kOnce);

    const std::pair<int, int> cases[] = {{1000, 1}, {1200, 1}, {1201, 2}, {1401, 0}};
    for (const auto& [tick, colour] : cases) {
        TickCount = tick;
        DrawFrame();
        EXPECT_EQ(Middle(), colour) << tick;
    }
    EXPECT_TRUE(sprite.HasEnded());
}

}  // namespace
