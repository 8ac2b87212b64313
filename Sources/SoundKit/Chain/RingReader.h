#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "SoundKit/Chain/ClockServo.h"
#include "SoundKit/Chain/Resampler.h"
#include "SoundKit/Chain/SoundRing.h"
#include "StreamBase/AudioBlock.h"

namespace SoundKit {

// Reads one input's ring for the mix: each 10 ms block of 48 kHz stereo at the block's host
// time. The ring's stamps become runs (stretches of stamps that agree within 100 ms) mapping
// host time to ring frames; a device clock is followed with the servo and resampled, a host
// clock is copied frame for frame while it keeps within 2 ms. The reader re-places itself when
// more than 100 ms out of step, mutes an input whose measured rate is off by more than 0.5 %,
// and counts what it missed. Used only on the mix thread; reading allocates nothing.
class RingReader {
 public:
  struct Run {
    std::int64_t count;  // ring frame of the newest stamp of the run
    double time;         // host seconds of that stamp
    std::int64_t start;  // ring frame of the run's first stamp
  };

  explicit RingReader(std::shared_ptr<SoundRing> ring);

  // Fills one interleaved stereo block (480 frames) for host time `at`, the caller reading
  // `ahead` seconds ahead of the block's own time. Called once per block, in block order.
  void read(double at, double ahead, std::span<float, StreamBase::AudioBlock::sampleCount> into);

  const std::shared_ptr<SoundRing>& ring() const { return ring_; }
  const Resampler& resampler() const { return resampler_; }
  const ClockServo& servo() const { return servo_; }
  bool follows() const { return follows_; }
  bool isPlaced() const { return isPlaced_; }
  // Forces a new placement at the next read.
  void unplace() { isPlaced_ = false; }
  // Re-placements and switches to a new run.
  int recoveries() const { return recoveries_; }
  // Frames that were due but not available, late or lost.
  std::int64_t missed() const { return missed_; }
  // Seconds of the mix's budget the input's arrival uses up, held at its peak.
  double lag() const { return lag_; }
  bool hasRateMismatch() const { return hasRateMismatch_; }
  const std::optional<Run>& current() const { return current_; }
  const std::optional<Run>& coming() const { return coming_; }

 private:
  struct Mark {
    std::int64_t count;
    double time;
  };

  void take(std::int64_t count, double time);
  void place(double target);
  SampleStore::Missing resample(double step, SampleStore::Range kept, float* into);
  SampleStore::Missing copy(SampleStore::Range kept, float* into);

  std::shared_ptr<SoundRing> ring_;
  double rate_;
  Resampler resampler_;
  bool follows_;
  ClockServo servo_;
  std::optional<Mark> measured_;
  std::optional<Run> current_;
  std::optional<Run> coming_;
  std::int64_t seen_ = 0;
  std::int64_t whole_ = 0;
  double part_ = 0;
  bool isPlaced_ = false;
  std::vector<float> scratch_;
  std::vector<float> planes_;  // the scratch of a two-channel ring, one channel after the other
  int recoveries_ = 0;
  std::int64_t missed_ = 0;
  double lag_ = 0;
  bool hasRateMismatch_ = false;
};

}  // namespace SoundKit
