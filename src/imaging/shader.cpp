#include "imaging/shader.h"

#include <bit>

#include "core/bytes.h"
#include "core/console/streams.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/colour/blend_table.h"
#include "imaging/colour/remapping_palette.h"

namespace {

constexpr std::uint32_t kRecordVersion = 2;
constexpr std::uint32_t kFirstVersionWithFlags = 2;
constexpr std::uint32_t kStoredFlags = RenderFlags::kAdditive | RenderFlags::kColourKey;

std::uint8_t Log2(int size) { return static_cast<std::uint8_t>(std::bit_width(static_cast<unsigned>(size) >> 1)); }

bool CanBeTexture(const PBitmap* bitmap) {
    return bitmap && !bitmap->IsCoded() && bitmap->Kind() != BitmapKind::kTrueColour;
}

// Without a bitmap the sizes stay: texture coordinates that were scaled by them must be scaled back by them.
void Hold(ShaderTexture& texture, PBitmap* bitmap) {
    if (CanBeTexture(bitmap)) {
        texture = {Ref<PBitmap>::Share(bitmap), Log2(bitmap->Width()), Log2(bitmap->Height())};
    } else {
        texture.bitmap.Reset();
    }
}

bool HasPixels(const ShaderTexture& texture) { return texture.bitmap && texture.bitmap->HasPixels(); }

}  // namespace

PShader::PShader() { SetColour(colour_); }

void PShader::SetColour(Colour colour) {
    const PPalette* palette = CurrentRemap();
    SetColour(colour, palette ? palette->Nearest(colour) : colourIndex_);
}

void PShader::SetColour(Colour colour, std::uint8_t index) {
    colour_ = colour;
    colourIndex_ = index;
}

void PShader::Grant(std::uint32_t flags) {
    flags_ |= flags;
    flagMask_ |= flags;
}

void PShader::Revoke(std::uint32_t flags) {
    flags_ &= ~flags;
    flagMask_ &= ~flags;
}

void PShader::SetTexture(PBitmap* bitmap) {
    Hold(texture_, bitmap);
    Revoke(RenderFlags::kTextured | RenderFlags::kBump);
    if (!HasPixels(texture_)) return;
    Grant(RenderFlags::kTextured);
    if (bitmap->BytesPerPixel() == 2) Grant(RenderFlags::kBump);
}

void PShader::SetSecondTexture(PBitmap* bitmap) {
    Hold(secondTexture_, bitmap);
    // The fillers take their heights from the first texture, and would read past one that has none.
    const bool lacksHeights = HasPixels(texture_) && Texture()->BytesPerPixel() != 2;
    if (HasPixels(secondTexture_) && !lacksHeights) Grant(RenderFlags::kBump);
}

void PShader::ClearTexture() {
    SetTexture(nullptr);
    blendTable_ = nullptr;
}

void PShader::SetBlendTable(PBlendTable* table) {
    blendTable_ = table;
    if (table && table->ColourByShade()) Grant(RenderFlags::kLit | RenderFlags::kGouraud);
}

void PShader::Resolve() {
    PBlendTable* named = FindBlendTable(blendTableName_);
    SetBlendTable(named ? named : DefaultBlendTable);
    SetTexture(textureName_.IsEmpty() ? nullptr : FindPlanarBitmap(textureName_).Get());
    SetColour(colour_);
}

void PShader::CopyFrom(const PShader& other) {
    *this = other;
    SetBlendTable(blendTable_);
    SetTexture(Texture());
    SetSecondTexture(secondTexture_.bitmap.Get());
    SetColour(colour_);
}

void PShader::Read(ByteReader& in) {
    PShader read = *this;
    const std::uint32_t version = in.UInt32();
    if (in.Ok() && version == 0) ConsoleErr << "Lower PShader file version !\n";
    read.name_ = in.Text();
    read.blendTableName_ = in.Text();
    read.textureName_ = in.Text();
    read.secondName_ = in.Text();
    read.colourIndex_ = static_cast<std::uint8_t>(in.UInt32());
    read.colour_ = in.Read<Colour>();
    read.flags_ = version >= kFirstVersionWithFlags ? in.UInt32() & kStoredFlags : 0;
    if (!in.Ok()) return;
    *this = std::move(read);
    Resolve();
}

void PShader::Write(ByteWriter& out) const {
    out.UInt32(kRecordVersion).Text(name_).Text(blendTableName_).Text(textureName_).Text(secondName_);
    out.UInt32(colourIndex_).Write(colour_).UInt32(flags_);
}
