#pragma once

#include <cstdint>

#include "core/containers/grid.h"
#include "core/resources/resource.h"
#include "imaging/colour/remapping_palette.h"
#include "world/terrain/tile.h"

class PLandscape;

struct PLandscapeCell {
    Ref<PTile> tile;                 // null in an empty cell
    std::uint32_t baseAltitude = 0;  // in steps of 8 world units
};

// What a landscape needs of the renderer, which sets `LandscapeRendering` when the program starts.
class LandscapeRenderService {
public:
    virtual void OnLoaded(PLandscape& landscape) = 0;
    virtual void OnPurged(PLandscape& landscape) = 0;

    // The view's height counts from the ground.
    virtual void Draw3D(PLandscape& landscape, PScreen& target, const ViewSpec& view) = 0;

    // The column and row of the tile under a pixel, or -1 for both.
    virtual ScreenPoint Pick3D(PLandscape& landscape, PScreen& target, const ViewSpec& view, ScreenPoint pixel) = 0;

protected:
    ~LandscapeRenderService() = default;
};

inline LandscapeRenderService* LandscapeRendering = nullptr;

// An arena's terrain: a grid of tiles, with the palette and the sky that go with it.
//
// To make a landscape's file: `Class.Create`, `SetName`, fill the public members, `Save`. The tiles need names, and go
// into that file; their bitmaps, the sky and the palette must be saved by themselves.
class PLandscape final : public PResource {
public:
    static ResourceClass<PLandscape> Class;

    // The `ViewItem::kind` of a tile.
    static constexpr int kTileItem = 1;

    PLandscape();
    ~PLandscape() override;

    // In tiles.
    int Width() const { return map.Width(); }
    int Height() const { return map.Height(); }

    // Null off the grid.
    const PLandscapeCell* FindCell(int column, int row) const {
        return map.Contains(column, row) ? &map.At(column, row) : nullptr;
    }

    // These take a world point, and give 0 off the grid and where there is no tile. Heights come in steps of 8.
    float AltitudeAt(float x, float z) const;
    float AreaAltitudeAt(float x, float z) const;  // of the 4 x 4 map cells around the point
    std::uint8_t ColorAt(float x, float z) const;

    // Makes `picture` a map of the colours, 64 pixels to a tile.
    void Dump(PPlanarBitmap& picture) const;
    using PResource::Dump;

    // Makes the palette current, shows it, builds the colour tables for it, and hands the landscape to the renderer.
    void AfterLoad() override;
    void Reset() override;
    void Purge() override;

    // Draws the terrain, from above or in perspective as `topView` says; the sub-view is the sky's picture.
    bool Render(PScreen* target, const ViewSpec* view) override;
    ScreenPoint ViewPoint(PScreen* target, const ViewSpec* view, float x, float z) override;
    ViewItem Pick(PScreen* target, const ViewSpec* view, int x, int y) override;
    ViewBox PickBounds(PScreen* target, const ViewItem& item) override;
    ViewOptions ViewInfo() override;

    PGrid<PLandscapeCell> map;
    std::int32_t originX = 0;  // the map cell in which the world's origin lies
    std::int32_t originZ = 0;
    Ref<PRemappingPalette> palette;
    Ref<PPlanarBitmap> sky;
    std::uint8_t skyColour = 0;  // fills what the sky's picture leaves; it is not stored

    // How `Render` draws.
    bool topView = true;
    bool compass = false;
    bool interpolation = true;
    bool halfResolution = false;
    bool viewTextures = true;

private:
    // A map cell: the tile's cell of the grid, if it has pixels, and the place in that tile.
    struct Spot {
        const PLandscapeCell* cell;
        int x;
        int z;
    };

    Spot SpotAt(std::int64_t mapColumn, std::int64_t mapRow) const;
    Spot SpotUnder(float x, float z) const;
    std::uint8_t ColourOf(std::int64_t mapColumn, std::int64_t mapRow) const;
    void DrawTopView(PScreen& target, const Vec3& centre) const;
};

// Null, after a message, when there is no such file.
Ref<PLandscape> FindLandscape(const String& name);

// The landscape that was made or found last, while it exists.
inline PLandscape* CurrentLandscape() { return PLandscape::Class.Current(); }
