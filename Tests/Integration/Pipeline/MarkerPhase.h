#pragma once

#include <atomic>
#include <cmath>
#include <optional>

namespace ServiceHarness {

// Where the program shows the marker's flash against the whole second of the host clock it
// marks: the compositor draws the test picture at its own ticks, which keep no phase with the
// picture's frames, so the flash reaches the program up to a frame before or after the second.
// The program's flash watch learns it from every flash; the marked tone beeps at that phase, so
// beep and flash leave the compositor together and a file's lip sync is measured exactly. An
// input's first second may show its pictures a frame off while its arrivals are learned, so the
// phase counts as steady once two flashes in a row have shown at it.
// Written on the render thread, read on the tone's and the harness's: atomics, no lock.
class MarkerPhase {
 public:
  // The seconds from the whole second to the program picture that shows its flash; none until
  // the program has shown one.
  std::optional<double> seconds() const {
    if (!known_.load(std::memory_order_acquire)) return std::nullopt;
    return seconds_.load(std::memory_order_relaxed);
  }
  // Whether the last two flashes showed at the same phase.
  bool steady() const { return steady_.load(std::memory_order_acquire); }
  void learn(double seconds) {
    const bool same = known_.load(std::memory_order_relaxed) &&
                      std::abs(seconds - seconds_.load(std::memory_order_relaxed)) < sameWithin;
    seconds_.store(seconds, std::memory_order_relaxed);
    known_.store(true, std::memory_order_release);
    steady_.store(same, std::memory_order_release);
  }

 private:
  // Well under a frame, well over the rounding of a stamp.
  static constexpr double sameWithin = 0.001;

  std::atomic<double> seconds_{0};
  std::atomic<bool> known_{false};
  std::atomic<bool> steady_{false};
};

}  // namespace ServiceHarness
