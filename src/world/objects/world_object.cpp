#include "world/objects/world_object.h"

#include "core/containers/id_pool.h"
#include "scene/render_object.h"
#include "world/world.h"

namespace {

constinit PHandleTable<PWorldObject> handles;

}  // namespace

PWorldObject::PWorldObject() : handle_(handles.Alloc(*this)) {}

PWorldObject::~PWorldObject() { handles.Free(handle_); }

void PWorldObject::Show() { PWorldObject::Reveal(); }

void PWorldObject::Hide() { PWorldObject::Conceal(); }

void PWorldObject::Reveal() {
    P3DObject* model = Model();
    if (!model) return;
    model->Enable();
    model->ShowInView(kSecondView);
}

void PWorldObject::Conceal() {
    P3DObject* model = Model();
    if (!model) return;
    // What may move stays in the scene's update, so that its world matrix keeps up with it.
    if (IsTracked()) {
        model->HideInView(kSecondView);
    } else {
        model->Disable();
    }
}

void PWorldObject::Activate() {
    PWorld* world = CurrentWorld();
    if (world && !IsActive()) world->active_.Append(activeLink_);
}

void PWorldObject::Deactivate() { activeLink_.Unlink(); }

void PWorldObject::Track() {
    PWorld* world = CurrentWorld();
    if (world && !IsTracked()) world->tracked_.Append(trackedLink_);
}

void PWorldObject::Untrack() { trackedLink_.Unlink(); }

std::span<const PCollisionVolume> PWorldObject::CollisionVolumes(int /*partnerTag*/) {
    const P3DObject* model = Model();
    if (!model) return {};
    // The scene's own copy of the bounds is stale while the model is new or disabled.
    modelVolume_ = model->LocalBounds().Transformed(model->CurrentPlacement());
    return {&modelVolume_, 1};
}

void PWorldObject::EnableCollision(CollisionKind kind) {
    if (collidable_) return;
    collidable_ = true;
    collisionKind_ = kind;
    if (cell_) cell_->AddCollider(collisionLink_, kind);
}

void PWorldObject::DisableCollision() {
    collidable_ = false;
    collisionLink_.Unlink();
}

void PWorldObject::UpdateCell() {
    PWorld* world = CurrentWorld();
    if (!world) return;
    const Vec3 position = Position();
    PWorldCell* cell = world->FindCell(position.x, position.z);
    const WeakObject self{this};
    if (cell && cell != cell_) {
        EnterCell(*cell);
        if (!cell->IsActive()) Deactivate();
        if (self) cell->IsShown() ? Show() : Hide();
    }
    if (self && !(cell && world->Grid().IsInsideMargin(*cell))) OnOutOfBounds();
}

void PWorldObject::EnterCell(PWorldCell& cell) {
    cell_ = &cell;
    cell.AddMember(memberLink_);
    if (collidable_) cell.AddCollider(collisionLink_, collisionKind_);
}

void PWorldObject::LeaveCell() {
    cell_ = nullptr;
    memberLink_.Unlink();
    collisionLink_.Unlink();
}

PWorldObject* FindWorldObject(int handle) { return handles.Find(handle); }
