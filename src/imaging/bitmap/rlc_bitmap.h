#pragma once

#include "imaging/bitmap/bitmap.h"

// A run-length coded bitmap (see run_codes.h), one byte a pixel: the form of cut-outs such as glyphs and sprites.
class PRlcBitmap final : public PBitmap {
public:
    static ResourceClass<PRlcBitmap> Class;
    PRlcBitmap() : PBitmap{Class, true} {}

    // Takes a coded block, such as EncodeRuns makes. False, with nothing changed, if its rows do not stay inside it.
    bool Create(int width, int height, ByteBuffer block, PPalette* palette);

    // Does nothing without a palette or a target.
    void Remap(PPalette* target, int first = 0, int last = kLastPaletteIndex) override;
};

inline Ref<PRlcBitmap> FindRlcBitmap(const String& name, Storage storage = Storage::kOwnFile, bool shared = true) {
    return PRlcBitmap::Class.FindOrLoad(name, storage, shared);
}
inline Ref<PRlcBitmap> CreateRlcBitmap(bool shared = true) { return PRlcBitmap::Class.Create(shared); }
inline bool RlcBitmapFileExists(std::string_view name) { return PRlcBitmap::Class.FileExists(name); }
