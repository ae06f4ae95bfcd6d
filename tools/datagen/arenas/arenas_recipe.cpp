#include <filesystem>
#include <optional>

#include "core/files/search_path.h"
#include "datagen/arenas/arena_files.h"
#include "datagen/arenas/views.h"
#include "datagen/common/palettes.h"
#include "datagen/frame/parallel.h"
#include "datagen/frame/preview.h"
#include "datagen/kit/saving/pictures.h"
#include "datagen/kit/saving/resources.h"

namespace datagen {
namespace {

std::vector<Arena> BuildArenas() {
    const int stages = static_cast<int>(Lands().size()) * kStagesPerLand;
    std::vector<Arena> arenas(stages);
    ParallelFor(stages, [&](int stage) { arenas[stage] = BuildArena(PlanOfStage(stage)); });

    std::string faults;
    for (const Arena& arena : arenas) {
        for (const std::string& fault : arena.faults) faults += "\n" + fault;
    }
    if (!faults.empty()) Abandon("some arenas cannot be played:" + faults);
    return arenas;
}

void MakeArenas() {
    const std::vector<Arena> arenas = BuildArenas();
    std::vector<std::optional<Palette>> palettes(Lands().size());
    ParallelFor(std::ssize(palettes), [&](int land) {
        palettes[land] = ChoosePalette(std::span{arenas}.subspan(land * kStagesPerLand, kStagesPerLand));
    });

    SaveSharedFiles(arenas, *palettes.front());
    GetSearchPaths().Append(String{std::filesystem::current_path().string() + "/"});  // for the arenas' own folders
    for (int stage = 0; stage < std::ssize(arenas); ++stage) {
        const Arena& arena = arenas[stage];
        const Palette& palette = *palettes[stage / kStagesPerLand];
        if (stage % kStagesPerLand == 0) SaveLand(*arena.plan.land, palette);
        const Subfolder folder{arena.plan.name};
        SaveArena(arena, palette);
        SaveBitmap(Numbered("lev", stage + 1, 1), PhotographArena(arena, palette), Dither::kNone, FrontEndPalette());
        if (PreviewsWanted()) Preview(arena.plan.name + "_map", DrawMap(arena));
    }
}

const Recipe kArenas{"arenas", Pack::kLevels, MakeArenas};

}  // namespace
}  // namespace datagen
