#pragma once

#include <cstddef>
#include <string>

#include "core/bytes.h"

// The input as a file of that name in the current directory, which is where the engine looks for a name as given.
void WriteInputFile(const std::string& name, ByteSpan bytes);

// For a target without a game: throws away what has been written on the console, and collects what follows.
void DropConsoleOutput();

// The first byte of an input chooses among `count` ways of reading the rest, which it leaves in `rest`.
std::size_t TakeChoice(ByteSpan& rest, std::size_t count);
