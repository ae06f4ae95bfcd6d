// Declaring a resource class's persistent fields. A field is a name and a way to reach a member, and the member's type
// decides how it is stored:
//
//     a number, an enum, a colour, Vec3, AngleTriple   as it lies in memory
//     bool                                             a 32-bit switch
//     String                                           its length, then its characters
//     Ref<T>                                           the names of the class and the resource
//     PArray<E>, PGrid<E>                              element by element; a third entry lists the members of E
//
//     ResourceClass<PTrack> PTrack::Class{
//         {.name = "PTrack", .fileType = "trk", .dictionarySize = 64},
//         {
//             {"Closed", &PTrack::closed_},
//             {"Start x", [](PTrack& track) -> float& { return track.start_.x; }},
//             {"Gates", &PTrack::gates_, {{"Mesh", &Gate::mesh}, {"Angles", &Gate::angles}, {"Pad", Filler<2>{}}}},
//             {"Colors", &PTrack::colours_, {{"Color", WholeElement{}}}},
//         }};
//
// Numbered families of fields can be put into a FieldList by a loop. A field that a file lacks keeps its value.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>

#include "core/containers/array.h"
#include "core/containers/grid.h"
#include "core/resources/field_descriptor.h"

// In place of a member: bytes that files hold and nothing reads. They are written as zeros.
template <int kSize>
struct Filler {
    std::array<std::uint8_t, kSize> operator()(const auto&) const { return {}; }
};

// In place of a member: the element itself, for an array of simple values.
struct WholeElement {
    auto& operator()(auto& element) const { return element; }
};

// How a value of each type is stored.
template <class Value>
struct FieldForm {
    static_assert(std::is_trivially_copyable_v<Value> && !std::is_pointer_v<Value>, "this type cannot be a field");
    static_assert(sizeof(Value) <= sizeof(Vec3) && sizeof(Value) != 8, "numbers are stored in 32 bits at most");

    static constexpr int kSize = sizeof(Value);
    static constexpr bool kPlain = true;
    void Read(PFile& file, Value& value) const { value = file.ReadValue<Value>(); }
    void Write(PFile& file, const Value& value) const { file.WriteValue(value); }
};

template <>
struct FieldForm<bool> {
    static constexpr int kSize = 4;
    static constexpr bool kPlain = true;
    void Read(PFile& file, bool& value) const { value = file.ReadInt32() != 0; }
    void Write(PFile& file, bool value) const { file.WriteInt32(value); }
};

template <>
struct FieldForm<String> {
    static constexpr int kSize = 4;
    static constexpr bool kPlain = false;
    void Read(PFile& file, String& text) const { text = file.ReadString(); }
    void Write(PFile& file, const String& text) const { file.WriteString(text); }
};

template <class T>
struct FieldForm<Ref<T>> {
    static constexpr int kSize = 4;
    static constexpr bool kPlain = false;
    void Read(PFile& file, Ref<T>& reference) const { reference = StaticRefCast<T>(ReadReference(file, T::Class)); }
    void Write(PFile& file, const Ref<T>& reference) const { WriteReference(file, reference.Get()); }
};

template <class Element>
struct FieldForm<PArray<Element>> {
    static constexpr int kSize = 16;
    static constexpr bool kPlain = false;

    void Read(PFile& file, PArray<Element>& array) const {
        const PFieldLayout::Mapping mapping = layout.MapStored(file);
        PArray<Element> stored(file.ReadCount(mapping.PositionsSize()));
        for (Element& element : stored) layout.ReadElement(file, mapping, &element);
        if (file.Ok()) array = std::move(stored);
    }
    void Write(PFile& file, PArray<Element>& array) const {
        layout.WriteDirectory(file);
        file.WriteInt32(array.Count());
        for (Element& element : array) layout.WriteElement(file, &element);
    }

    PFieldLayout layout;
};

template <class Element>
struct FieldForm<PGrid<Element>> {
    static constexpr int kSize = 24;
    static constexpr bool kPlain = false;

    void Read(PFile& file, PGrid<Element>& grid) const {
        const PFieldLayout::Mapping mapping = layout.MapStored(file);
        const auto [width, height] = ReadGridDimensions(file, mapping.PositionsSize());
        PGrid<Element> stored;
        stored.SetDimensions(width, height);
        for (Element& element : stored) layout.ReadElement(file, mapping, &element);
        if (file.Ok()) grid = std::move(stored);
    }
    void Write(PFile& file, PGrid<Element>& grid) const {
        layout.WriteDirectory(file);
        file.WriteInt32(grid.Width());
        file.WriteInt32(grid.Height());
        for (Element& element : grid) layout.WriteElement(file, &element);
    }

    PFieldLayout layout;
};

// One field of an `Owner`.
template <class Owner>
class Field {
    template <class Access>
    using ValueOf = std::remove_reference_t<std::invoke_result_t<const Access&, Owner&>>;

public:
    template <std::invocable<Owner&> Access>
    Field(std::string_view name, Access access) : descriptor_{new Binding<Access>{name, access, {}}} {}

    template <std::invocable<Owner&> Access>
    Field(std::string_view name, Access access, const FieldList<typename ValueOf<Access>::value_type>& members)
        : descriptor_{new Binding<Access>{name, access, {PFieldLayout{members.Descriptors()}}}} {}

private:
    friend class FieldList<Owner>;

    template <class Access>
    class Binding final : public PFieldDescriptor {
    public:
        using Form = FieldForm<ValueOf<Access>>;

        Binding(std::string_view name, Access access, Form form)
            : PFieldDescriptor{name, Form::kSize, Form::kPlain}, access_{access}, form_{std::move(form)} {}

        void ReadInto(PFile& file, void* owner) const override {
            auto&& value = std::invoke(access_, *static_cast<Owner*>(owner));
            form_.Read(file, value);
        }
        void WriteFrom(PFile& file, void* owner) const override {
            form_.Write(file, std::invoke(access_, *static_cast<Owner*>(owner)));
        }

    private:
        Access access_;
        Form form_;
    };

    std::shared_ptr<const PFieldDescriptor> descriptor_;
};

// The fields of an `Owner`, in the order they are stored.
template <class Owner>
class FieldList {
public:
    FieldList() = default;
    FieldList(std::initializer_list<Field<Owner>> fields) {
        for (const Field<Owner>& field : fields) AddField(field);
    }

    void AddField(const Field<Owner>& field) { descriptors_.push_back(field.descriptor_); }
    const FieldDescriptors& Descriptors() const { return descriptors_; }

private:
    FieldDescriptors descriptors_;
};
