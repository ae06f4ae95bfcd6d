#include <gmock/gmock.h>

#include "core/console/command.h"
#include "core/files/file_header.h"
#include "scene/mesh/ray_tests.h"
#include "scene/scene_root.h"
#include "support/console_capture.h"
#include "support/shapes.h"
#include "support/temp_directory.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// One triangle, laid out by hand, without normals.
ByteBuffer TriangleRecord(std::uint32_t version, std::int16_t lastCorner = 2, std::int16_t backChild = -1) {
    ByteWriter out;
    out.UInt32(version).UInt32(0);
    out.Int32(3).Vector({0, 0, 0}).Int32(77).Vector({0, 3, 0}).Int32(0).Vector({4, 0, 0}).Int32(0);
    out.Int32(1).Int16(0).Int16(1).Int16(lastCorner).Int8(0).UInt8(9);
    out.Int32(1).Int16(0).Int16(backChild).Int16(-1).Int32(0);
    out.Int32(0).Int32(0).Int32(0);
    out.Int32(1).Int32(0).Int32(0).Int32(0).Int32(kUvOne).Int32(kUvOne / 2).Int32(0);
    out.Int32(1).UInt32(2).Text("paint").Text("metal").Text("").Text("").UInt32(5).UInt32(0).UInt32(0x10);
    out.Int32(1).Int32(1).Int32(11).Int32(3).Int32(12).Int32(13);
    if (version >= 6)
        out.Int32(2).Int32(0).Zeros(12).Vector({1, 2, 3}).Int32(2).Zeros(24).Write(Matrix{.t = {7, 8, 9}});
    if (version >= 4) out.Text("art");
    if (version >= 5) out.Int32(9).Float(1).Float(50).Zeros(28);
    return std::move(out).Take();
}

std::optional<PPolyset> ReadPolyset(ByteSpan record) {
    ByteReader in{record};
    PPolyset polyset;
    polyset.Read(in);
    return in.Ok() && in.Remaining() == 0 ? std::optional{polyset} : std::nullopt;
}

void SaveAs(const String& name, std::vector<PPolyset> levels) {
    const Ref<PMesh> mesh = MeshOf(std::move(levels));
    mesh->SetName(name);
    ASSERT_TRUE(mesh->Save());
}

TEST(PolysetFiles, EveryVersionIsReadAndWrittenAnewInTheLatest) {
    for (std::uint32_t version = 2; version <= 7; ++version) {
        SCOPED_TRACE(version);
        ConsoleCapture console;
        const PPolyset first = ReadPolyset(TriangleRecord(version)).value();
        EXPECT_EQ(console.Err().empty(), version >= 3 && version <= 6);

        ByteWriter out;
        ASSERT_TRUE(first.Write(out));
        EXPECT_EQ(out.Data()[0], 6);
        const PPolyset polyset = ReadPolyset(out.Data()).value();
        const PolysetGeometry& geometry = polyset.Geometry();
        EXPECT_EQ(geometry.vertices[0].toolData, 77);
        EXPECT_EQ(geometry.vertexNormals[2], (Vec3{0, 0, -1}));
        EXPECT_EQ(geometry.edgeStats->longest, version >= 5 ? 50 : 5);
        EXPECT_EQ(polyset.groups[0].vertexCount, 3);
        EXPECT_EQ(polyset.SourcePath().View(), version >= 4 ? "art" : "");
        ASSERT_EQ(geometry.frames.size(), version >= 6 ? 2 : 0);
        if (version < 6) continue;
        EXPECT_EQ(geometry.frames[0].point, (Vec3{1, 2, 3}));
        EXPECT_EQ(geometry.frames[1].matrix.t, (Vec3{7, 8, 9}));
    }
}

