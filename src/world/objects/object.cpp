#include "world/objects/object.h"

#include "scene/mesh/mesh.h"
#include "scene/scene_root.h"

namespace {

constexpr float kDefaultMass = 80;
constexpr float kDefaultBounce = 0.1f;
constexpr float kDefaultDrag = 0.95f;

PWorldList<OObject>& LevelObjects() {
    static PWorldList<OObject> objects;
    return objects;
}

bool MayRest() { return !KeepsObjectsAwake || !KeepsObjectsAwake(); }

}  // namespace

OObject::OObject(const Vec3& position) : position_(position) {
    motion_.Init(kDefaultMass, kDefaultBounce, kDefaultDrag, ObjectMotion::kMoving);
    LevelObjects().Prepend(levelLink_);
}

OObject::~OObject() = default;

void OObject::SetModel(const String& meshName) {
    if (!meshName.IsEmpty()) SetModelObject(FindMesh(meshName, false));
}

void OObject::SetModelShared(const String& meshName) {
    if (!meshName.IsEmpty()) SetModelObject(FindMesh(meshName, true));
}

void OObject::SetModelObject(Ref<PMesh> mesh) {
    model_ = mesh.Get();
    mesh_ = std::move(mesh);
    node_.reset();
    JoinWorld();
}

void OObject::SetModelObject(std::unique_ptr<P3DObject> node) {
    model_ = node.get();
    node_ = std::move(node);
    mesh_.Reset();
    JoinWorld();
}

void OObject::JoinWorld() {
    if (!model_) return;
    Track();
    Activate();
}

const Vec3& OObject::Position() const { return model_ ? model_->Position() : position_; }

void OObject::SetPosition(const Vec3& position) { (model_ ? model_->Position() : position_) = position; }

void OObject::AttachTo(PFrame* parent) {
    if (!model_) return;
    if (parent) {
        model_->Attach(parent);
        model_->pivot = parent->pivot;
        motion_.Disable();
        return;
    }
    const Vec3 position = model_->WorldPosition();
    const AngleTriple angles = model_->GetWorldAngles();
    model_->Attach(CurrentSceneRoot);
    model_->SetWorldPosition(position);
    model_->SetWorldRotation(angles);
    model_->pivot = Vec3Zero;
    motion_.Enable();
}

void OObject::Hide() {
    if (MayRest()) PWorldObject::Hide();
}

void OObject::Deactivate() {
    if (MayRest()) PWorldObject::Deactivate();
}

void OObject::Update() {
    if (model_) motion_.Step(model_->Position());
}

void ReleaseAllObjects() {
    delete FlashLightController.Get();
    while (OObject* object = LevelObjects().First()) {
        object->levelLink_.Unlink();
        object->Release();
    }
}
