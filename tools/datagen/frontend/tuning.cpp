// The tuning profile. Each program reads, and saves to, the ini file of its own name.

#include "datagen/frame/recipe.h"

namespace datagen {
namespace {

void MakeProfiles() {
    for (const char* name : {"skorv.ini", "skorv2.ini"}) EmitFile(name, ReadDataFile("skorv.ini"));
}

const Recipe kTuning{"tuning", Pack::kLoose, MakeProfiles};

}  // namespace
}  // namespace datagen
