// An emitter as its peers see it. The creation record holds the setup, the wind's network id, the particle types and
// the placement; an update holds the placement alone.

#include "arena/effects/particles/emitter.h"
#include "arena/effects/particles/wind.h"
#include "arena/effects/record_fields.h"
#include "core/resources/replication.h"

namespace {

constexpr std::size_t kLabelSize = 100;  // with its terminator

bool MayBurst(const AnimatedInt& period) {
    const auto [mode, rate] = period.curve;
    if (period.min == kBurst) return true;
    if (mode == CurveMode::kConstant) return false;
    return period.max == kBurst || rate < 0 || mode < CurveMode::kConstant || mode > CurveMode::kRandomPingPong;
}

bool HasSoundPeriod(const EmitterSetup& setup) {
    if (setup.period.min < 0 || setup.period.max < 0) return false;
    return setup.maxCount <= OEmeter::kLargestBurst || !MayBurst(setup.period);
}

OWind* ReadWind(ByteReader& in) {
    const int id = in.Int32();
    if (id == PResource::kNoNetId) return nullptr;

    auto* const wind = dynamic_cast<OWind*>(FindNetObject(id));
    if (!wind) in.Fail();
    return wind;
}

}  // namespace

void OEmeter::WriteCreateData(ByteWriter& out) {
    WriteField(out, setup.offset);
    WriteField(out, setup.direction);
    out.UInt32(setup.life).UInt32(setup.maxCount).UInt32(setup.skipCount);
    WriteField(out, setup.period);
    WriteField(out.Int32(static_cast<int>(types_.size()) - 1), setup.typeCurve);

    const std::string_view label = setup.label.View().substr(0, kLabelSize - 1);
    out.Bytes(AsBytes(label)).Zeros(kLabelSize - label.size());
    out.Int32(wind_ ? wind_->NetId() : kNoNetId);
    for (const SharedParticleType& type : types_) type->Write(out, wind_ != nullptr);

    PFrame::Update(Parent());
    WriteUpdate(out);
}

void OEmeter::ReadCreateData(ByteReader& in, bool dead) {
    EmitterSetup received;
    ReadField(in, received.offset);
    ReadField(in, received.direction);
    received.life = in.UInt32();
    received.maxCount = in.UInt32();
    received.skipCount = in.UInt32();
    ReadField(in, received.period);
    const int lastType = in.Int32();
    ReadField(in, received.typeCurve);
    in.Skip(kLabelSize);
    OWind* const wind = ReadWind(in);
    if (lastType < 0 || lastType >= kMaxTypes || !HasSoundPeriod(received)) in.Fail();

    std::vector<SharedParticleType> types;
    while (in.Ok() && std::ssize(types) <= lastType) types.push_back(MakeParticleType(ParticleType::Read(in)));
    ApplyUpdate(in);
    if (!in.Ok()) return;

    setup = std::move(received);
    types_ = std::move(types);
    SetWind(Ref<OWind>::Share(wind));
    rotationMode = RotationMode::kLocalMatrix;
    SetShared(true);
    if (!dead) return;

    types_.clear();
    setup.maxCount = 0;
    finished_ = true;
    Disable();
}

void OEmeter::WriteUpdate(ByteWriter& out) { out.Write(world); }

void OEmeter::ApplyUpdate(ByteReader& in) {
    const Matrix placement = ReadPlacement(in);
    if (in.Ok()) local = placement;
}
