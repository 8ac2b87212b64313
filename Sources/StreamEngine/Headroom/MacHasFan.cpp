/*
 * Keeps the answer in a function-local static, which concurrent first callers initialise once.
 */
#include "StreamEngine/Headroom/MacHasFan.h"

#include "Platform/Hardware/Fans.h"

namespace StreamEngine::Headroom {

bool macHasFan() {
  static const bool hasFan = Platform::hasFan();
  return hasFan;
}

}  // namespace StreamEngine::Headroom
