#pragma once

#include <functional>
#include <optional>

#include "StreamBase/Values/Describe.h"

namespace HealthWatch {

// A hold timer with hysteresis, so that an alarm neither flashes for a condition that lasts a
// moment nor drops the moment the condition blinks away: the condition must be present for `on`
// seconds without a break before the hold turns on, and absent for `off` seconds without a
// break before it turns off. Times are seconds on the caller's clock. A plain value.
class Hold {
 public:
  Hold(double on, double off) : on_(on), off_(off) {}

  // Feeds one observation at `now` and gives the verdict. Both waits are inclusive, so with a
  // wait of 0 the verdict changes in the same update; one observation of the other kind starts
  // the other wait over.
  bool update(bool condition, double now);

  double on() const { return on_; }
  double off() const { return off_; }
  bool isOn() const { return isOn_; }

  bool operator==(const Hold&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("on", &Hold::on_), field("off", &Hold::off_), field("since", &Hold::since_),
        field("clearSince", &Hold::clearSince_), field("isOn", &Hold::isOn_));
  }

 private:
  double on_;
  double off_;
  std::optional<double> since_;       // the start of the present run of the condition
  std::optional<double> clearSince_;  // the start of the present run without it
  bool isOn_ = false;
};

}  // namespace HealthWatch
