/*
 * Turns one machine check's reading into an offer or a refusal for a picture size. The size picks
 * the limits, and a single missed condition is enough to refuse.
 */
#include "StreamEngine/Headroom/Verdict.h"

namespace StreamEngine::Headroom {

namespace {

bool coolEnough(Platform::ThermalState heat) {
  return heat == Platform::ThermalState::nominal || heat == Platform::ThermalState::fair;
}

}  // namespace

Budget budget(OutputKit::OutputSize size) {
  if (size == OutputKit::OutputSize::p2160) return {14, 22, 0.5};
  return {8, 22, 0.1};
}

Verdict verdict(const Reading& reading, OutputKit::OutputSize size) {
  const Budget limits = budget(size);
  const std::string name(size.name());
  // Comparisons with a figure that is not a number are false, so such a figure fails.
  const bool kept = reading.median <= limits.median && reading.p99 <= limits.p99 &&
                    reading.lateShare < limits.lateShare && reading.dropped == 0 &&
                    reading.usesHardware && coolEnough(reading.heat);
  // At 4K a median of exactly 14 still passes, while a late share of exactly 0.5 refuses the size.
  if (!kept) {
    return Verdict::notOnThisMac(name +
                                 " is not on this computer: it could not keep the picture smooth "
                                 "in the check.");
  }
  std::string sentence = "This computer ran " + name + " smoothly in the check.";
  // A missing fan never refuses a size; it only adds a second sentence to the offer.
  if (!reading.hasFan) {
    sentence += " This computer has no fan; " + name + " may slow down in a warm room.";
  }
  return Verdict::offered(std::move(sentence));
}

}  // namespace StreamEngine::Headroom
