/*
 * Passes stereo frames between one writing and one reading thread through two counters that only
 * grow between resets. Their difference is the number of frames waiting, and each counter modulo
 * the capacity gives the slot. Each side stores only its own counter, after it has finished with
 * the samples.
 */
#include "Platform/Playback/SoundRing.h"

#include <algorithm>

namespace Platform {

SoundRing::SoundRing(std::int64_t frames)
    : samples_(static_cast<std::size_t>(std::max<std::int64_t>(frames, 1) * channels)),
      frames_(std::max<std::int64_t>(frames, 1)) {}

std::int64_t SoundRing::room() const {
  // The acquire pairs with the release in `read` and `skip`: a slot counts as free only after the
  // reader is done with it.
  return frames_ -
         (written_.load(std::memory_order_relaxed) - read_.load(std::memory_order_acquire));
}

std::int64_t SoundRing::write(std::span<const float> interleaved) {
  const std::int64_t written = written_.load(std::memory_order_relaxed);
  const std::int64_t count =
      std::min(room(), static_cast<std::int64_t>(interleaved.size() / channels));
  for (std::int64_t i = 0; i < count; ++i) {
    // With 8 frames of capacity and 6 written, four new frames go to frame slots 6, 7, 0 and 1.
    const auto slot = static_cast<std::size_t>((written + i) % frames_) * channels;
    samples_[slot] = interleaved[static_cast<std::size_t>(i) * channels];
    samples_[slot + 1] = interleaved[static_cast<std::size_t>(i) * channels + 1];
  }
  // Published after the copying, so a reader that sees the new count also sees the samples.
  written_.store(written + count, std::memory_order_release);
  return count;
}

std::int64_t SoundRing::available() const {
  return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_relaxed);
}

std::int64_t SoundRing::read(std::span<float> into) {
  const std::int64_t read = read_.load(std::memory_order_relaxed);
  const std::int64_t count =
      std::min(available(), static_cast<std::int64_t>(into.size() / channels));
  for (std::int64_t i = 0; i < count; ++i) {
    const auto slot = static_cast<std::size_t>((read + i) % frames_) * channels;
    into[static_cast<std::size_t>(i) * channels] = samples_[slot];
    into[static_cast<std::size_t>(i) * channels + 1] = samples_[slot + 1];
  }
  read_.store(read + count, std::memory_order_release);
  return count;
}

std::int64_t SoundRing::skip(std::int64_t frames) {
  // A negative request moves nothing, and a large one stops at the last written frame, so the read
  // count never passes the written one.
  const std::int64_t count = std::clamp<std::int64_t>(frames, 0, available());
  read_.store(read_.load(std::memory_order_relaxed) + count, std::memory_order_release);
  return count;
}

void SoundRing::reset() {
  written_.store(0, std::memory_order_relaxed);
  read_.store(0, std::memory_order_relaxed);
}

}  // namespace Platform
