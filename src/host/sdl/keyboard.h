#pragma once

#include <SDL.h>

#include <optional>

#include "host/input/keys.h"

namespace host::sdl {

std::optional<Key> KeyAt(SDL_Scancode place);

}  // namespace host::sdl
