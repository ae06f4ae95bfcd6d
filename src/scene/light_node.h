#pragma once

#include <memory>

#include "scene/frame.h"

// A place from which meshes are lit: the scene's own light group, or the node of a light in the arena.
class PLightNode : public PFrame {
public:
    static constexpr int kNoLight = -1;  // in place of a network id

    explicit PLightNode(PFrame* parent = nullptr) : PFrame(parent) { rotationMode = RotationMode::kPositionOnly; }

    // The id by which network peers know this light.
    virtual int LightNetId() const { return kNoLight; }

private:
    friend class LightLink;

    std::shared_ptr<PLightNode> lifeline_{this, [](PLightNode*) {}};  // owns nothing: links only watch it expire
};

// Names a light node until that node is deleted.
class LightLink {
public:
    LightLink() = default;
    LightLink(const PLightNode* node) {
        if (node) node_ = node->lifeline_;
    }

    PLightNode* Get() const { return node_.lock().get(); }

private:
    std::weak_ptr<PLightNode> node_;
};