TEST(PolysetFiles, ShortRecordsWildIndicesAndCyclesAreRefused) {
    const ByteBuffer whole = TriangleRecord(6);
    for (std::size_t size = 0; size < whole.size(); ++size) EXPECT_FALSE(ReadPolyset({whole.data(), size})) << size;
    EXPECT_FALSE(ReadPolyset(TriangleRecord(6, 3)));
    EXPECT_FALSE(ReadPolyset(TriangleRecord(6, -1)));
    EXPECT_FALSE(ReadPolyset(TriangleRecord(6, 2, 0)));
    EXPECT_FALSE(ReadPolyset(TriangleRecord(6, 2, 1)));
}

TEST(MeshFiles, EveryFindGivesAnInstanceThatSharesGeometryUntilItIsEdited) {
    TempDirectory directory;
    PSceneRoot root;
    SaveAs("crate", {Box(), Box({1, 2, 3})});

    const Ref<PMesh> first = FindMesh("crate");
    const Ref<PMesh> second = FindMesh("crate");
    ASSERT_NE(first, second);
    EXPECT_EQ(second->Parent(), &root);
    EXPECT_EQ(second->Levels().size(), 2);
    EXPECT_EQ(second->LocalBounds().radius, first->LocalBounds().radius);
    EXPECT_EQ(&first->Polyset()->Geometry(), &second->Polyset()->Geometry());

    second->SetFlags(RenderFlags::kAdditive, 0);
    second->Transform({.t = {100, 0, 0}});
    EXPECT_FALSE(first->Flags() & RenderFlags::kAdditive);
    EXPECT_EQ(first->WorldBounds().max, (Vec3{10, 20, 30}));
    EXPECT_EQ(second->WorldBounds().max, (Vec3{110, 20, 30}));
}

TEST(MeshFiles, ABadFileGivesOneLineAndNoLevels) {
    TempDirectory directory;
    SaveAs("crate", {Box()});
    const std::string good = directory.Read("crate.msh");
    constexpr int kMeshHeader = PFileHeader::kStoredSize + 12;
    const struct {
        int offset;
        char value;
        std::string message;
    } cases[] = {
        {kMeshHeader + 4, 0, "Old mesh version not supported !\n"},
        {kMeshHeader + 8, 5, "Lower version not supported !\n"},
        {kMeshHeader + 16, 2, "Mesh 'crate' is damaged\n"},
    };
    for (const auto& [offset, value, message] : cases) {
        directory.Write("crate.msh", std::string{good}.replace(offset, 1, 1, value));
        ConsoleCapture console;
        const Ref<PMesh> mesh = FindMesh("crate");
        EXPECT_EQ(console.Err(), message);
        EXPECT_EQ(mesh->Polyset(), nullptr);
        EXPECT_FALSE(mesh->LocalBounds().hasSphere);
    }
}

TEST(MeshFiles, AnIndexBeyondSixteenBitsIsNotSaved) {
    TempDirectory directory;
    PPolyset huge = Box();
    huge.Edit().vertices.resize(40000);
    huge.Edit().faces[0].vertices[0] = 32768;
    huge.Finish();
    const Ref<PMesh> mesh = MeshOf({huge});
    mesh->SetName("huge");

    ConsoleCapture console;
    EXPECT_FALSE(mesh->Save());
    EXPECT_EQ(console.Err(), "Mesh 'huge' has indices that a file cannot hold\n");
    EXPECT_FALSE(directory.Has("huge.msh"));
}

ByteBuffer NextUpdate(PMesh& mesh) {
    ByteWriter out;
    mesh.PrepareUpdate();
    mesh.WriteUpdate(out);
    return std::move(out).Take();
}

void Apply(PMesh& mesh, ByteSpan record) {
    ByteReader in{record};
    mesh.ApplyUpdate(in);
}

