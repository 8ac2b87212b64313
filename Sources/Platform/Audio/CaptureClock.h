#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

// Turns the arrival times of a recorded stream's fragments into capture times on one straight
// line at the stream's rate: frame k was captured at `origin + k / rate`. Sound never arrives
// before it was captured, only later (the server and the scheduler add delay, some sources hand
// over seconds at once), so the origin is the earliest any fragment allows: a fragment arriving
// sooner than the line says moves the line back to it at once. A device whose clock runs a
// little slow makes every fragment arrive a little later than the line; the line creeps after
// it by at most `catchUp` seconds a second of sound. Sound the server dropped makes every later
// fragment arrive late by the gap: once every fragment for `lateFor` seconds came more than
// `lateBy` late, the line moves on by the least of those delays. (Sound handed over all at once
// arrives in no time, so it never counts as such a run.) Arithmetic only: safe on a
// real-time thread.
class CaptureClock {
 public:
  static constexpr double catchUp = 0.001;
  static constexpr double lateBy = 0.02;
  static constexpr double lateFor = 0.5;

  explicit CaptureClock(double rate) : rate_(rate) {}

  // The capture time, in seconds, of a fragment whose first frame is frame `first` of the
  // stream and which, by its arrival, was captured at `arrived` seconds at the latest. Never
  // later than `arrived`.
  double stamp(std::int64_t first, double arrived);

 private:
  double rate_;
  std::optional<double> origin_;
  std::int64_t last_ = 0;
  std::optional<double> lateFrom_;  // when the first of a run of late fragments arrived
  double leastLate_ = 0;
};

}  // namespace Platform
