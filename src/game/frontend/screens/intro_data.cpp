#include "game/frontend/screens/intro_data.h"

#include <vector>

#include "game/frontend/screens/screen_parts.h"
#include "game/frontend/screens/top_mesh.h"
#include "imaging/bitmap/planar_bitmap.h"
#include "match/match_state.h"
#include "match/pilots.h"

namespace {

std::vector<Ref<PResource>> IntroData;

}  // namespace

void LoadIntroData() {
    for (const Pilot& pilot : Pilots) IntroData.push_back(FindPortrait(pilot));
    for (int stage = 0; stage < kStageCount; ++stage) IntroData.push_back(FindPlanarBitmap(StagePictureName(stage)));

    // These are never shown themselves: every later look-up gets a copy.
    for (int type = 0; type < kVehicleTypeCount; ++type) {
        const Ref<SKTopMesh> model = FindSKTopMesh(VehicleModelName(static_cast<VehicleType>(type)));
        if (model) model->Disable();
        IntroData.push_back(model);
    }
}

void UnloadIntroData() { IntroData.clear(); }

String StagePictureName(int stage) { return Format("lev%d", stage + 1); }

String StageName(int stage) { return LanguageText(Format("map%d", stage + 1)); }
