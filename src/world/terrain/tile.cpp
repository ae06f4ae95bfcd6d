#include "world/terrain/tile.h"

#include <algorithm>

#include "core/console/streams.h"
#include "core/resources/field.h"

namespace {

constexpr int kHighestAltitude = 255;

}  // namespace

ResourceClass<PTile> PTile::Class{{.name = "PTile"}};

ResourceClass<PFlatTile> PFlatTile::Class{
    {.name = "PFlatTile", .parent = &PTile::Class, .fileType = "ftl", .dictionarySize = 1024, .sharedFile = true},
    {{"Bitmap", &PFlatTile::bitmap_}, {"Attached world name", &PFlatTile::attachedWorldName_}}};

ResourceClass<PVoxelTile> PVoxelTile::Class{
    {.name = "PVoxelTile", .parent = &PTile::Class, .fileType = "vtl", .dictionarySize = 1024, .sharedFile = true},
    {
        {"Voxel bitmap", &PVoxelTile::bitmap_},
        {"Y scale", &PVoxelTile::altShift_},
        {"max alt", &PVoxelTile::maxAlt_},
        {"Attached world name", &PVoxelTile::attachedWorldName_},
    }};

PTile::PTile(PClassDescriptor& descriptor, unsigned stepperFlags, unsigned spanFlags)
    : PResource{descriptor}, stepperFlags_(stepperFlags), spanFlags_(spanFlags) {}

PTile::~PTile() = default;

void PTile::SetAltShift(int shift) { altShift_ = std::clamp(shift, 0, kMaxAltShift); }

void PTile::SetBitmap(Ref<PPlanarBitmap> bitmap) {
    bitmap_ = std::move(bitmap);
    AfterLoad();
}

int PTile::AltitudeAt(int x, int z, int level) const {
    if (!(stepperFlags_ & kVoxelTileFlag) || !HasLevel(level)) return 0;
    return texels_[LevelOffset(level, 0) + (z * kTileCells + x) * BytesPerCell() + 1];
}

void PTile::AfterLoad() {
    if (!IsSound()) {
        ConsoleErr << "Tile '" << Name() << "' has an invalid bitmap or Y scale\n";
        bitmap_.Reset();
        SetAltShift(altShift_);
    }
    texels_ = bitmap_ ? bitmap_->Pixels() : nullptr;
    hasSmallerLevels_ = bitmap_ && bitmap_->Height() == kTilePageRows;
    ComputeMaxAlt();
}

bool PTile::IsSound() const {
    if (altShift_ < 0 || altShift_ > kMaxAltShift) return false;
    return !bitmap_ ||
           (bitmap_->Pixels() && bitmap_->Width() == kTileCells && bitmap_->BytesPerPixel() == BytesPerCell() &&
            (bitmap_->Height() == kTileCells || bitmap_->Height() == kTilePageRows));
}

void PTile::ComputeMaxAlt() {
    maxAlt_ = 0;
    if (!(stepperFlags_ & kVoxelTileFlag)) return;
    if (!texels_) {
        maxAlt_ = kHighestAltitude;
        return;
    }
    for (int cell = 0; cell < kTileCells * kTileCells; ++cell) maxAlt_ = std::max<int>(maxAlt_, texels_[2 * cell + 1]);
}

bool PTile::Render(PScreen* target, const ViewSpec* view) { return bitmap_ && bitmap_->Render(target, view); }
