#pragma once

#include <string_view>

#include "scene/depth_buckets.h"
#include "scene/frame.h"
#include "scene/light_node.h"

class PCamera;

// The top of a tree of frames, with the light that shines on it and the buckets that sort what is to be drawn.
class PSceneRoot : public PFrame {
public:
    // Becomes the current scene root when there is none.
    explicit PSceneRoot(std::string_view name = {}, PFrame* parent = nullptr);
    ~PSceneRoot() override;

    // Updates the camera and then the tree, whose visible objects file themselves in the buckets.
    void UpdateScene(PCamera& camera);

    // Both go from far to near. The screen must be locked for drawing, and need not be for preparing.
    void PrepareObjects();
    void DrawObjects();

    PLightNode& LightGroup() { return lightGroup_; }
    PDepthBuckets& Buckets() { return buckets_; }

private:
    PLightNode lightGroup_;
    PDepthBuckets buckets_;
};

// The root under which new meshes, sprites and sounds hang. The game may set it; deleting that root clears it.
inline PSceneRoot* CurrentSceneRoot = nullptr;

// The light of the scene being updated, or of the mesh that was shaded last.
inline LightLink CurrentLightGroup;

// Set while a game world is entered: meshes made meanwhile are tested against the landscape's depths.
inline bool InWorld = false;
