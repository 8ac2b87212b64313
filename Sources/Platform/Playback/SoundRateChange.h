#pragma once

#include <memory>
#include <span>
#include <vector>

#include "Platform/Base/Failure.h"

struct SwrContext;

namespace Platform {

// Brings interleaved stereo Float sound from one rate to another (the same rate passes through),
// keeping its filter's history from one piece to the next. One thread at a time.
class SoundRateChange {
 public:
  // Fails for rates the resampler refuses.
  static Expected<std::unique_ptr<SoundRateChange>> make(int fromRate, int toRate);
  ~SoundRateChange();
  SoundRateChange(const SoundRateChange&) = delete;
  SoundRateChange& operator=(const SoundRateChange&) = delete;

  // The frames at the new rate that the piece gives; valid until the next call.
  std::span<const float> convert(std::span<const float> interleaved);

 private:
  explicit SoundRateChange(SwrContext* context) : context_(context) {}

  SwrContext* context_;
  std::vector<float> converted_;
};

}  // namespace Platform
