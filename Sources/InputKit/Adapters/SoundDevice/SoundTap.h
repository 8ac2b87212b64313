#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "InputKit/Contract/SoundChannels.h"
#include "Platform/RealTime/AtomicCount.h"
#include "SoundKit/Chain/SoundRing.h"
#include "StreamBase/Values/Describe.h"

namespace InputKit {

// Copies the chosen channel or pair out of a sound device's buffers into the input's ring,
// stamped with the host time at which the sound entered the device. Made once per start and
// never changed after, so the device's thread may use it while the driver goes on.
class SoundTap {
 public:
  // Where one channel lies: in buffer `buffer`, at `offset` among the `stride` channels
  // interleaved there.
  struct Channel {
    int buffer = 0;
    int offset = 0;
    int stride = 1;

    bool operator==(const Channel&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("buffer", &Channel::buffer),
                                  field("offset", &Channel::offset),
                                  field("stride", &Channel::stride));
    }
  };
  struct Choice {
    Channel left;
    std::optional<Channel> right;

    bool operator==(const Choice&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("left", &Choice::left), field("right", &Choice::right));
    }
  };
  // One buffer of interleaved 32-bit float samples as the device hands it over.
  struct Buffer {
    const float* data = nullptr;
    std::uint32_t bytes = 0;
    int channels = 0;
  };
  // When the first frame of the buffers reached the device's input, in host-clock
  // nanoseconds; not every callback knows.
  struct Stamp {
    std::uint64_t hostTime = 0;
    bool hostTimeValid = false;
  };

  // The most frames copied in one piece; a longer callback is copied in pieces.
  static constexpr std::int64_t longestPiece = 16384;

  // `latency` in host-clock nanoseconds; `deliveries` outlives the tap.
  SoundTap(std::shared_ptr<SoundKit::SoundRing> ring, Channel left, std::optional<Channel> right,
           std::uint64_t latency, Platform::AtomicCount& deliveries);
  SoundTap(const SoundTap&) = delete;
  SoundTap& operator=(const SoundTap&) = delete;

  const SoundKit::SoundRing& ring() const { return *ring_; }
  const Channel& left() const { return left_; }

  // On the device's thread, once per callback: counts it, then copies the chosen channels of
  // the whole frames into the ring. A callback without a host time or without the left
  // channel's buffer is counted and dropped; one without the right channel's buffer carries
  // the left channel on both sides. Allocates nothing, takes no lock.
  void capture(std::span<const Buffer> buffers, const Stamp& stamp);

  // Where the configured channels lie in buffers of these channel counts, channels numbered
  // from 1 across the buffers in order; none when a channel needed is not there.
  static std::optional<Choice> channels(const std::vector<int>& buffers, SoundChannels chosen);

 private:
  const std::shared_ptr<SoundKit::SoundRing> ring_;
  const Channel left_;
  const std::optional<Channel> right_;
  const std::uint64_t latency_;
  Platform::AtomicCount& deliveries_;
  const std::unique_ptr<float[]> scratch_;
};

}  // namespace InputKit
