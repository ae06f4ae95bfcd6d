#include "platform/cd_audio.h"

#include <algorithm>
#include <cstdlib>

#include "core/maths/convert.h"
#include "host/clock/clock.h"
#include "host/files/files.h"
#include "host/system/system.h"
#include "platform/wave.h"

namespace {

constexpr int kTrackCount = 6;
constexpr int kCheckDelay = 2000;  // milliseconds from the start of a section until its position is read
constexpr int kEndMargin = 500;    // milliseconds by which a section is cut short
constexpr float kVolumeSteps = 65535;

std::shared_ptr<const host::Samples> LoadTrack(int number) {
    host::File file;
    if (!file.Open(host::ProgramDirectory() + Format("/music/track%d.wav", number), host::File::Mode::kRead)) return {};
    ByteBuffer bytes(file.Size());
    bytes.resize(file.Read(bytes.data(), bytes.size()));

    Wave wave = ParseWave(bytes);
    return wave.error.empty() ? std::make_shared<host::Samples>(std::move(wave.samples)) : nullptr;
}

int Milliseconds(const CdPosition& position) {
    constexpr int kFrameLength = 16;
    return position.minute * 60'000 + position.second * 1000 + position.frame * kFrameLength;
}

std::uint64_t TimeIn(int milliseconds) { return host::Microseconds() + milliseconds * std::uint64_t{1000}; }

// True once, when the timer's moment has come.
bool Fires(std::optional<std::uint64_t>& timer) {
    if (!timer || host::Microseconds() < *timer) return false;
    timer.reset();
    return true;
}

}  // namespace

bool PCdAudio::EnsureOpen() {
    failed_ = failed_ || !host::OpenAudioOutput();
    if (failed_) return false;
    if (disc_.TrackCount() > 0) return true;

    std::vector<std::shared_ptr<const host::Samples>> tracks;
    for (int number = 1; number <= kTrackCount; ++number) tracks.push_back(LoadTrack(number));
    if (std::ranges::count(tracks, nullptr) == kTrackCount) return false;
    disc_.Insert(std::move(tracks));
    return true;
}

bool PCdAudio::PlayList(CdPlaylist& list, unsigned flags, int where) {
    if (!EnsureOpen()) return false;
    if (playlist_) playlist_->bookmark = next_;

    playlist_ = &list;
    repeat_ = (flags & kCdRepeat) != 0;
    next_ = FirstSection(list, flags, where);
    PlayCurrent();
    return true;
}

int PCdAudio::FirstSection(const CdPlaylist& list, unsigned flags, int where) const {
    if (flags & kCdNearest) {
        const auto gap = [&](const CdPlaylist::Section& section) { return std::abs(DiscTime(section.from) - where); };
        return std::ranges::min_element(list.sections, {}, gap) - list.sections.begin();
    }
    if (flags & kCdSkip) return where >= 0 && where < std::ssize(list.sections) ? where : 0;
    return (flags & kCdContinue) && list.bookmark ? *list.bookmark + 1 : 0;
}

int PCdAudio::DiscTime(const CdPosition& position) const {
    if (position.track < 1 || position.track > disc_.TrackCount()) return 0;
    return Milliseconds(disc_.TrackStart(position.track)) + Milliseconds(position);
}

void PCdAudio::PlayCurrent() {
    const int count = std::ssize(playlist_->sections);
    if (next_ >= count && repeat_) next_ = 0;
    if (next_ >= count) return Stop();

    const auto& [from, to] = playlist_->sections[next_];
    sectionEnd_ = to.value_or(CdPosition{from.track, host::Disc::kTrackMinutes});
    disc_.Play(from, sectionEnd_);
    playlist_->bookmark = next_;
    next_ = (next_ + 1) % count;

    checkTime_ = TimeIn(kCheckDelay);
    sectionEndTime_.reset();
}

void PCdAudio::CheckPosition() {
    const int remaining = DiscTime(sectionEnd_) - Milliseconds(disc_.Position()) - kEndMargin;
    if (remaining < 0) return PlayCurrent();
    sectionEndTime_ = TimeIn(remaining);
}

void PCdAudio::RunTimers() {
    if (Fires(checkTime_)) CheckPosition();
    if (Fires(sectionEndTime_)) PlayCurrent();
}

void PCdAudio::Stop() {
    disc_.Stop();
    playlist_ = nullptr;
    checkTime_.reset();
    sectionEndTime_.reset();
}

void PCdAudio::Close() {
    Stop();
    disc_.Eject();
}

void PCdAudio::SetVolume(float volume) {
    disc_.SetVolume(ToInt(std::clamp(volume, 0.0f, 1.0f) * kVolumeSteps) / kVolumeSteps);
}

float PCdAudio::GetVolume() const { return host::OpenAudioOutput() ? disc_.Volume() : -1; }
