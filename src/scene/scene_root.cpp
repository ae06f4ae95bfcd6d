#include "scene/scene_root.h"

#include <utility>

#include "scene/camera.h"
#include "scene/render_object.h"

namespace {

constexpr int kBucketCount = 256;
constexpr float kBucketDepth = 32;

}  // namespace

PSceneRoot::PSceneRoot(std::string_view name, PFrame* parent)
    : PFrame(name, parent), lightGroup_(this), buckets_(kBucketCount, kBucketDepth) {
    rotationMode = RotationMode::kFollowParent;
    lightGroup_.frameName = "light";
    if (!CurrentSceneRoot) CurrentSceneRoot = this;
}

PSceneRoot::~PSceneRoot() {
    if (CurrentSceneRoot == this) CurrentSceneRoot = nullptr;
}

void PSceneRoot::UpdateScene(PCamera& camera) {
    CurrentLightGroup = &lightGroup_;
    buckets_.Clear();
    camera.Update(nullptr);
    CameraViewMatrix = camera.view;

    PSceneRoot* const outerRoot = std::exchange(CurrentSceneRoot, this);
    UpdateSubtree(FirstChild());
    CurrentSceneRoot = outerRoot;
}

void PSceneRoot::PrepareObjects() {
    for (P3DObject* object = buckets_.First(); object; object = buckets_.Next()) object->Prepare();
}

void PSceneRoot::DrawObjects() {
    for (P3DObject* object = buckets_.First(); object; object = buckets_.Next()) {
        object->Draw();
        object->ShowInView(kCameraView);
    }
}
