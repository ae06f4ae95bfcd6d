#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "core/files/search_path.h"
#include "datagen/kit/modelling/face_tree.h"
#include "datagen/kit/modelling/lighting.h"
#include "datagen/kit/saving/resources.h"
#include "host/system/system.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "scene/mesh/mesh.h"
#include "support/console_capture.h"

namespace datagen {
namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in{text};
    return {std::istream_iterator<std::string>{in}, {}};
}

// How far the faces of a subtree reach beyond a plane, to one side of it.
float Overreach(const FaceTree& tree, int node, const Facet& plane, float side) {
    if (node == BspNode::kNone) return 0;
    const auto& [face, back, front] = tree.nodes[node];
    float reach = std::max(Overreach(tree, back, plane, side), Overreach(tree, front, plane, side));
    for (const Corner& corner : tree.faces[face].facet.corners) {
        reach = std::max(reach, side * Dot(corner.position - plane.Centre(), plane.Normal()));
    }
    return reach;
}

TEST(FaceTree, SolidsThatPassThroughEachOtherAreCutUntilNoFaceCrossesAPlaneAboveIt) {
    const Model bar = Box({-100, -20, -15}, {100, 20, 15});
    const auto place = [](const Vec3& p) { return Point{p.x, p.z}; };
    std::vector<ShadedFacet> faces;
    float area = 0;
    const Model knot = (bar + bar.TurnedZ(60).TurnedY(40) + Sphere(50)).Mapped(place);
    for (const Facet& facet : knot.facets) {
        faces.push_back({facet, 0});
        area += facet.Area();
    }

    const FaceTree tree = SortFaces(faces);
    float areaAfter = 0;
    for (const auto& [face, back, front] : tree.nodes) {
        const Facet& facet = tree.faces[face].facet;
        areaAfter += facet.Area();
        EXPECT_LT(Overreach(tree, back, facet, 1), 1.5f) << face;
        EXPECT_LT(Overreach(tree, front, facet, -1), 1.5f) << face;
        for (const Corner& corner : facet.corners) EXPECT_LT(Length(corner.uv - place(corner.position)), 0.01f);
    }
    EXPECT_NEAR(areaAfter, area, area * 1e-4f);
}

TEST(Models, PinnedPaintTurnsWithTheModel) {
    const auto whiteOnTheRight = [](const Vec3& p, const Vec3&) { return p.x > 0 ? kWhite : kBlack; };
    const Model box = Box({-4, -4, -4}, {4, 4, 4}).Painted({whiteOnTheRight, 0, 1});
    for (const bool pinned : {false, true}) {
        Canvas picture{8, 8};
        DrawModel(picture, (pinned ? box.Pinned() : box).TurnedY(180), {picture.Centre()});
        EXPECT_EQ(picture.At(1, 3).r, pinned ? 1 : 0);
    }
}

class GeneratedMeshes : public testing::Test {
protected:
    GeneratedMeshes() { AddSearchPath(String{host::ProgramDirectory() + "/Mesh.pak"}); }

    const ConsoleCapture console;
};

TEST_F(GeneratedMeshes, AllThatTheGameNamesLoadWithoutComplaint) {
    std::vector<std::string> names = Words(R"(
        Moyen MReactf MReactb CRingfl CRingfr CFlamf tourelle 2weapon pgatling Canonl Canonr cintro mintro pintro rintro
        DEBRI0 DEBRI4 pballe ptriball pdouille pflamgat NMisSil MISSIREA rboom Nuke0 Nuke1 Nuke2 Nuke3 pgrenade pfrag
        pmine pmine2 tourlho tourla tourlbl tourlbr tourlcl tourlcr Bonus1 Bonus2 Bonus4 Bonus8 Bonus16 Bonus32 Bonus128
        Bonus256 Bonus512 Cube Tracsocl Tracer Phare1 Phare4 Gyro1 Gyro4 Cshield Cappear porte halo)");
    for (const char* initial : {"M", "P", "R"}) {
        for (const auto& piece : Words("Ringfl Ringfr Ringbl Ringbr Flamf Flamb appear"))
            names.push_back(initial + piece);
    }
    const std::pair<const char*, std::vector<int>> fleets[] = {
        {"Camion CReacf CReacb", {5, 8, 12, 16, 18}},
        {"Moyen MReacf MReacb", {2, 6, 9, 15, 19}},
        {"petit PReacf PReacb", {1, 4, 10, 13, 17}},
        {"rapid RReacf RReacb", {3, 7, 11, 14, 20}},
    };
    for (const auto& [pieces, pilots] : fleets) {
        for (const std::string& piece : Words(pieces)) {
            for (const int pilot : pilots) names.push_back(Numbered(piece, pilot));
        }
    }

    for (const std::string& name : names) {
        const Ref<PMesh> mesh = FindMesh(String{name});
        EXPECT_TRUE(mesh && mesh->Polyset() && mesh->Polyset()->FaceCount() > 0) << name;
    }
    for (const char* blank : {"null", "bultourl", "Kaboom2"}) EXPECT_TRUE(FindMesh(blank)) << blank;
    EXPECT_EQ(console.Err(), "");
}

// Coordinates are turned into texels once, for the texture that the mesh names.
TEST_F(GeneratedMeshes, TexturesThatAreSwappedInHaveTheSizeOfTheFirst) {
    const std::tuple<const char*, const char*, int, int, int> films[] = {
        {"MFlamf", "flam", 0, 9, 2},     {"Mshield", "shield", 0, 9, 2}, {"Cshield", "ssield", 0, 9, 2},
        {"Pappear", "appear", 0, 14, 2}, {"porte", "doorr", 1, 10, 2},   {"halo", "halo", 1, 5, 1},
    };
    for (const auto& [meshName, stem, first, last, digits] : films) {
        const Ref<PMesh> mesh = FindMesh(meshName);
        ASSERT_TRUE(mesh && mesh->Shader(0)->Texture()) << meshName;
        const auto& named = *mesh->Shader(0)->Texture();
        for (int frame = first; frame <= last; ++frame) {
            const Ref<PPlanarBitmap> picture = FindPlanarBitmap(String{Numbered(stem, frame, digits)});
            EXPECT_TRUE(picture && picture->Width() == named.Width() && picture->Height() == named.Height())
                << stem << frame;
        }
    }
}

}  // namespace
}  // namespace datagen
