#include "core/resources/resource_class.h"

#include <algorithm>

#include "core/console/command.h"
#include "core/files/search_path.h"
#include "core/resources/replicator.h"
#include "core/resources/resource.h"

namespace {

constexpr std::size_t kDeepestNesting = 64;

// How res_dump lists the classes. They register in whatever order the linker chose, which must not show.
constexpr std::string_view kListingOrder[] = {
    "OEmeter",
    "PDecoration",
    "PTexturedVoxelTile",
    "PVoxelTile",
    "PFlatTile",
    "PInfoMap",
    "PAltMap",
    "PWeb",
    "PMark",
    "PWorld",
    "PFont",
    "PTilePathMap",
    "PPlanarBitmap",
    "PRemappingPalette",
    "PPalette",
    "PColorLut",
    "PRlcBitmap",
    "PLandscape",
    "PMesh",
    "PBtmSeq",
    "SKRecorder",
    "SKTopMesh",
    "OGlowMesh",
    "OHalo",
    "OLight",
    "OWind",
};

std::vector<PClassDescriptor*>& ClassList() {
    static std::vector<PClassDescriptor*> classes;
    return classes;
}

void Register(PClassDescriptor& descriptor) {
    const auto listingKey = [](const PClassDescriptor* listed) {
        return std::pair{std::ranges::find(kListingOrder, listed->Name()), listed->Name()};
    };
    ClassList().insert(std::ranges::upper_bound(ClassList(), listingKey(&descriptor), {}, listingKey), &descriptor);
}

// A resource enters its dictionary only once it is loaded, so a file that refers back to itself would load for ever.
class NestedLoad {
public:
    NestedLoad(const PClassDescriptor& descriptor, std::string_view name) { Stack().emplace_back(&descriptor, name); }
    ~NestedLoad() { Stack().pop_back(); }

    bool IsRunaway() const {
        return Stack().size() > kDeepestNesting || std::ranges::count(Stack(), Stack().back()) > 1;
    }

private:
    using Loads = std::vector<std::pair<const PClassDescriptor*, std::string_view>>;

    static Loads& Stack() {
        static Loads loads;
        return loads;
    }
};

// Makes a class's current resource current again after a load that came to nothing.
class CurrentKeeper {
public:
    explicit CurrentKeeper(PClassDescriptor& descriptor) : descriptor_{descriptor}, kept_{descriptor.Current()} {
        if (kept_) kept_->AddRef();
    }
    ~CurrentKeeper() {
        if (!descriptor_.Current()) descriptor_.SetCurrent(kept_);
        if (kept_) kept_->PObject::Release();  // its own Release would end its replication
    }

private:
    PClassDescriptor& descriptor_;
    PResource* kept_;
};

void DumpInstances(const PClassDescriptor& descriptor) {
    if (!descriptor.Instances()) {
        ConsoleOut << "\tDont know.\n";
        return;
    }
    bool any = false;
    for (const PResource* resource : descriptor.Instances()->Slots()) {
        if (!resource) continue;
        if (!std::exchange(any, true)) ConsoleOut << "\n";
        ConsoleOut << static_cast<std::uint32_t>(resource->RefCount()) << " \t" << resource->Name() << "\n";
    }
    if (any) ConsoleOut << "\n";
}

void DumpResources(const StringArray& arguments) {
    for (const PClassDescriptor* descriptor : ClassList()) {
        if (descriptor->IsAbstract()) continue;
        if (arguments.IsEmpty()) ConsoleOut << descriptor->Name() << "\n";
        if (arguments.IsEmpty() || arguments[0] == descriptor->Name()) DumpInstances(*descriptor);
    }
}

const PCommand kResDump{"res_dump", "[type] Dump all resource instances", DumpResources};

}  // namespace

PClassDescriptor::PClassDescriptor(const ClassInfo& info, Factory factory, Downcast downcast, FieldDescriptors fields)
    : info_{info},
      factory_{factory},
      downcast_{downcast},
      fields_{new FieldDescriptors(std::move(fields))},
      instances_{info.dictionarySize > 0 ? new PDictionary<PResource>{info.dictionarySize} : nullptr} {
    Register(*this);
}

bool PClassDescriptor::IsKindOf(const PClassDescriptor& ancestor) const {
    return this == &ancestor || (Parent() && Parent()->IsKindOf(ancestor));
}

String PClassDescriptor::FileName(std::string_view name) const { return String{name} + "." + FileType(); }

bool PClassDescriptor::FileExists(std::string_view name) const { return FileName(name).FileExists(); }

Ref<PResource> PClassDescriptor::FindOrLoad(const String& name, Storage storage, bool shared) {
    if (name.IsEmpty()) {
        Ref<PResource> unnamed = Construct(name);
        if (!unnamed) return nullptr;
        unnamed->AfterLoad();
        unnamed->SetShared(shared);
        return unnamed;
    }
    if (CurrentLoadingBar && !CurrentLoadingBar->Step()) return nullptr;

    PResource* const found = instances_ ? instances_->Find(name) : nullptr;
    Ref<PResource> result = found ? found->DuplicateWithName() : Load(name, storage);
    if (!result) return nullptr;
    result->SetShared(shared);
    if (found) current_ = result.Get();
    RecordCreate(*result, found);
    return result;
}

Ref<PResource> PClassDescriptor::GetDefault() const { return Ref<PResource>::Share(current_); }

void PClassDescriptor::RecordCreate(PResource& resource, PResource* source, bool newId) const {
    if (IsReplicated() && resource.IsShared()) Replicator::Instance().RecordCreate(resource, source, newId);
}

Ref<PResource> PClassDescriptor::Construct(const String& name) const {
    auto resource = Ref<PResource>::Adopt(IsAbstract() ? nullptr : factory_());
    if (resource && !name.IsEmpty()) resource->Rename(name);
    return resource;
}

Ref<PResource> PClassDescriptor::Load(const String& name, Storage storage) {
    if (!IsSharedFile() && !FileExists(name)) {
        if (!IsSaidMissing(FileName(name))) ConsoleErr << Name() << " resource '" << name << "' not found\n";
        return nullptr;
    }
    const NestedLoad nesting{*this, name};
    if (nesting.IsRunaway()) {
        ConsoleErr << Name() << " resource '" << name << "' refers to itself\n";
        return nullptr;
    }

    const CurrentKeeper keeper{*this};
    Ref<PResource> resource = Construct(name);
    if (resource && !resource->Load(storage)) resource = IsSharedFile() ? Construct(name) : nullptr;
    if (!resource) return nullptr;
    resource->AfterLoad();
    List(*resource);
    return resource;
}

void PClassDescriptor::List(PResource& resource) {
    if (instances_ && !resource.Name().IsEmpty()) instances_->Add(resource);
}

void PClassDescriptor::Unlist(const PResource& resource) {
    if (instances_ && !resource.Name().IsEmpty()) instances_->Remove(resource);
}

PClassDescriptor* FindClassByName(std::string_view name) {
    const auto found = std::ranges::find(ClassList(), name, &PClassDescriptor::Name);
    if (found != ClassList().end()) return *found;
    ConsoleErr << "Interface for class '" << name << "' not found\n";
    return nullptr;
}

bool IsPlainName(std::string_view name) {
    using namespace std::string_view_literals;
    return name.find_first_of("\\/:*?\0"sv) == std::string_view::npos;
}
