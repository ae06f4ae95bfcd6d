#include "arena/effects/particles/particle_type.h"

#include <algorithm>
#include <tuple>

#include "arena/effects/record_fields.h"

namespace {

enum class TypeCode : std::int32_t { kSprite, kAnimation, kMesh, kTexturedMesh, kTrail };

constexpr std::uint32_t kOwnedByUsers = 0x01;
constexpr std::uint32_t kKeepsWind = 0x02;
constexpr std::uint32_t kDiesAtRest = 0x04;
constexpr std::uint32_t kDoubledTrail = 0x08;
constexpr std::uint32_t kGroundColour = 0x10;

constexpr std::int32_t kFillerWord = 1;

// What a look adds to the first two words of the record.
struct LookHeader {
    TypeCode code;
    std::uint32_t flags = 0;
};

LookHeader HeaderOf(const SpriteLook&) { return {TypeCode::kSprite}; }
LookHeader HeaderOf(const AnimationLook&) { return {TypeCode::kAnimation}; }
LookHeader HeaderOf(const TrailLook& look) { return {TypeCode::kTrail, look.doubled ? kDoubledTrail : 0}; }
LookHeader HeaderOf(const MeshLook& look) {
    return {look.animatedTexture ? TypeCode::kTexturedMesh : TypeCode::kMesh,
            look.takesGroundColour ? kGroundColour : 0};
}

// The fields of each look, in the order of the record.
auto FieldsOf(SpriteLook& look) { return std::tie(look.scale, look.table); }
auto FieldsOf(AnimationLook& look) { return std::tie(look.scale, look.timeScale, look.table); }
auto FieldsOf(MeshLook& look) { return std::tie(look.scale, look.spin); }
auto FieldsOf(TrailLook& look) { return std::tie(look.width, look.colour); }

using ::ReadField;
using ::WriteField;

void WriteField(ByteWriter& out, const SharedTable& table) { out.Text(table.ref ? table.ref->Name() : String{}); }

void ReadField(ByteReader& in, SharedTable& table) {
    const String name = ReadResourceName(in);
    if (in.Ok() && !name.IsEmpty()) table.ref = FindColorLut(name);
}

template <class Look>
void WriteLook(ByteWriter& out, Look look) {
    std::apply([&](const auto&... field) { (WriteField(out, field), ...); }, FieldsOf(look));
}

template <class Look>
Look ReadLook(ByteReader& in, Look look) {
    std::apply([&](auto&... field) { (ReadField(in, field), ...); }, FieldsOf(look));
    return look;
}

decltype(ParticleType::look) ReadAnyLook(ByteReader& in, const LookHeader& header) {
    switch (header.code) {
        case TypeCode::kSprite: return ReadLook(in, SpriteLook{});
        case TypeCode::kAnimation: return ReadLook(in, AnimationLook{});
        case TypeCode::kMesh:
        case TypeCode::kTexturedMesh:
            return ReadLook(in, MeshLook{.takesGroundColour = (header.flags & kGroundColour) != 0,
                                         .animatedTexture = header.code == TypeCode::kTexturedMesh});
        case TypeCode::kTrail: return ReadLook(in, TrailLook{.doubled = (header.flags & kDoubledTrail) != 0});
    }
    in.Fail();
    return {};
}

template <class T>
void ReadRange(ByteReader& in, RandomRange<T>& range) {
    range.min = ReadValue<T>(in);
    range.max = ReadValue<T>(in);
}

}  // namespace

void ParticleType::Write(ByteWriter& out, bool keepsWind) const {
    const LookHeader header = std::visit([](const auto& any) { return HeaderOf(any); }, look);
    const int nameCount = std::clamp(static_cast<int>(names.size()), 1, kMaxNames);

    out.Write(header.code);
    out.UInt32(header.flags | kOwnedByUsers | (keepsWind ? kKeepsWind : 0) | (diesAtRest ? kDiesAtRest : 0));
    WriteField(out.Int32(nameCount - 1), nameCurve);
    out.Write(life).Write(speed).Write(mass).Write(drag).Write(bounce);
    out.Write(groundRule).Int32(groundLimit).Int32(kFillerWord);
    for (int index = 0; index < nameCount; ++index) out.Text(names.empty() ? String{} : names[index]);
    std::visit([&](const auto& any) { WriteLook(out, any); }, look);
}

ParticleType ParticleType::Read(ByteReader& in) {
    const LookHeader header{in.Read<TypeCode>(), in.UInt32()};
    const int lastName = in.Int32();
    if (lastName < 0 || lastName >= kMaxNames) in.Fail();

    ParticleType type{.diesAtRest = (header.flags & kDiesAtRest) != 0};
    ReadField(in, type.nameCurve);
    ReadRange(in, type.life);
    for (RandomRange<float>* range : {&type.speed, &type.mass, &type.drag, &type.bounce}) ReadRange(in, *range);
    type.groundRule = in.Read<GroundRule>();
    type.groundLimit = in.Int32();
    in.Skip(sizeof kFillerWord);
    for (int index = 0; index <= lastName && in.Ok(); ++index) type.names.push_back(ReadResourceName(in));
    type.look = ReadAnyLook(in, header);
    return type;
}

SharedParticleType MakeTrail(const AnimatedFloat& width, const AnimatedVec3& colour) {
    return MakeParticleType({.look = TrailLook{.width = width, .colour = colour, .doubled = true}, .mass = kTrailMass});
}
