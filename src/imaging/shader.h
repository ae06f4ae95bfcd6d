#pragma once

#include <cstdint>

#include "core/ref.h"
#include "core/text/string.h"
#include "imaging/bitmap/bitmap.h"
#include "imaging/render_flags.h"

class ByteReader;
class ByteWriter;
class PBlendTable;

// A shader's hold on a texture, with the sizes that the triangle fillers address it by.
struct ShaderTexture {
    Ref<PBitmap> bitmap;
    std::uint8_t log2Width = 0;  // rounded down
    std::uint8_t log2Height = 0;
};

// The surface of a polygon or a screen-space quad: its flat colour, its texture, the blend table that shades it and
// the RenderFlags that choose its filler. It is a plain value and belongs to one owner.
class PShader {
public:
    PShader();

    String& Name() { return name_; }
    const String& Name() const { return name_; }

    // The names that Resolve looks up. The second texture's is only carried along.
    String& TextureName() { return textureName_; }
    const String& TextureName() const { return textureName_; }
    String& SecondName() { return secondName_; }
    const String& SecondName() const { return secondName_; }
    String& BlendTableName() { return blendTableName_; }
    const String& BlendTableName() const { return blendTableName_; }

    Colour FlatColour() const { return colour_; }
    std::uint8_t ColourIndex() const { return colourIndex_; }
    // Takes the index from the CurrentRemap, if there is one.
    void SetColour(Colour colour);
    void SetColour(Colour colour, std::uint8_t index);
    void SetColourIndex(std::uint8_t index) { colourIndex_ = index; }

    std::uint32_t Flags() const { return flags_; }
    // kTextured and kBump can be set only while there is a texture that bears them out.
    void SetFlags(std::uint32_t set, std::uint32_t clear) { flags_ = flagMask_ & (flags_ | set) & ~clear; }

    PBlendTable* BlendTable() const { return blendTable_; }
    PBitmap* Texture() const { return texture_.bitmap.Get(); }
    int Log2Width() const { return texture_.log2Width; }
    int Log2Height() const { return texture_.log2Height; }
    const ShaderTexture& SecondTexture() const { return secondTexture_; }

    // Takes a reference. A run-length coded or true-colour bitmap counts as none.
    void SetTexture(PBitmap* bitmap);
    void SetSecondTexture(PBitmap* bitmap);
    // Forgets the blend table too.
    void ClearTexture();

    // Finds the blend table and the texture by their names, and the colour's index.
    void Resolve();

    // Unlike assignment, brings the flags and the colour index up to date with the tables and palette of the moment.
    void CopyFrom(const PShader& other);

    // Reads a record and resolves it. If the reader fails, the shader stays as it was.
    void Read(ByteReader& in);
    void Write(ByteWriter& out) const;

private:
    void Grant(std::uint32_t flags);
    void Revoke(std::uint32_t flags);
    void SetBlendTable(PBlendTable* table);

    String name_;
    String textureName_;
    String secondName_;
    String blendTableName_;
    PBlendTable* blendTable_ = nullptr;
    ShaderTexture texture_;
    ShaderTexture secondTexture_;
    Colour colour_{};
    std::uint8_t colourIndex_ = 0;
    std::uint32_t flags_ = 0;
    std::uint32_t flagMask_ = ~(RenderFlags::kTextured | RenderFlags::kBump);
};
