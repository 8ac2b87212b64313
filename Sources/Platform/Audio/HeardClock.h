#pragma once

#include <cstdint>
#include <optional>

namespace Platform {

// Turns the sound server's estimates of when the frames a playback stream writes now will be
// heard into times that run on with the frames written, as a sound card's own clock does. The
// estimates (the host clock when the client's thread got to run, plus the server's interpolated
// latency) jitter by a few milliseconds with the scheduler and the server's timing updates; a
// listener that takes each at its word sees frames lost where none were. So each estimate moves
// the running time only by `follow` of its difference, which still follows a device whose clock
// runs a little off; one further off than `jitter` (the stream stopped, or the server lost a
// stretch) is taken as it is. Arithmetic only: safe on a real-time thread.
class HeardClock {
 public:
  static constexpr double jitter = 0.05;
  static constexpr double follow = 0.02;

  explicit HeardClock(double rate) : rate_(rate) {}

  // The host time at which the first of `frames` frames about to be written is heard, given
  // the server's estimate of it; never before `now`.
  double heard(double estimate, std::int64_t frames, double now);
  // The next estimate is taken as it is (the stream starts again).
  void restart() { next_.reset(); }

 private:
  double rate_;
  std::optional<double> next_;  // when the frame after the last written is heard
};

}  // namespace Platform
