#include "ai/paths/targets.h"

#include <algorithm>
#include <utility>

#include "arena/fixtures/bonus.h"
#include "core/maths/convert.h"
#include "world/world.h"

namespace {

constexpr int kObjectRadius = 8;

}  // namespace

bool AITarget::Accepts(int column, int row) const {
    return PathHeuristic(cell_.column, cell_.row, column, row) <= PathHeuristic(0, 0, radius_, 0);
}

void AITarget::MoveTo(const Vec3& position) {
    const PWorld& world = *CurrentWorld();
    cell_.SetFromWorld(position, ToInt(world.OriginX()), ToInt(world.OriginZ()));
}

AIObjectTarget::AIObjectTarget(const PWorldObject& object) : AITarget(kObjectRadius) { MoveTo(object.Position()); }

AIBonusTarget::AIBonusTarget(OBonus& bonus) : AIObjectTarget(bonus), bonus_(&bonus) {}

bool AIBonusTarget::IsEnabled() const { return bonus_ && bonus_->IsActive(); }

bool AITargetGroup::Accepts(int column, int row) const {
    return std::ranges::any_of(
        members_, [=](const AITargetBase* member) { return member->IsEnabled() && member->Accepts(column, row); });
}

void AITargetGroup::Add(std::unique_ptr<AITargetBase> owned) {
    Add(*owned);
    owned_.push_back(std::move(owned));
}

void AITargetGroup::Clear() {
    members_.clear();
    owned_.clear();
}

void ClearTargetGroups() {
    for (AITargetGroup* group : {&AIFuelBonusGroup, &AIShieldBonusGroup, &AIGeyserGroup, &AIShipGroup}) group->Clear();
}
