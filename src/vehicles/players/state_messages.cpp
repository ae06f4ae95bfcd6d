#include "vehicles/players/state_messages.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "arena/bearings.h"
#include "core/console/streams.h"
#include "match/hud.h"
#include "match/net_state.h"
#include "platform/net/remote_process.h"
#include "scene/render_object.h"
#include "vehicles/players/roster.h"

namespace {

using namespace ShipFlag;

constexpr int kLifeStateShift = 30;
constexpr std::size_t kMaxRecords = kSlotCount - 1;
constexpr float kPlacementEchoDistance = 400;  // further than a ship gets before its next state

// A message's flags are the life state, ShipFlag bits and ShipEvent bits in one word.
std::uint32_t WithLifeState(std::uint32_t flags, const OShip& ship) {
    return flags | static_cast<std::uint32_t>(ship.Life()) << kLifeStateShift;
}

LifeState LifeStateIn(std::uint32_t flags) { return static_cast<LifeState>(flags >> kLifeStateShift); }

struct Pose {
    static Pose Of(const OShip& ship) {
        return {ship.Slot(), ship.Position(), MatrixToQuaternion(ship.BodyPart()->local)};
    }
    static Pose Read(ByteReader& in) { return {in.Int32(), in.FiniteVec3(), in.FiniteQuaternion()}; }
    ByteWriter& Write(ByteWriter& out) const { return out.Int32(slot).Vector(position).Rotation(orientation); }