TEST(MeshUpdates, CarryPlacementStyleAndVisibilityButNoPositionAtTheOrigin) {
    PSceneRoot root;
    const Ref<PMesh> sender = MeshOf({Box()});
    const Ref<PMesh> receiver = MeshOf({Box()});
    EXPECT_EQ(NextUpdate(*sender).size(), 2 + 36 + 6);

    sender->world = Matrix::FromAngles({1000, 2000, 3000}, {4, 5, 6});
    sender->SetFlags(RenderFlags::kAdditive, 0);
    sender->HideInView(kMainView);
    const ByteBuffer record = NextUpdate(*sender);
    EXPECT_EQ(record[0], 0xF2);
    Apply(*receiver, record);
    EXPECT_EQ(receiver->local, sender->world);
    EXPECT_EQ(receiver->Flags(), sender->Flags());

    EXPECT_EQ(NextUpdate(*sender).size(), 2 + 36 + 12);
    sender->Detach();
    EXPECT_TRUE(NextUpdate(*sender).empty());
}

TEST(MeshUpdates, DamagedRecordsChangeNothingAndUnknownLightsAreIgnored) {
    const Ref<PMesh> mesh = MeshOf({Box()});
    ConsoleCapture console;
    Apply(*mesh, ByteWriter{}.UInt16(kMeshDisabled | kMeshPosition).Float(1).Data());
    Apply(*mesh, ByteWriter{}.UInt16(kMeshDisabled | kMeshPosition).Vector({1, NAN, 3}).Data());
    EXPECT_TRUE(mesh->IsEnabled());
    EXPECT_EQ(mesh->Position(), Vec3Zero);
    EXPECT_EQ(std::ranges::count(console.Err(), '\n'), 2);

    Apply(*mesh, ByteWriter{}.UInt16(kMeshStyle).UInt16(0).Int32(1 << 30).Data());
    EXPECT_EQ(mesh->lightGroup.Get(), nullptr);
}

TEST(MeshBounds, EncloseEveryVertexWithTheCapsuleAlongTheLongestAxis) {
    ConsoleCapture console;
    const Ref<PMesh> rod = MeshOf({Box({3, 4, 50})});
    const Matrix turn = Matrix::FromAngles({5000, 9000, 0}, {7, 8, 9});
    rod->Transform(turn);

    const Bounds& bounds = rod->LocalBounds();
    EXPECT_NEAR(bounds.segmentRadius, 5, 0.01);
    EXPECT_NEAR(std::abs(Dot(bounds.secondEnd - bounds.firstEnd, turn.r2)), 100, 0.2);
    for (const Vec3& vertex : rod->WorldVertices()) EXPECT_LE(Distance(vertex, bounds.centre), bounds.radius + 0.01f);
    EXPECT_LT(bounds.radius, 55);
    EXPECT_EQ(console.Err(), "");

    const Ref<PMesh> cube = MeshOf({Box({3, 3, 3})});
    EXPECT_EQ(console.Err(), "Unable to compute the bounding cylinder of this object\n");
    EXPECT_NEAR(cube->LocalBounds().secondEnd.z, 3, 0.01);
}

TEST(RayTests, ARayHitsWithinItsLengthAndInsideTheTriangleOnly) {
    const TrianglePlane slope{{0, 0, 0}, {0, 5, 10}, {10, 0, 0}};
    EXPECT_NEAR(slope.IntersectRay({{2, 20, 4}, -Vec3UnitY, 100}).value().y, 2, 1e-4);
    const MeshRay misses[] = {{{6, 20, 6}, -Vec3UnitY, 100},
                              {{2, 20, 4}, -Vec3UnitY, 17},
                              {{2, 1, 4}, -Vec3UnitY, 100},
                              {{-5, 2, 4}, Vec3UnitX, 100}};
    for (const MeshRay& ray : misses) EXPECT_FALSE(slope.IntersectRay(ray));

    const Vec2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_TRUE(PointInPolygon(0.5f, 0.5f, square));
    EXPECT_TRUE(PointInPolygon(0.5f, 1, square));
    EXPECT_FALSE(PointInPolygon(0.5f, 0, square));
    EXPECT_FALSE(PointInPolygon(2, 0.5f, square));
    EXPECT_TRUE(EdgeCrossesRay({0, 0}, {-1, -1}, {3, 1}));
    EXPECT_FALSE(EdgeCrossesRay({0, 0}, {-3, -1}, {1, 1}));
}

