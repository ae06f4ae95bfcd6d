#include "scene/shader_state.h"

#include "imaging/colour/blend_table.h"
#include "imaging/colour/color_tables.h"
#include "imaging/shader.h"

namespace {

constexpr std::uint32_t kShaded = RenderFlags::kLit | RenderFlags::kGouraud;

const std::uint8_t* EntriesOf(const PColorLut* table) { return table ? table->Entries() : nullptr; }

const std::uint8_t* ShadesOf(const PColorLut* table, int colour) {
    return EntriesOf(table) ? table->Row(colour) : nullptr;
}

RasterTexture TextureOf(const PShader& shader) {
    const PBitmap* bitmap = shader.Texture();
    if (!bitmap || !bitmap->HasPixels()) return {};
    return {bitmap->Pixels(), bitmap->BytesPerPixel(), shader.Log2Width(), bitmap->Width() - 1, bitmap->Height() - 1};
}

}  // namespace

RasterState RasterStateFor(const PShader& shader) {
    RasterState state{.flags = shader.Flags()};
    if (state.flags & RenderFlags::kBlendRamp) {
        const bool descending = (state.flags & RenderFlags::kDescendingRamp) && LinearRampDown;
        state.shades = ShadesOf(descending ? LinearRampDown : LinearRampUp, shader.ColourIndex());
        state.rampMix = EntriesOf(AlphaMix);
        return state;
    }

    const bool textured = state.flags & RenderFlags::kTextured;
    if (textured) state.texture = TextureOf(shader);

    if (const PBlendTable* material = shader.BlendTable(); material && (state.flags & kShaded)) {
        const bool shadesBackground = (state.flags & RenderFlags::kGouraud) && (state.flags & RenderFlags::kAdditive);
        state.shades = textured || shadesBackground ? EntriesOf(material->ShadeByColour())
                                                    : ShadesOf(material->ColourByShade(), shader.ColourIndex());
    }
    if (!state.shades) state.flags &= ~kShaded;
    return state;
}
