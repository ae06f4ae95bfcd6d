// Resources: named, counted objects that live in files and are found by name through their class.
//
// A resource class takes a static descriptor and a default constructor:
//
//     class PMark final : public PResource {
//     public:
//         static ResourceClass<PMark> Class;
//         PMark() : PResource{Class} {}
//
//     private:
//         Ref<PMesh> mesh_;
//         std::int32_t type_ = 0;
//     };
//
// and, in its source file, which includes "core/resources/field.h":
//
//     ResourceClass<PMark> PMark::Class{{.name = "PMark", .fileType = "mrk", .dictionarySize = 1024},
//                                       {{"Mesh", &PMark::mesh_}, {"Type", &PMark::type_}}};
//
// Then `PMark::Class.FindOrLoad("start")` and `PMark::Class.Create()` give a Ref<PMark>. The descriptor constructs the
// object, loads it if it has a name, and calls AfterLoad; constructors never load. A class that others derive from
// adds a protected constructor that passes their descriptor on, and they name it as their `.parent`.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/bytes.h"
#include "core/object.h"
#include "core/ref.h"
#include "core/resources/resource_class.h"
#include "core/resources/resource_view.h"

class PFile;
class PScreen;

class PResource : public PNamedObject {
public:
    static constexpr int kNoNetId = -1;

    ~PResource() override;

    // Any release, even one that leaves other holders, ends the resource's replication. Move a Ref to a replicated
    // resource rather than copying it.
    void Release() override;
    void ReleaseDeferred() override;

    PClassDescriptor& Descriptor() const { return descriptor_; }
    // The type written into the file header; a class that shares another's files answers that one's name.
    virtual String GetClassName() const { return descriptor_.Name(); }
    String GetExtension() const { return descriptor_.FileType(); }

    // Also moves the resource in its class's dictionary.
    void SetName(String name);

    // What a look-up hands out for a resource that is already loaded: itself, unless the class makes a copy.
    virtual Ref<PResource> Duplicate() { return Ref<PResource>::Share(this); }
    // The same, but a copy also bears the name. It stays out of the dictionary.
    Ref<PResource> DuplicateWithName();

    int MemorySize() const override;
    virtual int InstanceSize() const { return 0; }

    // Runs once when the descriptor has made the resource, named or not. Load does not run it.
    virtual void AfterLoad() {}
    // For a class's own constructor and destructor, and for starting afresh.
    virtual void Reset() {}
    virtual void Purge() {}

    // Files. A resource's own file is its name, a dot and its class's file type; Save writes it in the working
    // directory. After a failed Load the resource is only fit to be released.
    bool Load(Storage storage = Storage::kOwnFile);
    bool Save(Storage storage = Storage::kOwnFile) const;
    // Read and write the resource's whole image at the file's position.
    bool ReadFile(PFile& file);
    void WriteFile(PFile& file) const;
    // Fills the resource from a file of a foreign format. Answers what went wrong, or the empty text. Only the tile
    // classes, the planar bitmap and the palette read a foreign format. Every other class keeps this one, which
    // changes nothing and answers `kNoImporter`: that is the complete answer for such a class, not a gap to fill.
    virtual String Import(const String& fileName);
    static constexpr std::string_view kNoImporter = "Not implemented";

    // Replication; see replication.h.
    int NetId() const { return netId_; }
    bool IsShared() const { return shared_; }
    void SetShared(bool shared);
    virtual void WriteCreateData(ByteWriter&) {}
    // Must consume exactly what WriteCreateData wrote, or fail the reader. `dead` marks an object whose time is over.
    virtual void ReadCreateData(ByteReader&, bool /*dead*/) {}
    // Called before each WriteUpdate. True asks for that update to be delivered reliably.
    virtual bool PrepareUpdate() { return reliableUpdate_; }
    // Writing nothing sends nothing.
    virtual void WriteUpdate(ByteWriter&) {}
    virtual void ApplyUpdate(ByteReader&) {}

    // Showing the resource on a screen, and what an editing view would ask about the picture.
    virtual bool Render(PScreen*, const ViewSpec*) { return false; }
    virtual ScreenPoint ViewPoint(PScreen*, const ViewSpec*, float /*x*/, float /*y*/) { return {}; }
    virtual ViewItem Pick(PScreen*, const ViewSpec*, int /*x*/, int /*y*/) { return {}; }
    virtual ViewBox PickBounds(PScreen*, const ViewItem&) { return {}; }
    virtual ViewOptions ViewInfo() { return {}; }
    virtual void Select(const ViewItem&) {}

protected:
    // The resource starts unnamed, as its class's current one.
    explicit PResource(PClassDescriptor& descriptor);

    // The class's own data, which follows the fields. LoadData runs after the fields have been read, so it is also the
    // place to check them. Answering false, or leaving the file not Ok(), fails the load with an error line.
    virtual bool LoadData(PFile&) { return true; }
    virtual void SaveData(PFile&) const {}

    void SetReliableUpdate(bool reliable) { reliableUpdate_ = reliable; }

private:
    friend class PClassDescriptor;
    friend class Replicator;

    PClassDescriptor& descriptor_;
    int netId_ = kNoNetId;
    bool shared_ = true;
    bool reliableUpdate_ = false;
};

// Added to the FileFlags with which every resource's own file is opened.
inline unsigned ResourceOpenFlags = 0;
