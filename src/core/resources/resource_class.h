// Resource classes: how resources are found, made and loaded. resource.h shows how to declare one.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/containers/dictionary.h"
#include "core/ref.h"
#include "core/text/string.h"

class PClassDescriptor;
class PFieldDescriptor;
class PResource;
template <class Owner>
class FieldList;

using FieldDescriptors = std::vector<std::shared_ptr<const PFieldDescriptor>>;

// Where a resource of a shared-file class lies. The other classes always use a file of their own.
enum class Storage {
    kEmbedded,  // at the current position of the resource file that is being read or written
    kOwnFile,
};

struct ClassInfo {
    std::string_view name;
    const PClassDescriptor* parent = nullptr;
    std::string_view fileType;    // the extension; a class without one is abstract and only serves as a parent
    unsigned dictionarySize = 0;  // how many names can be loaded at once; with 0 every look-up loads anew
    bool replicated = false;
    bool sharedFile = false;  // instances are stored inside the files of the resources that refer to them
};

// What the engine knows about a class. Descriptors are static and are never taken apart, since a static Ref may
// release a resource at any point of the program's exit.
class PClassDescriptor {
public:
    PClassDescriptor(const PClassDescriptor&) = delete;
    PClassDescriptor& operator=(const PClassDescriptor&) = delete;

    std::string_view Name() const { return info_.name; }
    std::string_view FileType() const { return info_.fileType; }
    const PClassDescriptor* Parent() const { return info_.parent; }
    bool IsAbstract() const { return info_.fileType.empty(); }
    bool IsReplicated() const { return info_.replicated; }
    bool IsSharedFile() const { return info_.sharedFile; }
    bool IsKindOf(const PClassDescriptor& ancestor) const;

    // The class's own fields, and the part of a resource that they apply to.
    const FieldDescriptors& Fields() const { return *fields_; }
    void* FieldOwner(PResource& resource) const { return downcast_(resource); }

    // The named resources that are loaded; null for a class without a dictionary.
    const PDictionary<PResource>* Instances() const { return instances_; }

    String FileName(std::string_view name) const;
    bool FileExists(std::string_view name) const;

    // The loaded resource of that name (case matters), or else a newly loaded one; an empty name always makes a new
    // unnamed one. Null, after an error line, when the file is missing or damaged, and null in silence once the
    // loading has been aborted. For a shared-file class a missing or damaged image gives an empty named resource.
    // `shared` lets the resource take part in replication.
    Ref<PResource> FindOrLoad(const String& name, Storage storage = Storage::kOwnFile, bool shared = true);

    // The resource that was made or found last, for as long as it lives.
    PResource* Current() const { return current_; }
    void SetCurrent(PResource* resource) { current_ = resource; }
    Ref<PResource> GetDefault() const;

    // While replication is active, gives a shared resource a network id and records its creation, as a copy of
    // `source` if there is one. FindOrLoad does this for named resources; the owner of an unnamed one does it once the
    // resource is set up. Without `newId` the resource is recorded again under the id it has.
    void RecordCreate(PResource& resource, PResource* source = nullptr, bool newId = true) const;

protected:
    using Factory = PResource* (*)();
    using Downcast = void* (*)(PResource&);

    PClassDescriptor(const ClassInfo& info, Factory factory, Downcast downcast, FieldDescriptors fields);

private:
    friend class PResource;

    Ref<PResource> Construct(const String& name) const;
    Ref<PResource> Load(const String& name, Storage storage);
    void List(PResource& resource);
    void Unlist(const PResource& resource);

    ClassInfo info_;
    Factory factory_;
    Downcast downcast_;
    const FieldDescriptors* fields_;
    PDictionary<PResource>* instances_;
    PResource* current_ = nullptr;
};

// The descriptor of the class `T`, which hands out its resources by their own type.
template <class T>
class ResourceClass final : public PClassDescriptor {
public:
    explicit ResourceClass(const ClassInfo& info) : PClassDescriptor{info, New, AsOwner, {}} {}
    ResourceClass(const ClassInfo& info, const FieldList<T>& fields)
        : PClassDescriptor{info, New, AsOwner, fields.Descriptors()} {}

    Ref<T> FindOrLoad(const String& name, Storage storage = Storage::kOwnFile, bool shared = true) {
        return StaticRefCast<T>(PClassDescriptor::FindOrLoad(name, storage, shared));
    }
    // A new unnamed resource.
    Ref<T> Create(bool shared = true) { return FindOrLoad({}, Storage::kOwnFile, shared); }

    T* Current() const { return static_cast<T*>(PClassDescriptor::Current()); }
    Ref<T> GetDefault() const { return Ref<T>::Share(Current()); }

private:
    static PResource* New() {
        if constexpr (std::is_default_constructible_v<T>) return new T;
        return nullptr;
    }
    static void* AsOwner(PResource& resource) { return &static_cast<T&>(resource); }
};

// Null, after an error line, when there is no such class.
PClassDescriptor* FindClassByName(std::string_view name);

// A resource's name becomes a file name, and a peer has no business naming directories or patterns.
bool IsPlainName(std::string_view name);

// Told of every look-up by name, so that it can show how the loading is getting on.
class LoadProgress {
public:
    // False aborts: the look-up answers null.
    virtual bool Step() = 0;

protected:
    ~LoadProgress() = default;
};

inline LoadProgress* CurrentLoadingBar = nullptr;
