#pragma once

#include "match/pilots.h"
#include "scene/mesh/mesh.h"

// A mesh that is drawn over the scene at a place on the screen, whatever the camera does. It is read from ordinary
// mesh files, and like any mesh it is copied by every look-up after the first.
class SKTopMesh final : public PMesh {
public:
    struct Pose {
        Vec2 centre;  // fractions of the screen
        float distance = 0;
        AngleTriple angles;
    };

    static ResourceClass<SKTopMesh> Class;
    SKTopMesh() : PMesh(Class) {}

    void Update(PFrame* parent) override;
    void Prepare() override;

    Pose pose;
};

inline Ref<SKTopMesh> FindSKTopMesh(const String& name) { return SKTopMesh::Class.FindOrLoad(name); }

// A vehicle as the front end shows it: unlit, in a plain livery, and hidden until it is shown in kMainView. Null when
// there is no such model.
Ref<SKTopMesh> MakeVehicleModel(VehicleType type, const SKTopMesh::Pose& pose);
