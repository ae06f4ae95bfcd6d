#pragma once

#include <memory>

#include "core/text/string.h"
#include "host/audio/mixer.h"

class PSoundDevice;

// Reads name + ".wav" in a form that the device can play, and at half its rate when memory is low. Null, after a
// message that begins with the name, when it cannot.
std::shared_ptr<const host::Samples> LoadSoundSamples(const String& name, PSoundDevice& device);
