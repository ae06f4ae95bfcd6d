#pragma once

#include <string>

#include "host/display/picture.h"

namespace host::scripted {

// False when the picture is empty or the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace host::scripted
