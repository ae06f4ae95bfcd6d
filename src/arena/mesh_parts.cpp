#include "arena/mesh_parts.h"

Ref<PMesh> FindMeshOrBlank(std::string_view name, bool shared) {
    Ref<PMesh> mesh = FindMesh(name, shared);
    return mesh ? mesh : PMesh::Class.Create(shared);
}

Ref<PMesh> AttachMesh(std::string_view name, PFrame* parent, const Vec3& position) {
    Ref<PMesh> mesh = FindMeshOrBlank(name);
    mesh->Attach(parent);
    mesh->Position() = position;
    return mesh;
}

void ShelvePattern(PMesh& pattern) {
    pattern.HideInView(kMainView);
    pattern.Disable();
}

void SetShown(P3DObject& object, bool shown, int view) {
    if (shown) {
        object.ShowInView(view);
    } else {
        object.HideInView(view);
    }
}
