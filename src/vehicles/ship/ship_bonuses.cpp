#include "vehicles/ship/ship_bonuses.h"

#include "core/clock.h"
#include "core/maths/convert.h"
#include "match/hud.h"
#include "vehicles/tuning/tuning.h"

namespace {

using namespace ShipEvent;

struct TimedBonus {
    std::uint32_t event;
    int ArenaTuning::*frames;
    std::string_view endKey;
};

constexpr TimedBonus kTimedBonuses[] = {
    {kSuperShield, &ArenaTuning::superShieldFrames, "boneofss"},
    {kRadarJam, &ArenaTuning::radarJamFrames, "boneofrj"},
    {kTripleDamage, &ArenaTuning::tripleDamageFrames, "boneoftd"},
};

constexpr std::uint32_t kStoreEvents = kShield | kFuel | kPrimaryAmmo | kSecondaryAmmo | kUpgrade;

}  // namespace

void ShipBonuses::Update(ShipSignals& signals, int slot) {
    signals.PostEvents(raised_);
    if (!(raised_ & kStoreEvents)) StartTimer();
    raised_ = 0;
    EndTimers(slot);
    Publish(slot);
}

void ShipBonuses::Clear(int slot) {
    *this = {};
    Publish(slot);
}

void ShipBonuses::StartTimer() {
    for (std::size_t i = 0; i < endTicks_.size(); ++i) {
        const TimedBonus& bonus = kTimedBonuses[i];
        if (!(raised_ & bonus.event)) continue;
        active_ |= bonus.event;
        endTicks_[i] = AddTicks(TickCount, ToInt(static_cast<double>(SharedTuning.*bonus.frames) * kTicksPerFrame));
        return;
    }
}

void ShipBonuses::EndTimers(int slot) {
    for (std::size_t i = 0; i < endTicks_.size(); ++i) {
        if (!Has(kTimedBonuses[i].event) || TicksSince(endTicks_[i]) <= 0) continue;
        active_ = 0;
        ShowMessage(kTimedBonuses[i].endKey, slot);
    }
}

void ShipBonuses::Publish(int slot) const {
    if (IsShipSlot(slot)) SlotBonusBits[slot] = active_;
}
