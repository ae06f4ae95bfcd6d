#include "core/resources/field_descriptor.h"

#include <algorithm>

namespace {

constexpr std::string_view kNullReference = "NULL";

}  // namespace

std::vector<StoredField> ReadFieldDirectory(PFile& file) {
    std::vector<StoredField> directory(static_cast<std::size_t>(file.ReadCount(sizeof(StoredField))));
    for (StoredField& entry : directory) entry = file.ReadValue<StoredField>();
    return directory;
}

int FindStoredField(const std::vector<StoredField>& directory, const PFieldDescriptor& field, std::size_t expected) {
    if (expected < directory.size() && directory[expected].nameHash == field.NameHash()) {
        return static_cast<int>(expected);
    }
    const auto found = std::ranges::find(directory, field.NameHash(), &StoredField::nameHash);
    return found == directory.end() ? kNotStored : static_cast<int>(found - directory.begin());
}

PFieldLayout::PFieldLayout(FieldDescriptors members) : members_{std::move(members)} {
    for (const auto& member : members_) {
        offsets_.push_back(elementSize_);
        elementSize_ += static_cast<std::uint32_t>(member->Size());
        complex_ = complex_ || !member->IsPlain();
    }
}

PFieldLayout::Mapping PFieldLayout::MapStored(PFile& file) const {
    const std::vector<StoredField> stored = ReadFieldDirectory(file);
    const std::uint32_t storedSize = file.ReadUInt32();

    Mapping mapping{.storedCount = stored.size(),
                    .differ = stored.size() != members_.size() || storedSize != elementSize_};
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const int index = FindStoredField(stored, *members_[i], i);
        mapping.storedIndices.push_back(index);
        if (index != static_cast<int>(i) || stored[i].place != offsets_[i]) mapping.differ = true;
    }
    return mapping;
}

void PFieldLayout::ReadElement(PFile& file, const Mapping& mapping, void* element) const {
    if (!file.Ok()) return;
    const std::int64_t start = file.Tell() + static_cast<std::int64_t>(mapping.PositionsSize());
    if (!complex_ && !mapping.differ) {
        file.SeekTo(start);
        for (const auto& member : members_) member->ReadInto(file, element);
        return;
    }

    std::vector<std::uint32_t> positions(mapping.storedCount + 1);
    for (std::uint32_t& position : positions) position = file.ReadUInt32();
    // Positions that led backwards could have the same bytes read over and over.
    const std::uint32_t end = positions.back();
    if (!std::ranges::all_of(positions, [&](std::uint32_t at) { return at >= start && at <= end; })) file.Fail();

    for (std::size_t i = 0; i < members_.size() && file.Ok(); ++i) {
        const int index = mapping.storedIndices[i];
        if (index != kNotStored && file.SeekTo(positions[static_cast<std::size_t>(index)])) {
            members_[i]->ReadInto(file, element);
        }
    }
    if (std::cmp_greater(file.Tell(), end)) file.Fail();
    file.SeekTo(end);
}

void PFieldLayout::WriteDirectory(PFile& file) const {
    file.WriteUInt32(static_cast<std::uint32_t>(members_.size()));
    for (std::size_t i = 0; i < members_.size(); ++i) {
        file.WriteValue(StoredField{members_[i]->NameHash(), offsets_[i]});
    }
    file.WriteUInt32(elementSize_);
}

void PFieldLayout::WriteElement(PFile& file, void* element) const {
    if (members_.empty()) return;
    const int start = file.Tell();
    std::vector<std::int32_t> positions(members_.size() + 1);
    const auto writePositions = [&] {
        for (const std::int32_t position : positions) file.WriteInt32(position);
    };

    writePositions();
    for (std::size_t i = 0; i < members_.size(); ++i) {
        positions[i] = file.Tell();
        members_[i]->WriteFrom(file, element);
    }
    positions.back() = file.Tell();
    file.SeekTo(start);
    writePositions();
    file.SeekTo(positions.back());
}

std::pair<int, int> ReadGridDimensions(PFile& file, std::size_t elementSize) {
    const std::int32_t width = file.ReadInt32();
    const std::int32_t height = file.ReadInt32();
    const std::int64_t most = file.Remaining() / static_cast<std::int64_t>(elementSize);
    // A side is bounded even when the other is 0: users loop over each by itself.
    if (std::min(width, height) < 0 || std::max(width, height) > file.Size() || std::int64_t{width} * height > most) {
        file.Fail();
    }
    return file.Ok() ? std::pair{width, height} : std::pair{0, 0};
}

Ref<PResource> ReadReference(PFile& file, const PClassDescriptor& wanted) {
    const String className = file.ReadString();
    if (className == kNullReference) return nullptr;
    const String name = file.ReadString();
    if (!file.Ok() || name.IsEmpty()) return nullptr;

    PClassDescriptor* const type = FindClassByName(className);
    if (!type) return nullptr;
    if (!type->IsKindOf(wanted)) {
        ConsoleErr << className << " resource '" << name << "' is not a " << wanted.Name() << "\n";
        return nullptr;
    }
    return type->FindOrLoad(name, Storage::kEmbedded);
}

void WriteReference(PFile& file, const PResource* resource) {
    if (!resource) return file.WriteString(kNullReference);
    file.WriteString(resource->GetClassName());
    file.WriteString(resource->Name());
    if (resource->Descriptor().IsSharedFile()) resource->Save(Storage::kEmbedded);
}
