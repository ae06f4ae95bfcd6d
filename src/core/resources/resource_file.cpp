// A resource's image in a file:
//
//     header, field count, {name hash, position} for each field, position of the own data, position of the end,
//     the fields, the own data
//
// The fields are the class's own, then those of each ancestor. Positions count from the start of the file, also for
// an image that is embedded in another.
#include <algorithm>

#include "core/files/file_header.h"
#include "core/resources/field_descriptor.h"
#include "core/resources/resource.h"
#include "core/scoped_value.h"

namespace {

constexpr std::int32_t kResourceVersion = 1;

PFile* CurrentReadFile = nullptr;

// The file that is being written, and the shared-file resources that it already holds.
struct Saving {
    PFile& file;
    std::vector<const PResource*> savedResources;
};
Saving* CurrentSaving = nullptr;

// Calls `visit` with each field, its number within its own class, and the object that it applies to.
template <class Visit>
void ForEachField(PResource& resource, Visit visit) {
    for (const PClassDescriptor* type = &resource.Descriptor(); type; type = type->Parent()) {
        const FieldDescriptors& fields = type->Fields();
        for (std::size_t i = 0; i < fields.size(); ++i) visit(*fields[i], i, type->FieldOwner(resource));
    }
}

std::uint32_t Position(const PFile& file) { return static_cast<std::uint32_t>(file.Tell()); }

struct ImageDirectory {
    static ImageDirectory Read(PFile& file) {
        ImageDirectory directory{ReadFieldDirectory(file), file.ReadUInt32(), file.ReadUInt32()};
        const auto inside = [&, start = Position(file)](std::uint32_t at) {
            return at >= start && at <= directory.end;
        };
        if (directory.end > static_cast<std::uint32_t>(file.Size()) || !inside(directory.ownData) ||
            !std::ranges::all_of(directory.fields, inside, &StoredField::place)) {
            file.Fail();
        }
        return directory;
    }

    void Write(PFile& file) const {
        file.WriteUInt32(static_cast<std::uint32_t>(fields.size()));
        for (const StoredField& field : fields) file.WriteValue(field);
        file.WriteUInt32(ownData);
        file.WriteUInt32(end);
    }

    std::vector<StoredField> fields;
    std::uint32_t ownData = 0;
    std::uint32_t end = 0;
};

}  // namespace

bool PResource::Load(Storage storage) {
    if (Name().IsEmpty()) {
        ConsoleErr << "cant load unamed resource\n";
        return false;
    }
    if (!descriptor_.IsSharedFile() || storage == Storage::kOwnFile) {
        PFile file{descriptor_.FileName(Name()), ResourceOpenFlags | kReadBinary};
        return file.IsOpen() && ReadFile(file);
    }
    if (!CurrentReadFile || !CurrentReadFile->Ok()) return false;
    // The referrer finds its way on by stored positions, and can live with an empty resource.
    const int start = CurrentReadFile->Tell();
    if (ReadFile(*CurrentReadFile)) return true;
    CurrentReadFile->ClearFailure();
    CurrentReadFile->SeekTo(start);
    return false;
}

bool PResource::ReadFile(PFile& file) {
    const ScopedValue reading{CurrentReadFile, &file};
    PFileHeader header;
    if (!header.Load(file) || !header.HasTag(GetClassName())) {
        ConsoleErr << file.Where() << ": invalid resource header\n";
        return false;
    }

    const ImageDirectory directory = ImageDirectory::Read(file);
    ForEachField(*this, [&](const PFieldDescriptor& field, std::size_t number, void* owner) {
        const int index = FindStoredField(directory.fields, field, number);
        if (index == kNotStored || !file.Ok()) return;
        file.SeekTo(directory.fields[static_cast<std::size_t>(index)].place);
        field.ReadInto(file, owner);
    });
    if (file.Ok() && file.SeekTo(directory.ownData) && LoadData(file) && file.Ok()) return file.SeekTo(directory.end);

    ConsoleErr << file.Where() << ": " << descriptor_.Name() << " resource '" << Name() << "' is damaged\n";
    return false;
}

bool PResource::Save(Storage storage) const {
    if (Name().IsEmpty()) {
        ConsoleErr << "cant save unamed resource\n";
        return false;
    }
    if (!descriptor_.IsSharedFile() || storage == Storage::kOwnFile) {
        PFile file{descriptor_.FileName(Name()), kWriteBinary};
        if (file.IsOpen()) WriteFile(file);
        return file.Close();
    }
    if (!CurrentSaving) return false;
    if (std::ranges::count(CurrentSaving->savedResources, this) == 0) {
        CurrentSaving->savedResources.push_back(this);
        WriteFile(CurrentSaving->file);
    }
    return CurrentSaving->file.Ok();
}

void PResource::WriteFile(PFile& file) const {
    Saving outermost{file, {}};
    const bool embedded = CurrentSaving && &CurrentSaving->file == &file;
    const ScopedValue saving{CurrentSaving, embedded ? CurrentSaving : &outermost};
    // A field has one way to its member, for reading and for writing. Nothing is changed here.
    auto& self = const_cast<PResource&>(*this);

    PFileHeader{GetClassName(), kResourceVersion}.Save(file);
    ImageDirectory directory;
    ForEachField(self, [&](const PFieldDescriptor& field, std::size_t, void*) {
        directory.fields.push_back({field.NameHash(), 0});
    });
    const std::uint32_t directoryPosition = Position(file);
    directory.Write(file);

    auto entry = directory.fields.begin();
    ForEachField(self, [&](const PFieldDescriptor& field, std::size_t, void* owner) {
        entry->place = Position(file);
        ++entry;
        field.WriteFrom(file, owner);
    });
    directory.ownData = Position(file);
    SaveData(file);
    directory.end = Position(file);

    file.SeekTo(directoryPosition);
    directory.Write(file);
    file.SeekTo(directory.end);
}
