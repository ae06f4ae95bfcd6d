#include "imaging/bitmap/rlc_bitmap.h"

#include "imaging/bitmap/run_codes.h"

ResourceClass<PRlcBitmap> PRlcBitmap::Class{
    {.name = "PRlcBitmap", .parent = &PBitmap::Class, .fileType = "rbt", .dictionarySize = 4096}};

bool PRlcBitmap::Create(int width, int height, ByteBuffer block, PPalette* palette) {
    if (!IsSoundSize(width, height, 1) || !RowsStayInsideBlock(block, width, height)) return false;
    Assign(palette ? BitmapKind::kPalettised : BitmapKind::kNoPalette, width, height, 1, std::move(block));
    AttachPalette(Ref<PPalette>::Share(palette));
    return true;
}

void PRlcBitmap::Remap(PPalette* target, int first, int last) {
    if (!Palette() || !target || Kind() == BitmapKind::kTrueColour) return;

    ByteBuffer block(PixelBlock().begin(), PixelBlock().end());
    for (std::size_t at = Height() * kRowOffsetBytes; at < block.size();) {
        const RunCode run = RunCode::Decode(block[at++]);
        for (const std::size_t end = std::min(at + run.DataBytes(), block.size()); at < end; ++at) {
            block[at] = target->NearestInRange(Palette()->ColourAt(block[at]), first, last);
        }
    }
    // Where rows overlap, what this walk took for a pixel may be a code to another row.
    if (HasPixels() && !SetPixels(std::move(block))) ReportDamage();
    if (Palette()) AttachPalette(Ref<PPalette>::Share(target));
}
