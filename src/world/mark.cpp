#include "world/mark.h"

#include <numeric>

#include "core/resources/field.h"

namespace {

bool ContinuesRun(const MarkPlacement& previous, const MarkPlacement& entry) {
    return (entry.group == previous.group || entry.group == 0) && previous.mark &&
           previous.mark->type == entry.mark->type && previous.mark->Name() == entry.mark->Name();
}

}  // namespace

ResourceClass<PMark> PMark::Class{{.name = "PMark", .fileType = "mrk", .dictionarySize = 1024},
                                  {{"Mesh", &PMark::mesh}, {"Type", &PMark::type}}};

void PMark::AfterLoad() {
    if (!mesh) return;
    mesh->HideInView(kMainView);
    mesh->Disable();
}

std::vector<MarkGroup> BuildMarkGroups(std::span<const MarkPlacement> marks) {
    std::vector<MarkGroup> groups;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const MarkPlacement& entry = marks[i];
        if (entry.mesh || !entry.mark || entry.mark->type != PMark::kGroupedType) continue;
        if (groups.empty() || !ContinuesRun(marks[i - 1], entry)) groups.emplace_back();
        groups.back().positions.Add(entry.position);
    }
    for (auto& [positions, centre] : groups) {
        centre = std::accumulate(positions.begin(), positions.end(), Vec3Zero) / static_cast<float>(positions.Count());
    }
    return groups;
}