    int slot = kNoSlot;
    Vec3 position;
    Quaternion orientation{0, 0, 0, 0};
};

// ---- From a client: its own ship

// A client that has yet to hear of a placement speaks of the old place, and would drag its ship back there. Its word
// counts again once it puts the ship where it was placed, or when the news must have been lost on the way.
bool HasHeardOfPlacement(OShip& ship, const Vec3& reported) {
    int& unheard = ship.Signals().unheardPlacement;
    if (unheard > 0 && FlatLength(reported - ship.LastPlacement().position) > kPlacementEchoDistance) {
        --unheard;
        return false;
    }
    unheard = 0;
    return true;
}

void ApplyClientState(OShip& ship, const Pose& pose, float verticalAim, std::uint32_t flags) {
    if (HasHeardOfPlacement(ship, pose.position)) ship.Body().SetNetworkState(pose.position, pose.orientation);
    ship.Weapons().SetVerticalAim(verticalAim);
    ship.Signals().ReplaceFlags(kFiring, flags);
    if ((flags & kRespawned) && ship.Life() == LifeState::kDead) ship.PlaceAtStartPoint(PointKind::kEither);
    // A client tells of its boost until it hears that the boost has started here, so only the first word starts it.
    if ((flags & kBoosted) && !ship.Weapons().IsBoosted()) {
        ship.Weapons().StartBoost();
        ship.Signals().PostFlags(kBoosted);
    }
}

void ReceiveClientState(ByteSpan payload, NetPlayerId sender) {
    OPlayer* player = IsServer() ? FindPlayer(sender) : nullptr;
    if (!player) return;
    player->RequestState();

    ByteReader in{payload};
    const Pose pose = Pose::Read(in);
    const float verticalAim = in.FiniteFloat();
    const std::uint32_t flags = in.UInt32();
    if (in.Ok() && player->HasEntered() && pose.slot == player->Slot()) {
        player->Signals().heardNews = flags & kHeardNews;
        ApplyClientState(*player, pose, verticalAim, flags);
    }
}

// ---- From the server: the receiver's own ship, and a record for each of the others

struct OwnState {
    StoreAmounts amounts;
    int secondaryLevel;
    std::uint32_t flags;
    std::size_t recordCount;
    std::uint8_t news;
    Placement placement;
};

struct ShipRecord {
    Pose pose;
    int secondaryLevel;
    std::uint32_t flags;
    float verticalAim;
};

// ---- News: placements, pick-ups and boosts, which states that may be lost carry until they must have been heard

std::uint32_t TakeNews(std::uint32_t& events, std::uint32_t& flags) {
    const std::uint32_t news = std::exchange(events, 0) | (flags & kHappened);
    flags &= ~kHappened;
    return news;
}

// What happens while news is on its way waits for the next, so that the client can tell each apart by its number.
void TellNews(OPlayer& player, const ShipsInArena& ships) {
    ShipSignals& signals = player.Signals();
    if (signals.heardNews != signals.toldNews) return;

    std::uint32_t news = signals.ownTold = TakeNews(signals.ownEvents, signals.flags);
    for (OShip* ship : ships) {
        if (ship == &player) continue;
        ShipSignals::Destination& destination = ship->Signals().destinations[player.Slot()];
        news |= destination.told = TakeNews(destination.events, destination.flags);
    }
    if (news != 0) signals.toldNews = signals.toldNews == UINT8_MAX ? 1 : signals.toldNews + 1;
}

void WriteOwnState(ByteWriter& out, OShip& ship, std::size_t recordCount) {
    const ShipSignals& signals = ship.Signals();
    out.Int32(ToInt(ship.Shield())).Int32(ToInt(ship.Weapons().BoostFramesLeft())).Int32(ToInt(ship.Fuel()));
    out.Int32(ToInt(ship.PrimaryAmmo())).Int32(ToInt(ship.SecondaryAmmo())).Int32(ship.SecondaryLevel());
    out.UInt32(WithLifeState(signals.ownTold | (signals.flags & kFiring), ship));
    out.UInt8(ship.SecondaryLevel()).UInt8(recordCount).UInt8(signals.toldNews).Zeros(1);
    out.Float(static_cast<std::uint16_t>(ship.LastPlacement().heading)).Vector(ship.LastPlacement().position);
}

OwnState ReadOwnState(ByteReader& in) {
    OwnState state;
    state.amounts.shield = static_cast<float>(in.Int32());
    in.Skip(4);  // the boost, which the client counts itself
    state.amounts.fuel = static_cast<float>(in.Int32());
    state.amounts.primaryAmmo = static_cast<float>(in.Int32());
    state.amounts.secondaryAmmo = static_cast<float>(in.Int32());
    in.Skip(4);  // the level, which comes again below
    state.flags = in.UInt32();
    state.secondaryLevel = in.UInt8();
    state.recordCount = in.UInt8();
    state.news = in.UInt8();
    in.Skip(1);
    state.placement.heading = ToBinAngle(in.FiniteFloat());
    state.placement.position = in.FiniteVec3();
    return state;
}

void WriteRecord(ByteWriter& out, OShip& ship, int receiverSlot) {
    ShipSignals::Destination& news = ship.Signals().destinations[receiverSlot];
    Pose::Of(ship).Write(out).UInt8(ship.SecondaryLevel()).Zeros(3);
    out.UInt32(WithLifeState(news.told | (news.flags & kFiring), ship)).Float(ship.Weapons().VerticalAim());

    // What a client's ship does stands until its next state says otherwise; news that waits for the next number stays.
    news.flags &= ship.IsLocal() ? kHappened : kHappened | kFiring;
}

ShipRecord ReadRecord(ByteReader& in) {
    ShipRecord record;
    record.pose = Pose::Read(in);
    record.secondaryLevel = in.UInt8();
    in.Skip(3);
    record.flags = in.UInt32();
    record.verticalAim = in.FiniteFloat();
    if (!IsShipSlot(record.pose.slot)) in.Fail();
    return record;
}

void ShowPickUps(std::uint32_t events) {
    constexpr std::pair<std::uint32_t, std::string_view> kTexts[] = {
        {ShipEvent::kShield, "bons"},    {ShipEvent::kSecondaryAmmo, "bonswa"},
        {ShipEvent::kUpgrade, "bonswu"}, {ShipEvent::kPrimaryAmmo, "bona"},
        {ShipEvent::kFuel, "bonf"},      {ShipEvent::kSuperShield, "bonss"},
        {ShipEvent::kRadarJam, "bonrj"}, {ShipEvent::kTripleDamage, "bontd"},
    };
    for (const auto& [event, key] : kTexts) {
        if (events & event) ShowMessage(key, LocalPlayerSlot);
    }
}

void FollowPlacement(OShip& ship, const Placement& placement, std::uint32_t flags) {
    if (flags & kPlaced) ship.PlaceAtStartPoint(placement, flags & kRespawned ? Arrival::kFresh : Arrival::kTeleport);
}

// A server that leaves the number 0 sends its news once.
bool IsNews(OShip& ship, std::uint8_t number) {
    return number == 0 || std::exchange(ship.Signals().heardNews, number) != number;
}

void ApplyOwnState(OShip& ship, const OwnState& state, bool news) {
    ship.Stores().SetAmounts(state.amounts);
    ship.SetSecondaryLevel(state.secondaryLevel);
    ship.FollowLifeState(LifeStateIn(state.flags));
    if (!news) return;
    FollowPlacement(ship, state.placement, state.flags);
    ship.Bonuses().Raise(state.flags & ShipEvent::kPickUps);
    ShowPickUps(state.flags);
    if (state.flags & kBoosted) ship.Signals().flags &= ~kBoosted;  // the server has heard of it
}

void ApplyRecord(OShip& ship, const ShipRecord& record, bool news) {
    ship.Body().SetNetworkState(record.pose.position, record.pose.orientation);
    ship.Signals().flags = record.flags & kPiloting;
    ship.SetSecondaryLevel(record.secondaryLevel);
    ship.Weapons().SetVerticalAim(record.verticalAim);
    ship.FollowLifeState(LifeStateIn(record.flags));
    if (!news) return;
    FollowPlacement(ship, {record.pose.position}, record.flags);
    ship.Bonuses().Raise(record.flags & ShipEvent::kPickUps);
    if (record.flags & kBoosted) ship.Weapons().StartBoost();
}

void ReceivePlayerStates(ByteSpan payload, NetPlayerId sender) {
    if (!IsFromServer(sender)) return;
    ByteReader in{payload};
    const OwnState state = ReadOwnState(in);
    std::vector<ShipRecord> records(state.recordCount);
    for (ShipRecord& record : records) record = ReadRecord(in);
    if (!in.Ok()) return;
    if (records.size() > kMaxRecords) {
        ConsoleErr << "Too many players.\n";
        records.resize(kMaxRecords);
    }

    StateReplyDue = true;
    // Without a ship of its own the client takes no news, and says so by speaking of no ship.
    OShip* own = LocalShip();
    const bool news = own && IsNews(*own, state.news);
    if (own) ApplyOwnState(*own, state, news);
    for (const ShipRecord& record : records) {
        if (OShip* ship = ShipTable[record.pose.slot]) ApplyRecord(*ship, record, news);
    }
}

const PRemoteProcess kClientStateMessage{MessageType::kShipState, ReceiveClientState};
const PRemoteProcess kPlayerStateMessage{MessageType::kPlayerState, ReceivePlayerStates};

}  // namespace

// A dead ship's request for a respawn is dropped here; the server respawns it in its own time. A boost is told until
// the server's news says that it has started there, or until it is over.
void SendLocalShipState() {
    ByteWriter out;
    if (OShip* ship = LocalShip()) {
        std::uint32_t& flags = ship->Signals().flags;
        if (!ship->Weapons().IsBoosted()) flags &= ~kBoosted;
        Pose::Of(*ship).Write(out).Float(ship->Weapons().VerticalAim());
        out.UInt32((flags & kPiloting) | ship->Signals().heardNews);
        flags &= kBoosted;
    } else {
        ConsoleOut << "Li player li pa initialiset ... li rezo li pa marchet.\n";
        Pose{}.Write(out).Float(0).UInt32(0);
    }
    kClientStateMessage.Send(out.Data(), ServerPlayerId);
}

void SendPlayerStates(OPlayer& player) {
    const ShipsInArena ships;
    TellNews(player, ships);
    ByteWriter out;
    WriteOwnState(out, player, ships.end() - ships.begin() - 1);
    for (OShip* ship : ships) {
        if (ship != &player) WriteRecord(out, *ship, player.Slot());
    }
    kPlayerStateMessage.Send(out.Data(), player.PlayerId());
}
