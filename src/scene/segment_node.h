#pragma once

#include <vector>

#include "imaging/shader.h"
#include "scene/render_object.h"

// One stretch of a beam or trail: a band from this node to its partner that faces the viewer and fades towards its
// edges. Chained nodes meet with matching edges. Deleting either end removes the band.
class PSegmentNode : public P3DObject {
public:
    // The node hangs under the current scene root. Without a partner it only serves as the end of another's band.
    PSegmentNode(PSegmentNode* partner, float bandHalfWidth);
    ~PSegmentNode() override;

    void Update(PFrame* parent) override;
    void Draw() override;

    int ShaderCount() const override { return 1; }
    PShader* Shader(int /*index*/) override { return &shader_; }

    PSegmentNode* Partner() const { return partner_; }

    float halfWidth;  // in world units

private:
    // From the band's middle to its edge at this node, in view space.
    Vec3 SideOffset() const;

    PSegmentNode* partner_;
    std::vector<PSegmentNode*> followers_;  // the nodes whose partner this one is
    Vec2 screenDirection_{};                // towards the partner
    PShader shader_;
};
