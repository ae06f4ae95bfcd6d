// The state behind replication.h, for the resource layer's own use.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "core/bytes.h"
#include "core/containers/id_pool.h"
#include "core/ref.h"

class PResource;

enum class ManagementOp : std::int32_t { kEnd = 0, kCreate = 1, kClone = 2, kDestroy = 3, kModeSwitch = 4 };

// Keeps the table of resources by network id, and writes the two blocks.
class Replicator {
public:
    static constexpr int kIdCount = 1024;
    static constexpr bool IsId(int id) { return id >= 0 && id < kIdCount; }

    static Replicator& Instance();

    void SetActive(bool active);
    bool IsActive() const { return active_; }
    void Reset();
    int BuildUpdate();
    ByteSpan ReliableBlock() const { return reliable_; }
    ByteSpan FrameBlock() const { return frame_; }

    void RecordCreate(PResource& resource, PResource* source, bool newId);
    // Both take the resource out of replication; only the first tells the peers.
    void RecordDestroy(PResource& resource);
    void TakeIdBack(PResource& resource);
    // For a resource that is being deleted.
    void Forget(PResource& resource);

    PResource* Find(int id) const { return IsId(id) ? netObjectTable_[static_cast<std::size_t>(id)] : nullptr; }
    // The table owns what a peer has had created, and only borrows the local resources; a peer may not touch those.
    bool IsLocal(int id) const { return Find(id) && !received_[static_cast<std::size_t>(id)]; }
    void StoreReceived(int id, Ref<PResource> resource);
    void ReleaseReceived(int id);
    void ClearTable();

private:
    bool WriteCreation(PResource& resource, int id, const PResource* source);
    void WriteUpdate(PResource& resource);

    bool active_ = false;
    ByteBuffer reliable_;
    ByteBuffer frame_;
    std::uint32_t frameNumber_ = 0;

    PIdPool netIdPool_{kIdCount};
    std::array<PResource*, kIdCount> netObjectTable_{};
    std::bitset<kIdCount> received_;
    std::vector<PResource*> replicatedList_;  // the local resources, in the order they got their ids
};
