#include "SoundKit/Listen/ListenOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/Base/Precondition.h"
#include "SoundKit/Engine/MixTiming.h"

namespace SoundKit {

namespace {

constexpr double mixRate = StreamBase::AudioBlock::sampleRate;
constexpr int blockFrames = StreamBase::AudioBlock::frames;
// A pull later than this skips the frames whose time has passed.
constexpr double pullTolerance = 0.002;
// A pull later than this also counts as a stop of the device.
constexpr double stopGap = 0.1;

double checkedRate(double sampleRate) {
  TESSARY_PRECONDITION(sampleRate >= 8000 && sampleRate <= 192000,
                       "a listen device plays 8000 to 192000 frames a second");
  return sampleRate;
}

double checkedDelay(double buffer) {
  TESSARY_PRECONDITION(
      buffer >= ListenOutput::shortestBuffer && buffer <= ListenOutput::longestBuffer,
      "a listen output buffers 0.02 to 0.5 seconds");
  return buffer + MixTiming::behind;
}

}  // namespace

ListenOutput::ListenOutput(double sampleRate_, double buffer)
    : delay(checkedDelay(buffer)),
      sampleRate(checkedRate(sampleRate_)),
      store_(2, static_cast<std::int64_t>(sampleRate_)),
      resampler_(mixRate, sampleRate_),
      kept_(2 * resampler_.reach() + 2),
      history_(static_cast<std::size_t>(2 * (kept_ + blockFrames))),
      made_(static_cast<std::size_t>(
          2 * (static_cast<int>(sampleRate_ * blockFrames / mixRate * 1.02) + 8))) {
  head_.rate = sampleRate;
  head_.fade = std::max(16, static_cast<int>(sampleRate * 0.003));
}

void ListenOutput::audio(const StreamBase::AudioBlock& block) {
  const std::size_t span = static_cast<std::size_t>(kept_ + blockFrames);
  for (std::size_t channel = 0; channel < 2; ++channel) {
    float* history = history_.data() + channel * span;
    std::memmove(history, history + blockFrames, static_cast<std::size_t>(kept_) * sizeof(float));
    for (int i = 0; i < blockFrames; ++i) {
      history[kept_ + i] = block.samples[2 * static_cast<std::size_t>(i) + channel];
    }
  }
  position_ -= blockFrames;

  stamps_.takeNew(seen_, [this](std::int64_t count, double time) { stamp_ = Mark{count, time}; });
  // Nothing is stored before the device has pulled once: only then is its clock known.
  if (!stamp_) return;

  const double rate = sampleRate * (1 + servo_.integral);
  double step = mixRate / sampleRate;
  const double blockTime = block.time.seconds();
  bool placing = !isPlaced_;
  if (isPlaced_) {
    const double expected =
        (stamp_->time + static_cast<double>(store_.written.now() - stamp_->count) / rate - delay -
         blockTime) *
        mixRate;
    const double error = (position_ - expected) / mixRate;
    if (std::abs(error) > MixTiming::outOfStep) {
      recovered_.raise(1);
      placing = true;
    } else {
      step /= 1 + servo_.step(error);
    }
  }
  if (placing) place(rate, blockTime);
  make(step);
}

// Puts the next store frame at the first device frame heard at or after the block's time plus
// the delay: silence fills a gap, and frames not yet heard are written over when the mix side
// was ahead.
void ListenOutput::place(double rate, double blockTime) {
  const double target =
      std::ceil(rate * (blockTime + delay - stamp_->time) + static_cast<double>(stamp_->count));
  const std::int64_t move = static_cast<std::int64_t>(target) - store_.written.now();
  if (move >= 1) store_.placeSilence(move);
  store_.written.raise(move);
  position_ =
      (stamp_->time + (target - static_cast<double>(stamp_->count)) / rate - delay - blockTime) *
      mixRate;
  isPlaced_ = true;
}

void ListenOutput::make(double step) {
  const int reach = resampler_.reach();
  const double room = blockFrames - reach - position_;
  if (room <= 0) return;
  const int frames = static_cast<int>(std::ceil(room / step));
  const std::size_t span = static_cast<std::size_t>(kept_ + blockFrames);
  const float* channels[2] = {history_.data(), history_.data() + span};
  resampler_.interpolate(channels, position_ + kept_, step, frames, made_.data());
  store_.place(made_.data(), frames);
  store_.written.raise(frames);
  position_ += step * frames;
}

void ListenOutput::pull(std::span<float> interleaved, const Platform::MediaTime& at) {
  const int frames = static_cast<int>(interleaved.size() / 2);
  if (interleaved.data() == nullptr || frames < 1) return;
  const double seconds = at.seconds();

  bool stop = false;
  if (std::isfinite(head_.expected)) {
    const double gap = seconds - head_.expected;
    if (gap > pullTolerance) {
      // The frames whose time has passed are skipped, and the sound fades in again.
      head_.next += std::llround(gap * head_.rate);
      head_.gain = 0;
      stop = gap > stopGap;
    }
  }
  stamps_.note(head_.next, seconds);

  const SampleStore::Missing missing = store_.read(
      head_.next, frames, {0, std::numeric_limits<std::int64_t>::max()}, interleaved.data());
  const std::int64_t available = store_.written.now() - head_.next;
  const int fade = head_.fade;
  if (head_.gain < 1 || available < frames + fade) {
    // In over `fade` frames after a start or a gap, out over the last `fade` frames stored.
    const auto length = static_cast<float>(fade);
    for (int i = 0; i < frames; ++i) {
      const auto left = static_cast<float>(std::clamp<std::int64_t>(available - i, 0, fade));
      const float gain = std::min(left / length, head_.gain + 1 / length);
      interleaved[2 * static_cast<std::size_t>(i)] *= gain;
      interleaved[2 * static_cast<std::size_t>(i) + 1] *= gain;
      head_.gain = gain;
    }
  }

  const bool wasStarted = head_.started;
  if (missing.late < frames) head_.started = true;
  head_.next += frames;
  head_.expected = seconds + frames / head_.rate;
  if (stop) stopped_.raise(1);
  if (wasStarted && missing.late > 0) starved_.raise(1);
}

}  // namespace SoundKit
