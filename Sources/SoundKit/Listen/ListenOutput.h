#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Platform/RealTime/AtomicCount.h"
#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/ClockServo.h"
#include "SoundKit/Chain/Resampler.h"
#include "SoundKit/Chain/SampleStore.h"
#include "SoundKit/Chain/StampTrack.h"
#include "SoundKit/Listen/PlayHead.h"
#include "StreamBase/AudioSink.h"

namespace SoundKit {

// What the operator hears on an output device. Each 10 ms listen block is played a fixed
// `delay` after its own time on the host clock, so that the sound meets the equally delayed
// picture monitors. The mix thread hands in blocks and resamples them to the device's rate,
// following the device's clock; the device's render thread pulls frames, fading in and out
// at every start and gap. The two threads share only lock-free buffers and counters, and
// neither locks nor allocates.
class ListenOutput final : public StreamBase::AudioSink {
 public:
  static constexpr double shortestBuffer = 0.02;
  static constexpr double longestBuffer = 0.5;
  // The most frames a device asks for in one pull.
  static constexpr int longestPull = 8192;

  // `sampleRate` 8000...192000 frames a second and `buffer` 0.02...0.5 seconds (the program
  // stops otherwise).
  ListenOutput(double sampleRate, double buffer);

  // How long after its block time a sample is heard: the buffer plus the mix's 0.2 s.
  const double delay;
  // The device's frames a second.
  const double sampleRate;

  // Mix thread: one listen block, in block order.
  void audio(const StreamBase::AudioBlock& block) override;

  // Device thread: fills interleaved stereo frames (at most `longestPull`) whose first frame
  // is heard at host time `at`.
  void pull(std::span<float> interleaved, const Platform::MediaTime& at);

  // Pulls that found the stored sound run out after it had started.
  int underruns() const { return static_cast<int>(starved_.now()); }
  // Device stops of more than 0.1 s and re-placements of the mix side.
  int recoveries() const { return static_cast<int>(recovered_.now() + stopped_.now()); }

  const SampleStore& store() const { return store_; }
  const Resampler& resampler() const { return resampler_; }
  // Input frames of history kept before the newest block.
  int kept() const { return kept_; }
  const PlayHead& head() const { return head_; }

 private:
  struct Mark {
    std::int64_t count;
    double time;
  };

  void place(double rate, double blockTime);
  void make(double step);

  SampleStore store_;
  StampTrack stamps_;
  Resampler resampler_;
  PlayHead head_;
  Platform::AtomicCount stopped_;
  Platform::AtomicCount starved_;
  ClockServo servo_;
  std::int64_t seen_ = 0;
  std::optional<Mark> stamp_;
  // Where the next device frame is taken from, in 48 kHz frames from the newest block's first.
  double position_ = 0;
  bool isPlaced_ = false;
  int kept_;
  // The last `kept_` input frames and then the newest block, one channel after the other.
  std::vector<float> history_;
  std::vector<float> made_;  // one block's output, interleaved
  Platform::AtomicCount recovered_;
};

}  // namespace SoundKit
