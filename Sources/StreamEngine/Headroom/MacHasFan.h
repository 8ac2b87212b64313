#pragma once

namespace StreamEngine::Headroom {

// Whether this computer has a fan (`Platform::hasFan` of the machine's own sysfs), worked out on
// the first call, from any thread, and kept for the life of the process.
bool macHasFan();

}  // namespace StreamEngine::Headroom
