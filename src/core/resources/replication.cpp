#include "core/resources/replication.h"

#include "core/resources/replicator.h"
#include "core/resources/resource.h"

namespace {

std::int32_t ReceivedFrameNumber = 0;

// Applies a peer's block record by record. Each step answers false, after one error line, to drop the rest.
class BlockReader {
public:
    explicit BlockReader(ByteSpan block) : in_{block} {}

    void ReadReliableBlock() {
        for (;;) {
            const auto op = in_.Read<ManagementOp>();
            if (!CheckRecord()) return;
            if (op == ManagementOp::kEnd) return ReadUpdates();
            if (!Manage(op)) return;
        }
    }

    void ReadFrameBlock() {
        const std::int32_t frame = in_.Int32();
        if (!CheckRecord()) return;
        ReceivedFrameNumber = frame;
        ReadUpdates();
    }

private:
    bool Manage(ManagementOp op) {
        switch (op) {
            case ManagementOp::kCreate: return Create();
            case ManagementOp::kClone: return Clone();
            case ManagementOp::kDestroy: return Destroy();
            case ManagementOp::kModeSwitch:
                ReceivedFrameNumber = ~ReceivedFrameNumber;
                dead_ = true;
                return true;
            default: ConsoleErr << "Invalid command in remote management block\n"; return false;
        }
    }

    bool Create() {
        const int id = ReadRemoteId();
        const String className = in_.Text();
        const String name = in_.Text();
        if (!CheckRecord(IsPlainName(name))) return false;
        PClassDescriptor* const type = FindClassByName(className);
        if (!type || !CheckRecord(type->IsReplicated())) return false;
        Ref<PResource> resource = type->FindOrLoad(name, Storage::kOwnFile, false);
        return resource && SetUp(id, std::move(resource));
    }

    bool Clone() {
        const int id = ReadRemoteId();
        PResource* const source = replicator_.Find(ReadRemoteId());
        if (!CheckRecord(source != nullptr)) return false;
        Ref<PResource> copy = source->DuplicateWithName();
        return CheckRecord(copy != nullptr) && SetUp(id, std::move(copy));
    }

    bool SetUp(int id, Ref<PResource> resource) {
        resource->ReadCreateData(in_, dead_);
        if (!CheckRecord()) return false;
        replicator_.StoreReceived(id, std::move(resource));
        return true;
    }

    bool Destroy() {
        const int id = ReadRemoteId();
        if (!CheckRecord()) return false;
        replicator_.ReleaseReceived(id);
        return true;
    }

    void ReadUpdates() {
        for (int id = in_.Int32(); id != PResource::kNoNetId; id = in_.Int32()) {
            ByteReader data{in_.Bytes(in_.UInt32())};
            if (!CheckRecord(Replicator::IsId(id))) return;
            if (PResource* resource = replicator_.Find(id)) resource->ApplyUpdate(data);
            if (!CheckRecord(data.Ok())) return;
        }
    }

    int ReadRemoteId() {
        const int id = in_.Int32();
        if (!Replicator::IsId(id) || replicator_.IsLocal(id)) in_.Fail();
        return id;
    }

    bool CheckRecord(bool sound = true) {
        if (in_.Ok() && sound) return true;
        ConsoleErr << "Invalid record in remote resource block\n";
        return false;
    }

    Replicator& replicator_ = Replicator::Instance();
    ByteReader in_;
    bool dead_ = false;
};

}  // namespace

void SetReplicationMode(bool active) { Replicator::Instance().SetActive(active); }

bool ReplicationActive() { return Replicator::Instance().IsActive(); }

int BuildReplicationUpdate() { return Replicator::Instance().BuildUpdate(); }

ByteSpan ReplicationReliableBlock() { return Replicator::Instance().ReliableBlock(); }

ByteSpan ReplicationFrameBlock() { return Replicator::Instance().FrameBlock(); }

void ResetReplication() { Replicator::Instance().Reset(); }

void ReceiveReliableBlock(ByteSpan block) { BlockReader{block}.ReadReliableBlock(); }

void ReceiveFrameBlock(ByteSpan block) { BlockReader{block}.ReadFrameBlock(); }

std::int32_t LastUpdateFrame() { return ReceivedFrameNumber; }

PResource* FindNetObject(int netId) { return Replicator::Instance().Find(netId); }

void ClearNetObjectTable() { Replicator::Instance().ClearTable(); }

void FreeReplicationBuffer() { SetReplicationMode(false); }
