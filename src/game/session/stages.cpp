#include "game/session/stages.h"

#include <algorithm>
#include <array>

#include "match/match_state.h"
#include "platform/cd_audio.h"

namespace {

constexpr int kMillisecondsPerSecond = 1000;
constexpr int kStageWithoutAcid = 12;

constexpr std::array<int, kStageCount> StageRoundTimes{120, 120, 130, 130, 140, 140, 150, 160, 170, 180,
                                                       180, 190, 190, 200, 200, 210, 220, 230, 240, 240};
constexpr std::array<double, kDifficultyCount> kRoundTimeFactors{1.5, 1.25, 1};

constexpr std::array<Colour, kStageCount / kStagesPerLand> kSkyColours{{
    {174, 195, 172},  // marsh
    {235, 248, 255},  // snow
    {192, 211, 213},  // rock
    {35, 0, 0},       // volcano
}};

// Each track is entered at five points, and then plays to its end.
CdPlaylist MakeGamePlaylist() {
    struct Time {
        int minute, second, frame;
    };
    struct Track {
        int number;
        Time entries[5];
        Time end;
    };
    constexpr Track kTracks[] = {
        {5, {{0, 0, 0}, {2, 30, 0}, {4, 34, 25}, {6, 50, 0}, {8, 20, 0}}, {10, 0, 54}},
        {3, {{0, 0, 0}, {2, 57, 20}, {4, 39, 0}, {6, 22, 0}, {8, 5, 40}}, {10, 0, 17}},
        {4, {{0, 0, 0}, {2, 5, 0}, {3, 47, 0}, {5, 41, 0}, {8, 13, 20}}, {10, 0, 0}},
        {6, {{0, 0, 0}, {2, 30, 0}, {4, 15, 0}, {5, 30, 0}, {8, 2, 0}}, {10, 5, 0}},
    };

    CdPlaylist list;
    for (const Track& track : kTracks) {
        const auto at = [&](const Time& time) {
            return CdPosition{track.number, time.minute, time.second, time.frame};
        };
        for (const Time& entry : track.entries) list.sections.push_back({at(entry), at(track.end)});
    }
    return list;
}

CdPlaylist GamePlaylist = MakeGamePlaylist();

}  // namespace

int StageInName(const String& name) { return std::max(name.ToInt(), 0) - 1; }

int RoundTimeOfCurrentStage() {
    const double factor = kRoundTimeFactors[static_cast<std::size_t>(Difficulty)];
    return static_cast<int>(StageRoundTimes[StageIndex()] * kMillisecondsPerSecond * factor);
}

int RoundSecondsLeft() { return static_cast<int>(RoundTimeLeft) / kMillisecondsPerSecond; }

Colour SkyColourOfCurrentStage() { return kSkyColours[std::clamp(CurrentStage, 0, kStageCount - 1) / kStagesPerLand]; }

bool CurrentStageHasAcid() { return CurrentStage != kStageWithoutAcid; }

void PlayGameMusic() { CdAudio.PlayList(GamePlaylist, kCdRepeat | kCdContinue); }
