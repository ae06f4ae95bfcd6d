#pragma once

#include <string>
#include <string_view>

#include "datagen/kit/drawing/canvas.h"

// With --preview FOLDER the generator also writes every picture that it saves as a PNG file, in its final colours.
namespace datagen {

void SetPreviewFolder(std::string absolutePath);

// For a recipe that makes extra pictures only to be looked at.
bool PreviewsWanted();

// Writes NAME.png if previews are wanted. May be called from any thread.
void Preview(std::string_view name, const Canvas& picture);

}  // namespace datagen
