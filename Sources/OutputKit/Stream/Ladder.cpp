/*
 * Turns once-a-second readings into an output size and bit rate for one destination. Each update
 * first lets the controller adjust the rate, then refreshes the counters, and only then considers
 * a size change, testing a step down before a climb. A size change replaces the controller, so the
 * returned step takes its rate from the new one.
 */
#include "OutputKit/Stream/Ladder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "OutputKit/Stream/WholePart.h"
#include "Platform/Base/Precondition.h"

namespace OutputKit {

namespace {

double checkedScale(double scale) {
  TESSARY_PRECONDITION(std::isfinite(scale) && scale > 0, "a ladder's scale is a positive number");
  return scale;
}

}  // namespace

Ladder::Ladder(OutputSize ceiling, bool changesSize, double scale)
    : ceiling_(ceiling),
      changesSize_(changesSize),
      size_(ceiling),
      scale_(checkedScale(scale)),
      controller_(controllerOf(ceiling, scale_, std::numeric_limits<std::int64_t>::max())) {}

BitRateController Ladder::controllerOf(OutputSize size, double scale, std::int64_t bitRate) {
  const std::int64_t floor = wholePart(scale * size.floor());
  const std::int64_t ceiling = wholePart(scale * size.bitRate());
  return BitRateController(floor, ceiling, std::min(std::max(bitRate, floor), ceiling));
}

Ladder::Step Ladder::update(const Reading& reading) {
  // Capping keeps the count from growing without end. It starts at the cap, so the very first
  // update may already step down.
  sinceStep_ = std::min(sinceStep_ + 1, stepSeconds);
  const std::int64_t rate = controller_.update(reading.queuedBytes, reading.bytesSent);
  const double waiting = secondsWaiting(reading.queuedBytes, rate);
  atFloor_ = rate == controller_.floor() ? atFloor_ + 1 : 0;
  clear_ = waiting < 0.1 && !reading.encoderBehind && !reading.hot ? clear_ + 1 : 0;

  if (changesSize_ && sinceStep_ >= stepSeconds) {
    if (shouldStepDown(reading)) {
      // At 720p there is nowhere to go; a reason to step down still rules out a climb.
      if (const std::optional<OutputSize> smaller = size_.smaller()) {
        // Only a step down after a climb doubles the wait, 60 clear updates to 120, then 240; a
        // second step down in a row leaves it alone.
        if (climbed_) clearNeeded_ *= 2;
        moveTo(*smaller);
        climbed_ = false;
      }
    } else if (mayClimb(rate)) {
      moveTo(*size_.larger());
      climbed_ = true;
    }
  }
  return Step{size_, controller_.bitRate()};
}

void Ladder::refused(OutputSize back) {
  controller_ = controllerOf(back, scale_, controller_.bitRate());
  size_ = back;
  atFloor_ = 0;
  clear_ = 0;
  climbed_ = false;
  // This gives 30 - 300 = -270, so the 300th update from here is the first to reach 30.
  sinceStep_ = stepSeconds - refusedSeconds;
}

bool Ladder::shouldStepDown(const Reading& reading) const {
  return atFloor_ > floorSeconds || reading.encoderBehind ||
         (reading.hot && size_ > OutputSize::p1080);
}

bool Ladder::mayClimb(std::int64_t rate) const {
  const std::optional<OutputSize> larger = size_.larger();
  return clear_ >= clearNeeded_ && rate == controller_.ceiling() && larger && *larger <= ceiling_;
}

void Ladder::moveTo(OutputSize size) {
  // The old rate must be read before the controller is replaced. At scale 1, climbing from 1080p
  // at 6,000,000 to 1440 lines starts at that size's floor, 7,000,000.
  controller_ = controllerOf(size, scale_, controller_.bitRate());
  size_ = size;
  clear_ = 0;
  sinceStep_ = 0;
  atFloor_ = 0;
}

}  // namespace OutputKit
