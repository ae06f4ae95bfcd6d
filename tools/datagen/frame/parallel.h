#pragma once

#include <functional>

namespace datagen {

// Runs job(0) to job(count - 1) on all processors and waits for them. Jobs may paint and compute, each into a place
// of its own, but must leave the engine (saving included) to the calling thread. A job's own loops run in its thread.
void ParallelFor(int count, const std::function<void(int)>& job);

}  // namespace datagen
