#include "core/resources/replicator.h"

#include "core/resources/resource.h"

namespace {

constexpr std::size_t kReliableCapacity = 32768;
constexpr std::size_t kFrameCapacity = 65536;

// Records leave room for what ends their block.
constexpr std::size_t kTerminatorSize = 8;
constexpr std::size_t kUpdateLimit = kReliableCapacity - kTerminatorSize;
constexpr std::size_t kManagementLimit = kUpdateLimit - sizeof(ManagementOp);
constexpr std::size_t kFrameLimit = kFrameCapacity - kTerminatorSize;

void Append(ByteBuffer& block, const ByteWriter& record) {
    block.insert(block.end(), record.Data().begin(), record.Data().end());
}

bool AppendWithin(std::size_t limit, ByteBuffer& block, const ByteWriter& record) {
    if (block.size() + record.Size() > limit) {
        ConsoleErr << "Replication block full, record dropped\n";
        return false;
    }
    Append(block, record);
    return true;
}

void Terminate(ByteBuffer& block) { Append(block, ByteWriter{}.Int32(PResource::kNoNetId).Int32(0)); }

}  // namespace

Replicator& Replicator::Instance() {
    // Never destroyed: static references release their resources until the very end.
    static Replicator& instance = *new Replicator;
    return instance;
}

void Replicator::SetActive(bool active) {
    active_ = active;
    reliable_ = ByteBuffer{};
    frame_ = ByteBuffer{};
    if (!active) return;
    reliable_.reserve(kReliableCapacity);
    frame_.reserve(kFrameCapacity);
}

void Replicator::Reset() {
    reliable_.clear();
    frame_.clear();
}

int Replicator::BuildUpdate() {
    if (!active_) return 0;
    Append(reliable_, ByteWriter{}.Write(ManagementOp::kEnd));
    frame_.clear();
    Append(frame_, ByteWriter{}.UInt32(frameNumber_++));
    for (PResource* resource : replicatedList_) {
        if (resource->shared_) WriteUpdate(*resource);
    }
    Terminate(frame_);

    const std::size_t length = reliable_.size();
    if (length > sizeof(ManagementOp)) {
        Terminate(reliable_);
    } else {
        reliable_.clear();
    }
    return static_cast<int>(length);
}

void Replicator::WriteUpdate(PResource& resource) {
    const bool reliable = resource.PrepareUpdate();
    ByteWriter data;
    resource.WriteUpdate(data);
    if (reliable) resource.reliableUpdate_ = false;
    if (data.Size() == 0) return;

    ByteWriter record;
    record.Int32(resource.netId_).UInt32(static_cast<std::uint32_t>(data.Size())).Bytes(data.Data());
    AppendWithin(reliable ? kUpdateLimit : kFrameLimit, reliable ? reliable_ : frame_, record);
}

void Replicator::RecordCreate(PResource& resource, PResource* source, bool newId) {
    // A resource never gets a second id, and is only recorded again under one that it has.
    const bool hasId = resource.netId_ != PResource::kNoNetId;
    if (!active_ || newId == hasId) return;
    if (source == &resource) source = nullptr;

    const int id = newId ? netIdPool_.Get() : resource.netId_;
    if (id == PIdPool::kNoId) return;
    if (source) RecordCreate(*source, nullptr, true);  // does nothing if the peers know it already
    const bool written = (!source || source->netId_ != PResource::kNoNetId) && WriteCreation(resource, id, source);
    if (!newId) return;
    if (!written) return netIdPool_.Release(id);

    ReleaseReceived(id);
    resource.netId_ = id;
    netObjectTable_[static_cast<std::size_t>(id)] = &resource;
    replicatedList_.push_back(&resource);
}

bool Replicator::WriteCreation(PResource& resource, int id, const PResource* source) {
    ByteWriter record;
    if (source) {
        record.Write(ManagementOp::kClone).Int32(id).Int32(source->netId_);
    } else {
        record.Write(ManagementOp::kCreate).Int32(id).Text(resource.Descriptor().Name()).Text(resource.Name());
    }
    resource.WriteCreateData(record);
    return AppendWithin(kManagementLimit, reliable_, record);
}

void Replicator::RecordDestroy(PResource& resource) {
    if (active_ && resource.shared_) {
        AppendWithin(kManagementLimit, reliable_, ByteWriter{}.Write(ManagementOp::kDestroy).Int32(resource.netId_));
    }
    resource.SetShared(false);
}

void Replicator::TakeIdBack(PResource& resource) {
    const int id = std::exchange(resource.netId_, PResource::kNoNetId);
    if (id == PResource::kNoNetId) return;
    netIdPool_.Release(id);
    netObjectTable_[static_cast<std::size_t>(id)] = nullptr;
    std::erase(replicatedList_, &resource);
}

void Replicator::Forget(PResource& resource) {
    TakeIdBack(resource);
    if (received_.none()) return;
    for (std::size_t id = 0; id < netObjectTable_.size(); ++id) {
        if (netObjectTable_[id] != &resource) continue;
        netObjectTable_[id] = nullptr;
        received_.reset(id);
    }
}

void Replicator::StoreReceived(int id, Ref<PResource> resource) {
    ReleaseReceived(id);
    netObjectTable_[static_cast<std::size_t>(id)] = resource.Detach();
    received_.set(static_cast<std::size_t>(id));
}

void Replicator::ReleaseReceived(int id) {
    const auto index = static_cast<std::size_t>(id);
    if (!received_[index]) return;
    received_.reset(index);
    std::exchange(netObjectTable_[index], nullptr)->Release();
}

void Replicator::ClearTable() {
    for (int id = 0; id < kIdCount; ++id) ReleaseReceived(id);
    while (!replicatedList_.empty()) TakeIdBack(*replicatedList_.back());
}
