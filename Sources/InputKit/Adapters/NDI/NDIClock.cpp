/*
 * Turns a sender's timestamp into local time by adding an offset that follows the smallest one in
 * a ring of recent offsets.
 */
#include "InputKit/Adapters/NDI/NDIClock.h"

#include <algorithm>
#include <cmath>

namespace InputKit {

double NDIClock::stamp(std::optional<std::int64_t> timestamp, double arrival, double length) {
  // Without a timestamp the window and the offset in use stay untouched.
  if (!timestamp) return arrival - length;
  const double sent = static_cast<double>(*timestamp) / 10'000'000.0;
  const double offset = arrival - length - sent;
  const double old = offsets[static_cast<std::size_t>(next)];
  offsets[static_cast<std::size_t>(next)] = offset;
  next = (next + 1) % window;
  if (offset <= lowest) {
    lowest = offset;
  } else if (old == lowest) {
    // The smallest offset just left the window.
    lowest = *std::min_element(offsets.begin(), offsets.end());
  }
  double chosen = lowest;
  if (used) {
    // With 5.000 in use, a new lowest of 4.990 and 0.04 s of sender time gone, the step is 0.00004
    // and 4.99996 is chosen. Sender time running backwards gives a step of 0.
    const double step = std::max(sent - used->sent, 0.0) * slew;
    const double distance = lowest - used->offset;
    chosen = std::abs(distance) <= step ? lowest : used->offset + std::copysign(step, distance);
  }
  used = Used{chosen, sent};
  return sent + chosen;
}

}  // namespace InputKit
