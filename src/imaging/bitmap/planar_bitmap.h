#pragma once

#include "imaging/bitmap/bitmap.h"

// How Remap chooses between palette entries.
enum class ConversionMode {
    kNearest,
    kOrderedDither,
    kRowError,        // each pixel's error is carried to the next in the row
    kErrorDiffusion,  // and to the row below, with every other row taken backwards
    kNoise,
    kCheckerboard,   // between the two nearest entries
    kEdgeSmoothing,  // a checkerboard along the borders between areas of one entry
};

// A bitmap of plain pixels, of one to three planes: textures, pictures, tile pages and altitude maps.
class PPlanarBitmap : public PBitmap {
public:
    static constexpr float kDefaultDitherStrength = 0.2f;

    static ResourceClass<PPlanarBitmap> Class;
    PPlanarBitmap() : PPlanarBitmap{Class} {}

    // Starts a picture of zeros. With 0 bytes a pixel it gets what its kind needs. A palettised one gets the palette of
    // its own name, or else a new one. A size that is not sound gets an error line and false.
    bool Create(int width, int height, BitmapKind kind, int bytesPerPixel = 0);
    // Cuts rows off the bottom, or adds rows of zeros there.
    void SetHeight(int height);

    // Reads the TGA file `name`.tga or else the PIX file `name`.pix; with `hasExtension`, the file as named. False,
    // with nothing changed, when there is none or its format is unknown. What a short file lacks is 0.
    bool LoadImage(const String& name, bool hasExtension = false);
    // Loads an image as a texture: a square one is transposed, a true-colour one is given a palette, and if that is
    // 256 x 256 it becomes a faded page first. The bitmap takes the file's name.
    String Import(const String& fileName) override;
    // Writes the first plane of a palettised bitmap as a TGA file, whatever the name's extension.
    bool Export(const String& fileName) const;

    // A true-colour bitmap becomes palettised. Without a target the bitmap only loses its palette.
    void Remap(PPalette* target, int first = 0, int last = kLastPaletteIndex) override;
    // Gives a true-colour bitmap a palette of its own, in the entries first ... last, and remaps it to that.
    void ReduceTo8Bit(int first = 0, int last = kLastPaletteIndex);
    void ResetConversion();

    // Where a true-colour bitmap of the same size has one of the ReservedColours, the pixel takes its index.
    void MapReservedColours(const PBitmap& source);
    // The first plane of a bitmap of the same size becomes this one's second plane.
    void AddPlane(const PBitmap& other);
    // Exchanges the rows and columns of a square bitmap.
    void Transpose();
    // Takes a one-byte bitmap's brightness for a height, and replaces it by that relief's shading. The greater the
    // depth, the steeper the slopes. Each bit beyond 8 halves the result.
    void Emboss(const Vec3& lightDirection, int depth, int bits);

    // Copies the first plane to the screen's top-left corner, or over the whole screen, and shows its palette.
    bool View(PScreen* screen, bool scaled = false) const;
    bool Render(PScreen* screen, const ViewSpec* view) override { return View(screen, view && view->subView); }
    ViewOptions ViewInfo() override { return {.renders = true, .scales = true}; }

    // In low-memory mode a texture page also loses its reduced levels.
    void AfterLoad() override;
    void Reset() override { ResetConversion(); }
    int MemorySize() const override;

    ConversionMode conversionMode = ConversionMode::kNearest;
    float ditherStrength = kDefaultDitherStrength;  // of kOrderedDither and kNoise

protected:
    explicit PPlanarBitmap(PClassDescriptor& descriptor) : PBitmap{descriptor, false} {}

private:
    bool PairsWith(const PBitmap& other) const;
};

inline Ref<PPlanarBitmap> FindPlanarBitmap(const String& name, Storage storage = Storage::kOwnFile,
                                           bool shared = true) {
    return PPlanarBitmap::Class.FindOrLoad(name, storage, shared);
}
inline Ref<PPlanarBitmap> CreatePlanarBitmap(bool shared = true) { return PPlanarBitmap::Class.Create(shared); }
inline bool PlanarBitmapFileExists(std::string_view name) { return PPlanarBitmap::Class.FileExists(name); }
