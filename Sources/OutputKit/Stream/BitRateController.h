#pragma once

#include <cstdint>

#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// Turns, once a second, two readings of one destination's connection into its video bit rate:
// a queue that keeps growing past half a second of stream backs the rate off towards what
// actually went out, and a queue that stays almost empty for ten seconds raises it by a tenth
// of the ceiling. The rate always lies between the floor and the ceiling.
class BitRateController {
 public:
  // Updates that must pass after a back-off before the next one.
  static constexpr int waitAfterBackOff = 2;
  // Clear updates in a row before the rate climbs.
  static constexpr int clearBeforeClimb = 10;

  // A controller at `bitRate`, which lies between the floor and the ceiling (the program stops
  // otherwise), with its counters at 0. All in bits a second.
  BitRateController(std::int64_t floor, std::int64_t ceiling, std::int64_t bitRate);

  // Takes the bytes waiting to go out now and the bytes that went out in the last second, and
  // gives the new bit rate. Any counts, negative or huge, keep the rate in its range.
  std::int64_t update(std::int64_t queuedBytes, std::int64_t bytesSent);

  std::int64_t floor() const { return floor_; }
  std::int64_t ceiling() const { return ceiling_; }
  std::int64_t bitRate() const { return bitRate_; }
  // Clear updates in a row so far.
  int clearSeconds() const { return clearSeconds_; }
  // Updates still to pass before a back-off is allowed again.
  int waitSeconds() const { return waitSeconds_; }
  // The queued bytes of the previous update.
  std::int64_t previousQueue() const { return previousQueue_; }

  bool operator==(const BitRateController&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("floor", &BitRateController::floor_),
                                field("ceiling", &BitRateController::ceiling_),
                                field("bitRate", &BitRateController::bitRate_),
                                field("clearSeconds", &BitRateController::clearSeconds_),
                                field("waitSeconds", &BitRateController::waitSeconds_),
                                field("previousQueue", &BitRateController::previousQueue_));
  }

 private:
  // The rate after a back-off, given the bytes that went out in the last second.
  std::int64_t backedOff(std::int64_t bytesSent) const;

  std::int64_t floor_;
  std::int64_t ceiling_;
  std::int64_t bitRate_;
  int clearSeconds_ = 0;
  int waitSeconds_ = 0;
  std::int64_t previousQueue_ = 0;
};

// Seconds of stream that `queuedBytes` hold at a video bit rate, its sound included.
double secondsWaiting(std::int64_t queuedBytes, std::int64_t bitRate);

}  // namespace OutputKit
