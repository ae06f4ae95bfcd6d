#include "game/frontend/screens/screen_task.h"

#include "platform/cd_audio.h"

namespace {

CdPlaylist MenuMusic{.sections = {{{2, 0, 0, 0}, CdPosition{2, 1, 0, 0}}}, .bookmark = {}};

}  // namespace

void ScreenTask::DeleteAll() {
    for (PListMember* process = ProcessList.First(); process;) {
        PListMember* next = process->Next();
        delete dynamic_cast<ScreenTask*>(process);
        process = next;
    }
}

void PlayMenuMusic() { CdAudio.PlayList(MenuMusic, kCdRepeat); }
