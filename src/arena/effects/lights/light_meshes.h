// The two meshes through which a light shows itself. Both read ordinary mesh files, and draw nothing without a light.
#pragma once

#include "scene/mesh/mesh.h"

class OLight;

// The glare of a light: a quad just before the eye that covers the light on the screen, and turns as it moves.
class OHalo final : public PMesh {
public:
    static ResourceClass<OHalo> Class;

    OHalo() : PMesh(Class) {}

    void Update(PFrame* parent) override;
    void Prepare() override;

    const OLight* light = nullptr;  // its owner
};

// A cone of light: the vertices at its base, z = 0, glow with the light's intensity, and the others are dark.
class OGlowMesh final : public PMesh {
public:
    static ResourceClass<OGlowMesh> Class;

    OGlowMesh() : PMesh(Class) {}

    void Prepare() override;

    const OLight* light = nullptr;  // its owner
};

// Each call gives a copy of its own; null, after a message, when there is no such file.
inline Ref<OHalo> FindOHalo(const String& name) { return OHalo::Class.FindOrLoad(name); }
inline Ref<OGlowMesh> FindOGlowMesh(const String& name) { return OGlowMesh::Class.FindOrLoad(name); }
