#pragma once

#include "core/resources/resource.h"
#include "game/frontend/recorder/recorder_track.h"

// A recording of how two ships moved, and of where and by whom it was made.
class SKRecorder final : public PResource {
public:
    static ResourceClass<SKRecorder> Class;
    SKRecorder() : PResource{Class} {}

    // Takes hold of two ships in place of any earlier ones. A ship that is deleted lets go by itself.
    void Hook(OShip* shipA, OShip* shipB);
    void Unhook() { Hook(nullptr, nullptr); }

    // Both do nothing unless two ships are hooked.
    void Start(int ticks);
    void StartPlayback();

    int Stage() const { return stage_; }
    int PilotA() const { return pilotA_; }
    int PilotB() const { return pilotB_; }

private:
    bool IsHooked() const { return trackA_.Ship() && trackB_.Ship(); }

    bool LoadData(PFile& file) override;
    void SaveData(PFile& file) const override;

    int stage_ = 0;
    int pilotA_ = 0;
    int pilotB_ = 0;
    RecorderTrack trackA_;
    RecorderTrack trackB_;
};

// Null, after an error line, when the file is missing or damaged.
inline Ref<SKRecorder> LoadRecord(const String& name) { return SKRecorder::Class.FindOrLoad(name); }
