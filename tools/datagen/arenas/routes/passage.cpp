#include "datagen/arenas/routes/passage.h"

#include <numbers>

namespace datagen {

bool IsObstacle(const Relief& relief, Point at) {
    constexpr float kHighestScree = 40, kSafeFromAcid = 40, kSteepest = 0.6f, kProbe = 96;
    const ReliefCell& cell = relief.CellAt(at);
    if (cell.rise > kHighestScree || cell.height < kSafeFromAcid) return true;
    const auto ground = [&](float dx, float dz) {
        return relief.localities.Sample(relief.window.Place(at + Point{dx, dz}) * (1.0f / kBlockCells)).ground;
    };
    const float here = ground(0, 0);
    return Length({ground(kProbe, 0) - here, ground(0, kProbe) - here}) > kSteepest * kProbe;
}

Passage::Passage(const Plan& plan, const Relief& relief)
    : window_(relief.window),
      room_(relief.localities.Width(), relief.localities.Height()),
      reachable_(room_.Width(), room_.Height()) {
    constexpr float kDoorRadius = 150, kUnmeasured = 1e6f;
    room_.Generate([&](int x, int y) {
        const Point at = window_.Centre(x * kBlockCells + kBlockCells / 2, y * kBlockCells + kBlockCells / 2);
        const auto shuts = [&](const Site& site) { return Length(site.at - at) < kDoorRadius && site.Is("door"); };
        return IsObstacle(relief, at) || std::ranges::any_of(plan.sites, shuts) ? 0 : kUnmeasured;
    });
    MeasureRoom();
    const auto start = std::ranges::find_if(plan.sites, [](const Site& site) { return site.Is("start"); });
    if (start != plan.sites.end()) Flood(start->at);
}

float Passage::RoomAlong(Point from, Point to) const {
    const int steps = static_cast<int>(Length(to - from) / kStep) + 1;
    float least = Room(to);
    for (int i = 0; i < steps && least > 0; ++i) least = std::min(least, Room(from + (to - from) * (1.0f * i / steps)));
    return least;
}

bool Passage::IsReachable(Point at) const {
    const Point block = BlockOf(at);
    return reachable_.Nearest(static_cast<int>(block.x), static_cast<int>(block.y));
}

// Distances spread from the obstacles in one sweep down the grid and one back up.
void Passage::MeasureRoom() {
    constexpr float kDiagonal = kStep * std::numbers::sqrt2_v<float>;
    const int blocks = room_.Width() * room_.Height();
    for (const int way : {1, -1}) {
        for (int i = 0; i < blocks; ++i) {
            const int block = way > 0 ? i : blocks - 1 - i, x = block % room_.Width(), y = block / room_.Width();
            room_.At(x, y) =
                std::min({room_.At(x, y), room_.Nearest(x - way, y) + kStep, room_.Nearest(x, y - way) + kStep,
                          room_.Nearest(x - 1, y - way) + kDiagonal, room_.Nearest(x + 1, y - way) + kDiagonal});
        }
    }
}

void Passage::Flood(Point from) {
    std::vector<std::pair<int, int>> pending{{BlockOf(from).x, BlockOf(from).y}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (!room_.Contains(x, y) || reachable_.At(x, y) || room_.At(x, y) < kShipRadius) continue;
        reachable_.At(x, y) = true;
        pending.insert(pending.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
}

}  // namespace datagen
