#include "core/resources/resource.h"

#include "core/resources/replicator.h"

namespace {

constexpr int kBaseMemorySize = 44;

}  // namespace

PResource::PResource(PClassDescriptor& descriptor) : descriptor_{descriptor} { descriptor_.SetCurrent(this); }

PResource::~PResource() {
    if (descriptor_.Current() == this) descriptor_.SetCurrent(nullptr);
    descriptor_.Unlist(*this);
    if (descriptor_.IsReplicated()) Replicator::Instance().Forget(*this);
}

void PResource::Release() {
    if (netId_ != kNoNetId) Replicator::Instance().RecordDestroy(*this);
    PNamedObject::Release();
}

void PResource::ReleaseDeferred() {
    if (netId_ != kNoNetId) Replicator::Instance().RecordDestroy(*this);
    PNamedObject::ReleaseDeferred();
}

void PResource::SetShared(bool shared) {
    shared_ = shared;
    if (!shared) Replicator::Instance().TakeIdBack(*this);
}

void PResource::SetName(String name) {
    descriptor_.Unlist(*this);
    Rename(std::move(name));
    descriptor_.List(*this);
}

Ref<PResource> PResource::DuplicateWithName() {
    Ref<PResource> copy = Duplicate();
    if (copy && copy.Get() != this) {
        copy->descriptor_.Unlist(*copy);
        copy->Rename(Name());
    }
    return copy;
}

int PResource::MemorySize() const { return kBaseMemorySize; }

String PResource::Import(const String&) { return String{kNoImporter}; }
