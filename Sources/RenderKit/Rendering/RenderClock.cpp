/*
 * Reads the host clock, then the wall clock, afresh on each call.
 */
#include "RenderKit/Rendering/RenderClock.h"

#include "Platform/Time/HostClock.h"

namespace RenderKit {

RenderClock RenderClock::system() {
  return {[] { return Reading{Platform::HostClock::now(), Platform::Date::now()}; }};
}

}  // namespace RenderKit
