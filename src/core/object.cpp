#include "core/object.h"

#include "core/text/text_stream.h"

namespace {

// Never destroyed, so that static objects may release others as the program ends.
PArray<PObject*>& DeferredDeletionList() {
    static auto& list = *new PArray<PObject*>;
    return list;
}

}  // namespace

PObject::~PObject() {
    if (IsQueuedForDeletion()) DeferredDeletionList()[deferredSlot_ - 1] = nullptr;
}

void PObject::Release() {
    if (--references_ < 0 && !IsQueuedForDeletion()) delete this;
}

void PObject::ReleaseDeferred() {
    if (--references_ >= 0 || IsQueuedForDeletion()) return;
    DeferredDeletionList().Add(this);
    deferredSlot_ = DeferredDeletionList().Count();
}

void FlushDeferredDeletions() {
    PArray<PObject*>& list = DeferredDeletionList();
    // By index: a destructor may add to the list.
    for (int i = 0; i < list.Count(); ++i) delete list[i];
    list.SetSize(0);
}

void PNamedObject::Dump(TextStream& out) const { out << "object " << name_ << "\n"; }
