/*
 * Picks a destination's words by the first case that fits: no key, a test running, a failed
 * result, a good one, none yet.
 */
#include "QovVovividir/ThisSunday/Stream/DestinationKeyState.h"

namespace QovVovividir {

DestinationKeyState destinationKeyState(bool hasKey, bool testing,
                                        std::optional<OutputKit::ProbeResult> last) {
  if (!hasKey) return {"Needs a key", true, "Add the key"};
  const std::string test = "Test connect";
  const bool failed = last.has_value() && !OutputKit::isReady(*last);
  if (testing) return {"Testing\u2026", failed, test};
  if (failed) return {"Did not connect", true, test};
  // Failures have returned by now, so a result here is a ready one.
  if (last) return {"Key works", false, test};
  return {"Key saved", false, test};
}

}  // namespace QovVovividir
