#include "arena/weapons/projectile.h"

#include "arena/mesh_parts.h"
#include "core/clock.h"
#include "vehicles/ship/ship.h"

namespace {

constexpr float kArmingAge = 1280;
constexpr float kTailLength = 40;

}  // namespace

Projectile::Projectile(int owner, int collisionTag) : owner_(owner), birthTick_(TickCount) {
    SetCollisionTag(collisionTag);
    Motion().SetDrag(0);
}

void Projectile::Update() {
    if (!expired_) Fly();
    if (expired_) Remove();
}

void Projectile::OnCollision(const PCollisionContact& contact) {
    const OShip* ship = AsShip(*contact.other);
    const bool isShooter = ship && ship->Slot() == owner_;
    if (!expired_ && !isShooter) Touch(*contact.other);
}

void Projectile::OnOutOfBounds() {
    Expire();
    Remove();
}

// The scene is drawn once more before the deletion, and must then neither show the parts nor lengthen the trails.
void Projectile::Remove() {
    Conceal();
    while (PFrame* part = Model()->FirstChild()) part->Detach();
    ReleaseDeferred();
}

float Projectile::Age() const { return static_cast<float>(TicksSince(birthTick_)); }

void Projectile::SetMesh(std::string_view name, const Vec3& position, bool shared) {
    SetModelObject(FindMeshOrBlank(name, shared));
    SetPosition(position);
}

void Projectile::ChangeMesh(std::string_view name) {
    Ref<PMesh> mesh = FindMeshOrBlank(name);
    const P3DObject& former = *Model();
    mesh->Attach(former.Parent());
    mesh->SetAngles(former.Angles());
    mesh->local = former.local;
    while (PFrame* part = former.FirstChild()) part->Attach(mesh.Get());
    SetModelObject(std::move(mesh));
}

void Projectile::ArmWhenClear() {
    if (Age() > kArmingAge) EnableCollision(CollisionKind::kPassive);
}

void Projectile::Move() { OObject::Update(); }

void Projectile::Sweep(float radius) {
    const Vec3 before = Position();
    Move();
    SetPathBounds(Distance(before, Position()), radius);
}

void Projectile::SetPathBounds(float ahead, float radius) {
    Model()->SetBoundingSegment({0, 0, ahead}, {0, 0, -kTailLength}, radius);
}

void Projectile::FaceVelocity() { Model()->SetAngles(Vec3ToAngles(Motion().Velocity().Normalized())); }
