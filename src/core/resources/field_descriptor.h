// How persistent fields are read and written. Classes declare theirs through field.h.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/files/file.h"
#include "core/resources/resource.h"

// One named field of a resource, or one member of an array's elements.
class PFieldDescriptor {
public:
    virtual ~PFieldDescriptor() = default;

    // Files know a field only by this.
    std::uint32_t NameHash() const { return nameHash_; }
    // What the field counts for in the offsets and the element size that arrays and grids store.
    int Size() const { return size_; }
    // Whether it always takes just Size() bytes in a file.
    bool IsPlain() const { return plain_; }

    // Bad data fails the file.
    virtual void ReadInto(PFile& file, void* owner) const = 0;
    virtual void WriteFrom(PFile& file, void* owner) const = 0;

protected:
    PFieldDescriptor(std::string_view name, int size, bool plain)
        : nameHash_{String::Hash(name)}, size_{size}, plain_{plain} {}

private:
    std::uint32_t nameHash_;
    int size_;
    bool plain_;
};

// A name's hash and a number: a position in a resource's directory, an offset in that of an array.
struct StoredField {
    std::uint32_t nameHash;
    std::uint32_t place;
};

inline constexpr int kNotStored = -1;

// A 32-bit count, then that many entries.
std::vector<StoredField> ReadFieldDirectory(PFile& file);

// The index of the entry for `field`: `expected` if it is there, else the first, else kNotStored.
int FindStoredField(const std::vector<StoredField>& directory, const PFieldDescriptor& field, std::size_t expected);

// The members of an array's or a grid's elements. Their names are stored with the data, so that a file written with
// other members, or with the same in another order, can still be read.
class PFieldLayout {
public:
    // How the elements of one stored array relate to the members of today.
    struct Mapping {
        std::size_t storedCount = 0;
        std::vector<int> storedIndices;  // for each member; may be kNotStored
        bool differ = false;

        // Each element starts with the position of every stored member, and of its own end.
        std::size_t PositionsSize() const { return (storedCount + 1) * sizeof(std::uint32_t); }
    };

    explicit PFieldLayout(FieldDescriptors members);

    Mapping MapStored(PFile& file) const;
    void ReadElement(PFile& file, const Mapping& mapping, void* element) const;

    void WriteDirectory(PFile& file) const;
    void WriteElement(PFile& file, void* element) const;

private:
    FieldDescriptors members_;
    std::vector<std::uint32_t> offsets_;
    std::uint32_t elementSize_ = 0;
    bool complex_ = false;
};

// A grid's width and height. Like PFile::ReadCount, it fails and gives zeros when the elements cannot all follow.
std::pair<int, int> ReadGridDimensions(PFile& file, std::size_t elementSize);

// A reference is stored as the names of the class and the resource; one of a shared-file class brings the resource's
// image along when it is first mentioned. What is missing, or not of the `wanted` class, gives an error line and null.
Ref<PResource> ReadReference(PFile& file, const PClassDescriptor& wanted);
void WriteReference(PFile& file, const PResource* resource);
