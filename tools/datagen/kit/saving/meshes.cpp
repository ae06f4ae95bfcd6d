#include "datagen/kit/saving/meshes.h"

#include <map>

#include "datagen/frame/preview.h"
#include "datagen/kit/modelling/face_tree.h"
#include "datagen/kit/saving/pictures.h"
#include "datagen/kit/saving/resources.h"
#include "scene/mesh/mesh.h"

namespace datagen {
namespace {

constexpr std::size_t kMostShaders = 127;

// Corners share a vertex when they agree in place and normal, which is how the engine's own light tells a smooth edge
// from a hard one.
class Welder {
public:
    explicit Welder(PolysetGeometry& geometry) : geometry_(geometry) {}

    void Add(const Facet& facet, int shader) {
        PolysetFace& face = geometry_.faces.emplace_back();
        FaceUvs& uvs = geometry_.faceUvs.emplace_back();
        face.shader = shader;
        for (int i = 0; i < 3; ++i) {
            const Corner& corner = facet.corners[i];
            face.vertices[i] = Vertex(corner);
            uvs[i] = {ToFixed(corner.uv.x, kUvOne), ToFixed(corner.uv.y, kUvOne)};
        }
    }

private:
    static int ToFixed(float value, int one) { return static_cast<int>(std::lround(value * one)); }

    int Vertex(const Corner& corner) {
        constexpr int kPlaceSteps = 1024, kNormalSteps = 64;
        std::array<int, 6> key;
        for (int axis = 0; axis < 3; ++axis) {
            key[axis] = ToFixed(corner.position[axis], kPlaceSteps);
            key[3 + axis] = ToFixed(corner.normal[axis], kNormalSteps);
        }
        const auto [entry, isNew] = known_.emplace(key, geometry_.vertices.size());
        if (isNew) geometry_.vertices.push_back({corner.position});
        return entry->second;
    }

    PolysetGeometry& geometry_;
    std::map<std::array<int, 6>, int> known_;
};

PShader MakeShader(const MeshPart& part) {
    const std::uint8_t index = Palette::Common().Nearest(part.colour);
    const auto [red, green, blue] = Palette::Common().Entries()[index];
    PShader shader;
    shader.TextureName() = String{part.texture};
    shader.BlendTableName() = String{part.blendTable};
    shader.SetColour({red, green, blue}, index);
    return shader;
}

PPolyset MakePolyset(const std::vector<MeshPart>& parts) {
    PPolyset polyset;
    std::vector<ShadedFacet> faces;
    for (const MeshPart& part : parts) {
        for (const Facet& facet : part.model.facets) faces.push_back({facet, static_cast<int>(polyset.shaders.size())});
        polyset.shaders.push_back(MakeShader(part));
    }
    const FaceTree tree = SortFaces(faces);
    Welder welder{polyset.Edit()};
    for (const auto& [facet, shader] : tree.faces) welder.Add(facet, shader);
    polyset.Finish();

    // The engine's own tree may choose other planes, for which the faces have not been cut.
    polyset.Edit().bspNodes = tree.nodes;
    polyset.Edit().bspRoot = tree.root;
    return polyset;
}

void PreviewModel(std::string_view name, const Model& model, const Lighting& lighting) {
    constexpr int kSide = 400;
    if (!PreviewsWanted()) return;
    float reach = 1;
    for (const Facet& facet : model.facets) {
        for (const Corner& corner : facet.corners) reach = std::max(reach, corner.position.Length());
    }
    // The light is painted in before the model is turned, as it is in the game.
    Model painted = model.Pinned();
    for (Facet& facet : painted.facets) {
        const auto lit = [&lighting, material = facet.material](const Vec3& position, const Vec3& normal) {
            return Palette::Common().Colour(Palette::Common().Nearest(lighting.Shade(*material, position, normal)));
        };
        facet.material = std::make_shared<const Material>(lit, 0.0f, 1.0f);
    }
    Canvas sheet{3 * kSide, kSide, ramp::kSteel(0.3f)};
    float left = 0;
    for (const float turn : {15, 100, 215}) {
        DrawModel(sheet, painted.TurnedY(turn).TurnedX(-20),
                  {{left + kSide / 2.0f, kSide / 2.0f}, 0.46f * kSide / reach, 5 * reach});
        left += kSide;
    }
    Preview("mesh_" + std::string{name}, sheet.Reduced(2));
}

}  // namespace

void SaveMesh(std::string_view name, const std::vector<MeshPart>& parts) {
    if (parts.size() > kMostShaders) Abandon("the mesh " + std::string{name} + " has too many shaders");
    const Ref<PMesh> mesh = PMesh::Class.Create();
    if (!parts.empty()) mesh->SetLevels({MakePolyset(parts)});
    SaveAs(name, *mesh);
}

MeshPart Baked(std::string_view name, Model model, int textureSize, const Lighting& lighting) {
    const std::string texture = "tx_" + std::string{name};
    PreviewModel(name, model, lighting);
    SaveBitmap(texture, BakeTexture(model, textureSize, lighting));
    return {std::move(model), Grey(0.5f), texture};
}

void SaveBakedMesh(std::string_view name, const Model& model, int textureSize, const Lighting& lighting) {
    SaveMesh(name, {Baked(name, model, textureSize, lighting)});
}

std::vector<MeshPart> FlatShaded(const Model& model, const Lighting& lighting) {
    const Palette& palette = Palette::Common();
    std::map<std::uint8_t, Model> byColour;
    for (const Facet& facet : model.facets) {
        Corner centre = Mix(Mix(facet.corners[0], facet.corners[1], 0.5f), facet.corners[2], 1.0f / 3);
        centre.normal = facet.Normal();
        byColour[palette.Nearest(lighting.Shade(facet, centre))].facets.push_back(facet);
    }
    std::vector<MeshPart> parts;
    parts.reserve(byColour.size());
    for (const auto& [index, faces] : byColour) parts.push_back({faces, palette.Colour(index)});
    return parts;
}

void SaveFlatMesh(std::string_view name, const Model& model, const Lighting& lighting) {
    const std::vector<MeshPart> parts = FlatShaded(model, lighting);
    Model shown;
    for (const MeshPart& part : parts) shown += part.model.Painted({part.colour, 0, 1});
    PreviewModel(name, shown, lighting);
    SaveMesh(name, parts);
}

}  // namespace datagen
