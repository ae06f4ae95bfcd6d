#include <algorithm>
#include <utility>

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
    FaceEmitter(const PPolyset& polyset, std::span<const std::uint8_t> shades)
        : shaders_(polyset.shaders),
          faces_(polyset.Geometry().faces),
          faceUvs_(polyset.Geometry().faceUvs),
          vertices_(polyset.Transformed()),
          shades_(shades) {}

    void EmitFace(int index) {
        const PolysetFace& face = faces_[index];
        const auto [first, second, third] = face.vertices;
        const OutCode codes[] = {vertices_[first].outCode, vertices_[second].outCode, vertices_[third].outCode};
        if ((codes[0] & codes[1] & codes[2]) || !SelectShader(face.shader)) return;

        const FaceUvs uvs = index < std::ssize(faceUvs_) ? faceUvs_[index] : FaceUvs{};
        const bool perVertex = state_.flags & RenderFlags::kGouraud;
        const int attribute = perVertex ? 0 : FaceAttribute(index);
        const auto corner = [&](int vertex, const TextureUv& uv) {
            ClipVertex corner = vertices_[vertex].WithAttribute(perVertex ? shades_[vertex] : attribute);
            corner.u = uv.u;
            corner.v = uv.v;
            return corner;
        };
        EmitTriangle({corner(first, uvs[0]), corner(second, uvs[1]), corner(third, uvs[2])},
                     codes[0] | codes[1] | codes[2], state_.flags);
    }

private:
    bool SelectShader(int index) {
        if (index < 0 || index >= std::ssize(shaders_)) return false;
        const PShader& shader = shaders_[index];
        if (&shader == shader_) return true;

        shader_ = &shader;
        state_ = RasterStateFor(shader);
        if (!(state_.flags & kStylesWithTables)) LastFlatColour = shader.ColourIndex();
        RenderCommandBuffer.SetState(state_);
        return true;
    }

    // The attribute of all three corners, unless they have a shade each.
    int FaceAttribute(int face) const {
        if (state_.flags & RenderFlags::kBlendRamp) return LastFlatColour;
        if (!(state_.flags & RenderFlags::kLit)) return shader_->ColourIndex();
        if (state_.flags & RenderFlags::kTextured) return shades_[face];
        return state_.shades[std::min<int>(shades_[face], kBrightestShade)];
    }

    std::span<const PShader> shaders_;
    std::span<const PolysetFace> faces_;
    std::span<const FaceUvs> faceUvs_;
    std::span<const TransformedVertex> vertices_;
    std::span<const std::uint8_t> shades_;
    const PShader* shader_ = nullptr;
    RasterState state_;
};

// Calls `visit` with the faces that `facesEye` picks, in the order in which they are to be drawn: what lies on the far
// side of a face's plane is drawn before the face, and what lies on the eye's side after it.
template <class FacesEye, class Visit>
void VisitBackToFront(const PolysetGeometry& geometry, FacesEye facesEye, Visit visit) {
    struct Waiting {
        const BspNode* node;
        bool visible;
    };
    static std::vector<Waiting> waiting;  // kept, so that drawing allocates nothing

    const std::vector<BspNode>& nodes = geometry.bspNodes;
    int next = nodes.empty() ? BspNode::kNone : geometry.bspRoot;
    while (next != BspNode::kNone || !waiting.empty()) {
        if (next != BspNode::kNone) {
            const BspNode& node = nodes[next];
            const bool visible = facesEye(node.face);
            waiting.push_back({&node, visible});
            next = visible ? node.back : node.front;
        } else {
            const auto [node, visible] = waiting.back();
            waiting.pop_back();
            if (visible) visit(node->face);
            next = visible ? node->front : node->back;
        }
    }
}

}  // namespace

[[gnu::flatten]] void PPolyset::DrawBackToFront() {
    FaceEmitter emitter{*this, Shades()};
    // The order depends on nothing but the marks, which stay as they are for many frames.
    if (std::exchange(drawOrderStale_, false)) {
        drawOrder_.clear();
        VisitBackToFront(
            *geometry_, [&](int face) { return IsFaceVisible(face); }, [&](int face) { drawOrder_.push_back(face); });
    }
    for (const int face : drawOrder_) emitter.EmitFace(face);
    RenderCommandBuffer.End();
}

void PPolyset::DrawBackToFrontByWinding() {
    const auto facesEye = [&](int face) {
        const auto at = [&](int corner) {
            return transformed_[geometry_->faces[face].vertices[corner]].WithAttribute(0);
        };
        return SignedDoubleArea({at(0), at(1), at(2)}) >= 0;
    };
    FaceEmitter emitter{*this, Shades()};
    VisitBackToFront(*geometry_, facesEye, [&](int face) { emitter.EmitFace(face); });
    RenderCommandBuffer.End();
}
