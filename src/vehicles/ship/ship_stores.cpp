#include "vehicles/ship/ship_stores.h"

#include <utility>

#include "match/hud.h"
#include "match/net_state.h"
#include "match/sound_bank.h"
#include "vehicles/ship/ship.h"
#include "vehicles/ship/switches.h"

namespace {

constexpr float kEmptyTank = -1;
constexpr float kChargedLossFactor = 2;

bool StoresChange() { return CounterSwitch && !IsClient(); }

}  // namespace

void ShipStores::Refill() {
    amounts_ = ship_.Ratings().initial;
    SetSecondaryLevel(ToInt(ship_.Ratings().initialSecondaryLevel));
}

bool ShipStores::AddFuel(int amount, Announce announce) {
    const Change change = Add({amounts_.fuel, ship_.Ratings().maximum.fuel, mayAnnounce_, "maxfuel"}, amount, announce);
    if (change == Change::kRefused && amount < 0 && StoresChange()) amounts_.fuel = kEmptyTank;
    return change == Change::kDone || (change == Change::kFilled && announce == Announce::kNo);
}

bool ShipStores::AddShield(int amount, Announce announce) {
    if (StoresChange() && amount > 0 && inShieldZone_ && !shieldCharge_) return true;
    const float factor = StoresChange() && amount < 0 ? SpendShieldCharge() : 1;
    const Store store{amounts_.shield, ship_.Ratings().maximum.shield, mayAnnounce_, "maxshield"};
    return Add(store, amount * factor, announce) != Change::kRefused;
}

bool ShipStores::AddPrimaryAmmo(int amount, Announce announce) {
    const Store store{amounts_.primaryAmmo, ship_.Ratings().maximum.primaryAmmo, mayAnnounce_, "maxpriammo"};
    return Add(store, amount, announce) != Change::kRefused;
}

bool ShipStores::AddSecondaryAmmo(int amount, Announce announce) {
    const Store store{amounts_.secondaryAmmo, ship_.Ratings().maximum.secondaryAmmo, mayAnnounceSecondary_,
                      "maxsecammo"};
    return Add(store, amount, announce) != Change::kRefused;
}

void ShipStores::SetInShieldZone(bool inside) {
    inShieldZone_ = inside;
    if (!inside) shieldCharge_ = true;
}

ShipStores::Change ShipStores::Add(const Store& store, float amount, Announce announce) {
    const float sum = store.value + amount;
    if (!IsClient()) {
        if (!CounterSwitch || amount == 0) return Change::kDone;
        if (amount < 0) {
            if (sum < 0) return Change::kRefused;
            store.value = sum;
            return Change::kDone;
        }
    }

    const bool wasFull = store.value == store.maximum;
    if (!wasFull && sum <= store.maximum) {
        if (!IsClient()) store.value = sum;
        store.mayAnnounce = true;
        return Change::kDone;
    }

    AnnounceFull(store, announce);
    if (wasFull || IsClient()) return Change::kRefused;
    store.value = store.maximum;
    return Change::kFilled;
}

void ShipStores::AnnounceFull(const Store& store, Announce announce) const {
    if (announce == Announce::kNo || !ship_.IsLocal() || !std::exchange(store.mayAnnounce, false)) return;
    PlaySound(SoundId::kStoreFull);
    ShowMessage(store.fullKey, ship_.Slot());
}

// Returns the factor for the loss that spends it.
float ShipStores::SpendShieldCharge() {
    if (!inShieldZone_ || !shieldCharge_) return 1;
    shieldCharge_ = false;
    return kChargedLossFactor;
}