TEST(PolysetEditing, AppendingThenWeldingAndReorderingKeepsEveryFaceInPlace) {
    PPolyset polyset = Box();
    polyset.Append(Box());
    EXPECT_EQ(polyset.Geometry().faces[12].shader, 1);
    EXPECT_EQ(polyset.WeldVertices(0.5f), 8);
    EXPECT_EQ(polyset.Geometry().faces[23].vertices, Box().Geometry().faces[11].vertices);
    EXPECT_EQ(polyset.FaceUvsToVertexUvs(false), 36);

    PPolyset box = Box();
    const auto rootFace = [&] { return box.Geometry().faces[box.Geometry().bspNodes[box.Geometry().bspRoot].face]; };
    const PolysetFace before = rootFace();
    box.ReorderFaces(std::array{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0});
    EXPECT_EQ(box.Geometry().faces[11].vertices, before.vertices);
    EXPECT_EQ(rootFace().vertices, before.vertices);
}

class GelCommands : public testing::Test {
protected:
    GelCommands() { CurrentGel = mesh.Get(); }
    ~GelCommands() override {
        MasterStyleEnable = ~0u;
        MasterStyleForce = 0;
    }
    const PolysetGeometry& Geometry() { return mesh->Polyset()->Geometry(); }

    Ref<PMesh> mesh = MeshOf({ReadPolyset(TriangleRecord(6)).value()});
    ConsoleCapture console;
};

TEST_F(GelCommands, EditTheUvs) {
    for (const char* line : {"gel_swapuv", "gel_invu", "gel_normuv", "gel_invv"}) ExecuteCommandLine(line);
    EXPECT_THAT(Geometry().faceUvs[0], ElementsAre(TextureUv{}, TextureUv{-kUvOne, 0}, TextureUv{0, -kUvOne / 2}));

    mesh->Polyset()->Edit().faceUvs[0] = {{{100, 50}, {300, 50}, {200, 90}}};
    ExecuteCommandLine("gel_normuv");
    EXPECT_THAT(Geometry().faceUvs[0], ElementsAre(TextureUv{}, TextureUv{kUvOne, 0}, TextureUv{kUvOne / 2, kUvOne}));
}

TEST_F(GelCommands, ReshapeAndDumpThePolysetUntilTheGelIsDeleted) {
    for (const char* line : {"gel_scale", "gel_scale 2", "gel_invn", "gel_srcpath pictures"}) ExecuteCommandLine(line);
    EXPECT_EQ(
        console.Out(),
        "missing scaling factor !\ngel successfully scaled !\nNormal inverted !\nCurrent gel src path : pictures\n");
    EXPECT_EQ(Geometry().faceNormals[0], Vec3UnitZ);

    ExecuteCommandLine("gel dump");
    EXPECT_THAT(console.Out(), HasSubstr("3vertices\nshader 0\tpaint\n\tmaterial metal\n\ttexture \n"
                                         "vertex 0\t(0, 0, 0)\nvertex 1\t(0, 6, 0)\nvertex 2\t(8, 0, 0)\n"
                                         "face 0\t(1, 0, 2)\t0\nface_uv 0\t(0, 0)\t(0, 1)\t(0.5, 0)\n\t}\n"));
    mesh.Reset();
    console.Clear();
    ExecuteCommandLine("gel_invn");
    EXPECT_EQ(console.Out(), "");
}

TEST_F(GelCommands, MasterStylesBarAndForceFlags) {
    using namespace RenderFlags;
    for (const char* line : {"gel_mstyle disable iz", "gel_mstyle force cz", "gel_mstyle cz"}) ExecuteCommandLine(line);
    mesh->SetFlags(kInterpolatedDepthTest, kConstantDepthTest | kAdditive);
    EXPECT_EQ(mesh->Flags() & kShaderFlags, kConstantDepthTest);
    EXPECT_EQ(console.Out(), "Invalid opration\n");
}

}  // namespace
