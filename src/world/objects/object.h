#pragma once

#include <memory>

#include "core/object.h"
#include "core/ref.h"
#include "world/objects/object_motion.h"
#include "world/objects/world_object.h"

class PFrame;
class PMesh;

// The base of the things in an arena: a world object with a model and ballistic motion.
//
// Make one with `new` and let it be. The reference it is born with belongs to the level: the object gives it up with
// `ReleaseDeferred` when its time is over, or `ReleaseAllObjects` does. Others hold it as a `WeakObject`, or as an
// `OwnedObject` if it is to end with them, and never by `Ref` or `std::unique_ptr`.
class OObject : public PNamedObject, public PWorldObject {
public:
    // The object is neither tracked nor active until it gets a model.
    explicit OObject(const Vec3& position = Vec3Zero);
    ~OObject() override;

    // Each takes a model in place of the present one and, if there is one, tracks and activates the object. The model
    // keeps its own position. An empty name changes nothing.
    void SetModel(const String& meshName);
    void SetModelShared(const String& meshName);  // the mesh takes part in replication
    void SetModelObject(Ref<PMesh> mesh);
    void SetModelObject(std::unique_ptr<P3DObject> node);

    P3DObject* Model() const override { return model_; }
    PMesh* Mesh() const { return mesh_.Get(); }  // null when the model is not a mesh

    // The model's position in its parent's space; without a model, the object's own.
    const Vec3& Position() const override;
    void SetPosition(const Vec3& position);

    ObjectMotion& Motion() { return motion_; }
    const ObjectMotion& Motion() const { return motion_; }

    // With a parent the model rides on it and the motion stops. With null it is set free where it is, and moves again.
    void AttachTo(PFrame* parent);

    // These two do nothing on a server.
    void Hide() override;
    void Deactivate() override;

    // Moves the model by one step of the motion.
    void Update() override;

private:
    friend void ReleaseAllObjects();

    void JoinWorld();

    ObjectMotion motion_;
    PWorldLink<OObject> levelLink_{this};
    Ref<PMesh> mesh_;
    std::unique_ptr<P3DObject> node_;
    P3DObject* model_ = nullptr;  // one of those two
    Vec3 position_;
};

// Answers whether this computer is a server, which keeps every object shown and updated. The layer that knows sets it.
inline bool (*KeepsObjectsAwake)() = nullptr;

// The object that runs the arena's flashing lights. It is no `OObject`, but it ends with them.
inline WeakObject<PWorldObject> FlashLightController;

// Ends a level: deletes the flashing-light controller, then releases every `OObject` once, the newest first.
void ReleaseAllObjects();
