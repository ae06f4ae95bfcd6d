#pragma once

#include <utility>

#include "core/memory/block_pool.h"
#include "core/text/string.h"

class TextStream;

// The root of everything that is shared by counting. A new object has one owner and a count of 0; the release that
// takes the count below 0 deletes it. Hold objects through Ref<T> rather than counting by hand.
class PObject {
public:
    PObject() = default;
    PObject(const PObject&) = delete;
    PObject& operator=(const PObject&) = delete;
    virtual ~PObject();

    void AddRef() { ++references_; }
    virtual void Release();

    // As Release, but the object lives on until FlushDeferredDeletions, so it may be in use up the call stack. Once
    // queued it is deleted whatever its count, and further releases of either kind change nothing.
    virtual void ReleaseDeferred();

    int RefCount() const { return references_; }  // holders beyond the first
    bool IsQueuedForDeletion() const { return deferredSlot_ != 0; }

private:
    int references_ = 0;
    int deferredSlot_ = 0;  // place in the deferred deletion list, counted from 1
};

// Deletes the objects that ReleaseDeferred has queued, and those that their destructors queue.
void FlushDeferredDeletions();

// A counted object with a name, allocated from the block pools.
class PNamedObject : public PObject, public Pooled {
public:
    explicit PNamedObject(String name = {}) : name_(std::move(name)) {}

    const String& Name() const { return name_; }
    virtual void Dump(TextStream& out) const;
    virtual int MemorySize() const { return 0; }

protected:
    // An object that lies in a dictionary must leave it first.
    void Rename(String name) { name_ = std::move(name); }

private:
    String name_;
};
