// A foreign image, imported in a running game. The first byte chooses a TGA or a PIX file for a bitmap, or a TGA file
// for a palette.
#include "imaging/bitmap/image_files.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "imaging/colour/palette.h"
#include "support/fuzz_game.h"
#include "support/input_file.h"

namespace {

enum class Use { kTgaBitmap, kPixBitmap, kTgaPalette, kCount };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame();
    ByteSpan rest{data, size};
    const auto use = static_cast<Use>(TakeChoice(rest, static_cast<std::size_t>(Use::kCount)));
    const String name = String{"input."} + (use == Use::kPixBitmap ? kPixExtension : kTgaExtension);
    WriteInputFile(name.CStr(), rest);

    if (use == Use::kTgaPalette) {
        PPalette::Class.Create()->Import(name);
    } else {
        PPlanarBitmap::Class.Create()->Import(name);
    }
    FuzzGame();
    return 0;
}
