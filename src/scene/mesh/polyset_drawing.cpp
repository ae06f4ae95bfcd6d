#include <algorithm>

#include "raster/clipper.h"
#include "raster/render_list.h"
#include "scene/mesh/polyset.h"
#include "scene/shader_state.h"

namespace {

constexpr std::uint32_t kStylesWithTables =
    RenderFlags::kTextured | RenderFlags::kLit | RenderFlags::kGouraud | RenderFlags::kBlendRamp;

// A ramp shader without Gouraud shading has no ramp position of its own, and inherits this one.
int LastFlatColour = 0;

// Turns faces into triangles of the render list, setting the state whenever the shader changes.
class FaceEmitter {
public:
    FaceEmitter(const PPolyset& polyset, std::span<const std::uint8_t> shades) : polyset_(polyset), shades_(shades) {}

    void EmitFace(int index) {
        const PolysetGeometry& geometry = polyset_.Geometry();
        const PolysetFace& face = geometry.faces[index];
        const std::span<const TransformedVertex> vertices = polyset_.Transformed();
        const auto codeOf = [&](int corner) { return vertices[face.vertices[corner]].outCode; };
        if ((codeOf(0) & codeOf(1) & codeOf(2)) || !SelectShader(face.shader)) return;

        const FaceUvs uvs = index < std::ssize(geometry.faceUvs) ? geometry.faceUvs[index] : FaceUvs{};
        ClipTriangle triangle;
        for (int corner = 0; corner < 3; ++corner) {
            const int vertex = face.vertices[corner];
            triangle[corner] = vertices[vertex].WithAttribute(Attribute(index, vertex));
            triangle[corner].u = uvs[corner].u;
            triangle[corner].v = uvs[corner].v;
        }
        EmitTriangle(triangle, codeOf(0) | codeOf(1) | codeOf(2), state_.flags);
    }

private:
    bool SelectShader(int index) {
        if (index < 0 || index >= std::ssize(polyset_.shaders)) return false;
        const PShader& shader = polyset_.shaders[index];
        if (&shader == shader_) return true;

        shader_ = &shader;
        state_ = RasterStateFor(shader);
        if (!(state_.flags & kStylesWithTables)) LastFlatColour = shader.ColourIndex();
        RenderCommandBuffer.SetState(state_);
        return true;
    }

    int Attribute(int face, int vertex) const {
        if (state_.flags & RenderFlags::kGouraud) return shades_[vertex];
        if (state_.flags & RenderFlags::kBlendRamp) return LastFlatColour;
        if (!(state_.flags & RenderFlags::kLit)) return shader_->ColourIndex();
        if (state_.flags & RenderFlags::kTextured) return shades_[face];
        return state_.shades[std::min<int>(shades_[face], kBrightestShade)];
    }

    const PPolyset& polyset_;
    std::span<const std::uint8_t> shades_;
    const PShader* shader_ = nullptr;
    RasterState state_;
};

// What lies on the far side of a face's plane is drawn before the face, and what lies on the eye's side after it.
template <class FacesEye>
void EmitBackToFront(PPolyset& polyset, FacesEye facesEye) {
    struct Waiting {
        const BspNode* node;
        bool visible;
    };
    static std::vector<Waiting> waiting;  // kept, so that drawing allocates nothing

    FaceEmitter emitter{polyset, polyset.Shades()};
    const std::vector<BspNode>& nodes = polyset.Geometry().bspNodes;
    int next = nodes.empty() ? BspNode::kNone : polyset.Geometry().bspRoot;
    while (next != BspNode::kNone || !waiting.empty()) {
        if (next != BspNode::kNone) {
            const BspNode& node = nodes[next];
            const bool visible = facesEye(node.face);
            waiting.push_back({&node, visible});
            next = visible ? node.back : node.front;
        } else {
            const auto [node, visible] = waiting.back();
            waiting.pop_back();
            if (visible) emitter.EmitFace(node->face);
            next = visible ? node->front : node->back;
        }
    }
    RenderCommandBuffer.End();
}

}  // namespace

void PPolyset::DrawBackToFront() {
    EmitBackToFront(*this, [&](int face) { return IsFaceVisible(face); });
}

void PPolyset::DrawBackToFrontByWinding() {
    EmitBackToFront(*this, [&](int face) {
        const auto at = [&](int corner) {
            return transformed_[geometry_->faces[face].vertices[corner]].WithAttribute(0);
        };
        return SignedDoubleArea({at(0), at(1), at(2)}) >= 0;
    });
}
