#pragma once

#include <cstdint>

#include "core/resources/resource.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/tools/texture_pages.h"
#include "world/terrain/map_units.h"

// A tile's bitmap is a texture page: 128 x 128 cells, and below them 64 rows for the smaller levels.
inline constexpr int kTilePageRows = 192;
inline constexpr int kTileLevels = kTexturePageLevels;
inline constexpr int kDepthCueSets = kTexturePageSets;
inline constexpr int kMaxAltShift = 20;

// What a tile adds to the renderer's stepper mode and span mode.
inline constexpr unsigned kVoxelTileFlag = 0x08;
inline constexpr unsigned kTexturedTileFlag = 0x10;

// A square of 128 x 128 map cells. A landscape places tiles by reference and carries them inside its file; their
// bitmaps are files of their own. Everything that the renderer reads is plain data, refreshed by `AfterLoad`.
class PTile : public PResource {
public:
    static ResourceClass<PTile> Class;

    ~PTile() override;

    // The page, or null when the tile has no usable bitmap. Rows are 128 cells apart on every level.
    const std::uint8_t* Texels() const { return texels_; }
    int BytesPerCell() const { return stepperFlags_ & kVoxelTileFlag ? 2 : 1; }

    // Low-memory mode cuts a page down to level 0.
    bool HasLevel(int level) const { return texels_ && (level == 0 || hasSmallerLevels_); }

    // Where a level begins, in bytes from `Texels`.
    int LevelOffset(int level, int set) const { return TexturePageOrigins[set][level] * BytesPerCell(); }

    unsigned StepperFlags() const { return stepperFlags_; }
    unsigned SpanFlags() const { return spanFlags_; }

    // The largest altitude byte of level 0; 255 in a voxel tile without a page.
    int MaxAlt() const { return maxAlt_; }

    // An altitude byte counts steps of 8 / 2^AltShift world units. From 0 to kMaxAltShift.
    int AltShift() const { return altShift_; }
    void SetAltShift(int shift);

    // x and z are a column and a row inside the level. Both give 0 where the tile has no such data.
    int AltitudeAt(int x, int z, int level = 0) const;
    std::uint8_t ColorAt(int x, int z) const { return texels_ ? texels_[(z * kTileCells + x) * BytesPerCell()] : 0; }

    PPlanarBitmap* Bitmap() const { return bitmap_.Get(); }

    // Set the bitmap after filling it: this reads it as a load would.
    void SetBitmap(Ref<PPlanarBitmap> bitmap);

    // Its first three characters begin the names that an import gives to the tile and its bitmap.
    const String& AttachedWorldName() const { return attachedWorldName_; }
    void SetAttachedWorldName(const String& name) { attachedWorldName_ = name; }

    // A number for the tile's user; it is not stored.
    int Spare() const { return spare_; }
    void SetSpare(int value) { spare_ = value; }

    // A page of the wrong shape, or a shift out of range, gives an error line and a tile without a page.
    void AfterLoad() override;

    // Takes "colN.tga" and, as the kind of tile needs them, "altN.tga", "codN.tga" and the shift that "00_index.txt"
    // gives. The images are 128 x 128.
    String Import(const String& fileName) override;

    bool Render(PScreen* target, const ViewSpec* view) override;
    ViewOptions ViewInfo() override { return {.renders = true, .scales = true}; }

protected:
    PTile(PClassDescriptor& descriptor, unsigned stepperFlags, unsigned spanFlags);

    Ref<PPlanarBitmap> bitmap_;
    String attachedWorldName_;
    std::int32_t altShift_ = 0;
    std::int32_t maxAlt_ = 0;

private:
    bool IsSound() const;
    void ComputeMaxAlt();

    const std::uint8_t* texels_ = nullptr;
    unsigned stepperFlags_;
    unsigned spanFlags_;
    int spare_ = 0;
    bool hasSmallerLevels_ = false;
};

// One byte a cell, the colour. Its ground lies at the base height of the landscape's cell.
class PFlatTile final : public PTile {
public:
    static ResourceClass<PFlatTile> Class;

    PFlatTile() : PTile{Class, 0, 0} {}
};

// Two bytes a cell: the colour, then the altitude.
class PVoxelTile : public PTile {
public:
    static ResourceClass<PVoxelTile> Class;

    PVoxelTile() : PVoxelTile{Class, 0} {}

protected:
    PVoxelTile(PClassDescriptor& descriptor, unsigned spanFlags) : PTile{descriptor, kVoxelTileFlag, spanFlags} {}
};

// The altitude shift that the index file beside `inputPath` gives for an image, or else 0.
int ReadImportScale(const String& altitudeImage, const String& inputPath);
