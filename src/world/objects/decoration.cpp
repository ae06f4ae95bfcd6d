#include "world/objects/decoration.h"

ResourceClass<PDecoration> PDecoration::Class{{.name = "PDecoration", .fileType = "dec"}};

void PDecoration::Attach(const DecorationEntry& entry) {
    mesh_ = entry.mesh;
    Untrack();
    Place(entry);
}

void PDecoration::Place(const DecorationEntry& entry) {
    if (!mesh_ || entry.mesh != mesh_) return;
    mesh_->rotationMode = RotationMode::kLocalMatrix;
    mesh_->SetAngles(entry.angles);
    if (entry.scaling != 0) mesh_->local.ScaleAxes(Vec3::All(entry.scaling));
    mesh_->Position() = entry.position;

    constexpr std::uint32_t kShading = RenderFlags::kLit | RenderFlags::kGouraud;
    const std::uint32_t shading = entry.flags & DecorationEntry::kLit ? kShading : 0;
    mesh_->SetFlags(RenderFlags::kInterpolatedDepthTest | shading, kShading & ~shading);
    UpdateCell();
}

void PDecoration::Reveal() {
    if (mesh_) mesh_->ShowInView(kMainView);
}

void PDecoration::Conceal() {
    if (mesh_) mesh_->Disable();
}

const Vec3& PDecoration::Position() const { return mesh_ ? mesh_->Position() : Vec3Zero; }
