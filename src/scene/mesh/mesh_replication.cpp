// A mesh's update record: a 16-bit mask of changes, then the rotation, the position and the style, as the mask says.

#include "core/console/streams.h"
#include "core/resources/replication.h"
#include "scene/mesh/mesh.h"

namespace {

constexpr std::uint32_t kSwitches = kMeshShown | kMeshHidden | kMeshEnabled | kMeshDisabled;
constexpr std::uint32_t kReplicatedFlags = 0x33FF;  // all styles but perspective and the depth test by distance

struct MeshUpdate {
    std::uint32_t changes = 0;
    Matrix placement;
    std::uint32_t flags = 0;
    int light = PLightNode::kNoLight;
};

MeshUpdate ReadUpdate(ByteReader& in) {
    MeshUpdate update{.changes = in.UInt16()};
    if (update.changes & kMeshRotation) update.placement = {in.FiniteVec3(), in.FiniteVec3(), in.FiniteVec3()};
    if (update.changes & kMeshPosition) update.placement.t = in.FiniteVec3();
    if (update.changes & kMeshStyle) {
        update.flags = in.UInt16() & kReplicatedFlags;
        update.light = in.Int32();
    }
    return update;
}

}  // namespace

bool PMesh::PrepareUpdate() {
    updateMask_ = MeshUpdateForce | pendingChanges | persistentChanges_;
    pendingChanges &= ~kSwitches;
    if (!Parent() && !(updateMask_ & (kSwitches | kMeshFullState))) {
        updateMask_ = 0;
        SetReliableUpdate(false);
        return false;
    }

    // At the origin a mesh has not been placed yet.
    if (world.t == Vec3Zero) {
        persistentChanges_ |= kMeshPosition;
        updateMask_ &= ~kMeshPosition;
    } else {
        persistentChanges_ = 0;
    }

    if ((updateMask_ & kMeshFullState) && !Parent()) {
        updateMask_ = (updateMask_ & ~kSwitches) | kMeshDisabled;
    } else if ((updateMask_ & kMeshFullState) && (Flags() & RenderFlags::kHiddenInMainView)) {
        updateMask_ = (updateMask_ & ~(kMeshShown | kMeshEnabled)) | kMeshHidden;
    }

    if (updateMask_ & kSwitches) SetReliableUpdate(true);
    return PResource::PrepareUpdate();
}

void PMesh::WriteUpdate(ByteWriter& out) {
    if (updateMask_ == 0) return;

    out.UInt16(static_cast<std::uint16_t>(updateMask_));
    if (updateMask_ & kMeshRotation) out.Vector(world.r0).Vector(world.r1).Vector(world.r2);
    if (updateMask_ & kMeshPosition) out.Vector(world.t);
    if (updateMask_ & kMeshStyle) {
        const PLightNode* light = lightInUse_.Get();
        out.UInt16(Flags() & kReplicatedFlags).Int32(light ? light->LightNetId() : PLightNode::kNoLight);
    }
}

void PMesh::ApplyUpdate(ByteReader& in) {
    if (in.Remaining() == 0) return;
    const MeshUpdate update = ReadUpdate(in);
    if (!in.Ok()) {
        ConsoleErr << "Damaged update for mesh '" << Name() << "'\n";
        return;
    }

    pendingChanges = update.changes;
    if (update.changes & kMeshEnabled) Enable();
    if (update.changes & kMeshDisabled) Disable();
    if (update.changes & kMeshHidden) HideInView(kMainView);
    if (update.changes & kMeshShown) ShowInView(kMainView);
    if (update.changes & kMeshRotation) {
        local.SetRotation(update.placement);
        rotationMode = RotationMode::kLocalMatrix;
    }
    if (update.changes & kMeshPosition) local.t = update.placement.t;
    if (update.changes & kMeshStyle) {
        if (update.flags != (Flags() & kReplicatedFlags)) SetFlags(update.flags, ~update.flags & kReplicatedFlags);
        if (const auto* light = dynamic_cast<PLightNode*>(FindNetObject(update.light))) lightGroup = light;
    }
}
