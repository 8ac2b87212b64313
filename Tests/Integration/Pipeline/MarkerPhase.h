#pragma once

#include <atomic>
#include <optional>

namespace ServiceHarness {

// Where the program shows the marker's flash against the whole second of the host clock it
// marks: the compositor draws the test picture at its own ticks, which keep no phase with the
// picture's frames, so the flash reaches the program up to a frame before or after the second.
// The program's flash watch learns it from every flash; the marked tone beeps at that phase, so
// beep and flash leave the compositor together and a file's lip sync is measured exactly.
// Written on the render thread, read on the tone's: two atomics, no lock.
class MarkerPhase {
 public:
  // The seconds from the whole second to the program picture that shows its flash; none until
  // the program has shown one.
  std::optional<double> seconds() const {
    if (!known_.load(std::memory_order_acquire)) return std::nullopt;
    return seconds_.load(std::memory_order_relaxed);
  }
  void learn(double seconds) {
    seconds_.store(seconds, std::memory_order_relaxed);
    known_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<double> seconds_{0};
  std::atomic<bool> known_{false};
};

}  // namespace ServiceHarness
