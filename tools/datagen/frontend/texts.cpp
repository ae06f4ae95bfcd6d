// The English texts. They lie loose beside the programs, where a translator can add others.

#include "datagen/frame/recipe.h"

namespace datagen {
namespace {

// A scroller sees a blank row only where the line holds a carriage return.
std::string WithCarriageReturns(std::string_view text) {
    std::string result;
    for (const char character : text) {
        if (character == '\n') result += '\r';
        result += character;
    }
    return result;
}

void MakeTexts() {
    for (const std::string name : {"lang9.txt", "credit9.txt", "info9.txt", "end9.txt"}) {
        EmitFile(name, WithCarriageReturns(ReadDataFile("texts/" + name)));
    }
}

const Recipe kTexts{"texts", Pack::kLoose, MakeTexts};

}  // namespace
}  // namespace datagen
