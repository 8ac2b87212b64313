#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace Platform {

// Stereo frames carried from the thread that decodes them to the sound device's thread without a
// lock: one thread writes, one reads, and neither allocates or waits. Frames are counted from the
// last `reset`, so the reader knows which frame of the sound it is at.
class SoundRing {
 public:
  static constexpr int channels = 2;

  // Room for `frames` frames (at least 1).
  explicit SoundRing(std::int64_t frames);
  SoundRing(const SoundRing&) = delete;
  SoundRing& operator=(const SoundRing&) = delete;

  // Writer: frames that fit now.
  std::int64_t room() const;
  // Writer: appends the interleaved frames, as many as there is room for; gives how many.
  std::int64_t write(std::span<const float> interleaved);

  // Reader: frames written and not read yet.
  std::int64_t available() const;
  // Reader: frames read or passed over since the last reset.
  std::int64_t position() const { return read_.load(std::memory_order_relaxed); }
  // Reader: fills `into` with the next frames, up to those available; gives how many.
  std::int64_t read(std::span<float> into);
  // Reader: passes over up to `frames` frames; gives how many.
  std::int64_t skip(std::int64_t frames);

  // Empties the ring and counts from 0 again; only while neither side is using it.
  void reset();

 private:
  static constexpr std::size_t line = 64;

  std::vector<float> samples_;
  const std::int64_t frames_;
  alignas(line) std::atomic<std::int64_t> written_{0};  // frames written since the reset
  alignas(line) std::atomic<std::int64_t> read_{0};     // frames read or passed over
};

}  // namespace Platform
