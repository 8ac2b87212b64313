#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

// Turns the arrival times of a recorded stream's fragments into capture times on one straight
// line at the stream's rate: frame k was captured at `origin + k / rate`. Sound never arrives
// before it was captured, only later (the server and the scheduler add delay, some sources hand
// over seconds at once), so the origin is the earliest any fragment allows: a fragment arriving
// sooner than the line says moves the line back to it at once. A device whose clock runs a
// little fast makes every fragment arrive a little later than the line; the line creeps after
// it by at most `catchUp` seconds a second of sound, so it never drifts off. Arithmetic only:
// safe on a real-time thread.
class CaptureClock {
 public:
  static constexpr double catchUp = 0.001;

  explicit CaptureClock(double rate) : rate_(rate) {}

  // The capture time, in seconds, of a fragment whose first frame is frame `first` of the
  // stream and which, by its arrival, was captured at `arrived` seconds at the latest. Never
  // later than `arrived`.
  double stamp(std::int64_t first, double arrived);

 private:
  double rate_;
  std::optional<double> origin_;
  std::int64_t last_ = 0;
};

}  // namespace Platform
