#include "game/frontend/recorder/recorder.h"

#include "core/clock.h"
#include "core/files/file.h"
#include "match/match_state.h"
#include "vehicles/ship/ship.h"

namespace {

// Staggered, so that the two ships do not show off at the same moment.
constexpr DemoGunner::Delays kDelaysA{.superWeapon = 5 * kTicksPerSecond, .boost = 15 * kTicksPerSecond};
constexpr DemoGunner::Delays kDelaysB{.superWeapon = 10 * kTicksPerSecond, .boost = 20 * kTicksPerSecond};

}  // namespace

ResourceClass<SKRecorder> SKRecorder::Class{{.name = "SKRecorder", .fileType = "rec", .dictionarySize = 64}};

void SKRecorder::Hook(OShip* shipA, OShip* shipB) {
    trackB_.Hook(nullptr);  // its ship may be about to change tracks
    trackA_.Hook(shipA);
    trackB_.Hook(shipB);
}

void SKRecorder::Start(int ticks) {
    if (!IsHooked()) return;
    stage_ = StageIndex();
    pilotA_ = trackA_.Ship()->PilotIndex();
    pilotB_ = trackB_.Ship()->PilotIndex();
    trackA_.StartRecording(ticks);
    trackB_.StartRecording(ticks);
}

void SKRecorder::StartPlayback() {
    if (!IsHooked()) return;
    trackA_.StartPlayback(kDelaysA);
    trackB_.StartPlayback(kDelaysB);
}

bool SKRecorder::LoadData(PFile& file) {
    pilotB_ = file.ReadInt32();
    pilotA_ = file.ReadInt32();
    stage_ = file.ReadInt32();
    trackA_.Read(file);
    trackB_.Read(file);
    return IsPilotIndex(pilotA_) && IsPilotIndex(pilotB_) && IsStage(stage_);
}

void SKRecorder::SaveData(PFile& file) const {
    file.WriteInt32(pilotB_);
    file.WriteInt32(pilotA_);
    file.WriteInt32(stage_);
    trackA_.Write(file);
    trackB_.Write(file);
}
