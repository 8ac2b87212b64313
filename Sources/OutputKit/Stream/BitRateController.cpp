#include "OutputKit/Stream/BitRateController.h"

#include <algorithm>
#include <limits>

#include "OutputKit/Stream/StreamPlan.h"
#include "Platform/Base/Precondition.h"

namespace OutputKit {

namespace {

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// a × 680 / 100 − sound, truncating as integers do, held to the 64-bit range where the
// multiplication would overflow (the result is then far outside any rate range anyway).
std::int64_t sentBitsLessSound(std::int64_t bytesSent) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(bytesSent, std::int64_t{680}, &product)) {
    return bytesSent > 0 ? int64Max : int64Min;
  }
  return product / 100 - StreamPlan::audioBitRate;
}

// rate × 3 / 4 with truncation, without the overflow of the multiplication.
std::int64_t threeQuarters(std::int64_t rate) { return rate / 4 * 3 + rate % 4 * 3 / 4; }

}  // namespace

double secondsWaiting(std::int64_t queuedBytes, std::int64_t bitRate) {
  return static_cast<double>(queuedBytes) * 8 /
         (static_cast<double>(bitRate) + static_cast<double>(StreamPlan::audioBitRate));
}

BitRateController::BitRateController(std::int64_t floor, std::int64_t ceiling, std::int64_t bitRate)
    : floor_(floor), ceiling_(ceiling), bitRate_(bitRate) {
  TESSARY_PRECONDITION(floor >= 0 && floor <= bitRate && bitRate <= ceiling,
                       "a bit rate lies between its floor and its ceiling");
}

std::int64_t BitRateController::update(std::int64_t queuedBytes, std::int64_t bytesSent) {
  const double waiting = secondsWaiting(queuedBytes, bitRate_);
  if (waitSeconds_ > 0) --waitSeconds_;
  if (waiting > 0.5) {
    clearSeconds_ = 0;
    if (waitSeconds_ == 0 && queuedBytes >= previousQueue_) {
      bitRate_ = backedOff(bytesSent);
      waitSeconds_ = waitAfterBackOff;
    }
  } else if (waiting < 0.1) {
    if (++clearSeconds_ == clearBeforeClimb) {
      // The smaller of rate + ceiling / 10 and the ceiling, without overflowing near the top.
      bitRate_ += std::min(ceiling_ / 10, ceiling_ - bitRate_);
      clearSeconds_ = 0;
    }
  } else {
    clearSeconds_ = 0;
  }
  previousQueue_ = queuedBytes;
  return bitRate_;
}

std::int64_t BitRateController::backedOff(std::int64_t bytesSent) const {
  std::int64_t candidate = std::min(sentBitsLessSound(bytesSent), threeQuarters(bitRate_));
  candidate = std::max(candidate, bitRate_ / 2);
  return std::max(candidate, floor_);
}

}  // namespace OutputKit
