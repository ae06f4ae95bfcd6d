#pragma once

namespace host::sdl {

// Puts the wait box, if there is one, back above a window that has just been shown.
void RaiseWaitBox();

}  // namespace host::sdl
