/*
 * Reads a ring one mix block at a time. Each read first takes the new stamps, which extend a run
 * or queue a coming one after a jump in time, and then works out which ring frame is due at the
 * block's time. The block is copied while a host-clock input keeps in step and resampled
 * otherwise, with the servo adjusting the step to close the error. The read position, a whole
 * frame and a fraction, carries over to the next read.
 */
#include "SoundKit/Chain/RingReader.h"

#include <algorithm>
#include <cmath>

#include "SoundKit/Engine/MixTiming.h"

namespace SoundKit {

namespace {

constexpr double mixRate = StreamBase::AudioBlock::sampleRate;
constexpr int blockFrames = StreamBase::AudioBlock::frames;
// Further out of step than this is a jump: a new run, or a new placement.
constexpr double jump = MixTiming::outOfStep;
// How far a host-clock input may wander before it is followed like a device.
constexpr double hostTolerance = 0.002;
constexpr double rateWindow = 2;
constexpr double rateTolerance = 0.005;
constexpr double lagFall = 0.0005;

}  // namespace

// The scratch buffer holds the longest stretch one block needs: the 1 % margin exceeds the servo's
// 0.5 % limit, and twice the reach covers the window edges. At 48000 that is 484 + 32 + 8 = 524
// frames.
RingReader::RingReader(std::shared_ptr<SoundRing> ring)
    : ring_(std::move(ring)),
      rate_(ring_->format.sampleRate),
      resampler_(rate_, mixRate),
      follows_(ring_->format.clock == AudioFormat::Clock::device),
      scratch_(static_cast<std::size_t>(
          (static_cast<int>(rate_ * blockFrames / mixRate * 1.01) + 2 * resampler_.reach() + 8) *
          ring_->format.channels)),
      planes_(ring_->format.channels == 2 ? scratch_.size() : 0) {}

void RingReader::take(std::int64_t count, double time) {
  Run* reference = nullptr;
  if (coming_) {
    reference = &*coming_;
  } else if (current_) {
    reference = &*current_;
  } else {
    current_ = Run{count, time, count};
    measured_ = Mark{count, time};
    return;
  }
  // The prediction uses the rate the servo has learned, so that steady drift is not taken for a
  // jump.
  const double predicted = reference->time + static_cast<double>(count - reference->count) /
                                                 (rate_ * (1 + servo_.integral));
  if (std::abs(time - predicted) > jump) {
    // Only one coming run is held, so a further jump makes it current, even if the old run was not
    // played out, and the position must be placed afresh.
    if (coming_) {
      current_ = coming_;
      isPlaced_ = false;
      ++recoveries_;
    }
    coming_ = Run{count, time, count};
    // Measuring restarts at a jump, so the gap does not count into the rate.
    measured_ = Mark{count, time};
  } else {
    reference->count = count;
    reference->time = time;
  }
  if (time - measured_->time >= rateWindow) {
    const double measuredRate =
        static_cast<double>(count - measured_->count) / (time - measured_->time);
    // At a stated 48000, 96960 frames in 2 s measure as 48480, 1 % off, which is a mismatch. The
    // verdict stands until the next window has been measured.
    hasRateMismatch_ = std::abs(measuredRate / rate_ - 1) > rateTolerance;
    measured_ = Mark{count, time};
  }
}

void RingReader::read(double at, double ahead,
                      std::span<float, StreamBase::AudioBlock::sampleCount> into) {
  ring_->stamps.takeNew(seen_, [this](std::int64_t count, double time) { take(count, time); });

  SampleStore::Range kept;
  if (coming_) {
    // The old run plays on until the read position reaches the coming run's start; the bound keeps
    // this block's read from running into the new run.
    if (isPlaced_ && whole_ < coming_->start) {
      kept.upperBound = coming_->start;
    } else {
      current_ = coming_;
      coming_.reset();
      isPlaced_ = false;
      ++recoveries_;
    }
  }
  if (!current_ || hasRateMismatch_) {
    std::fill(into.begin(), into.end(), 0.0f);
    // Dropping the placement makes the first block after the silence start from its target, not
    // from a stale position.
    isPlaced_ = false;
    return;
  }
  kept.lowerBound = current_->start;

  // The newest stamp is the anchor: 0.01 s after it, at 48000 and with no correction, the target
  // is 480 frames past its count.
  const double target = (at - current_->time) * rate_ * (follows_ ? 1 + servo_.integral : 1) +
                        static_cast<double>(current_->count);
  double step = rate_ / mixRate;
  bool placing = !isPlaced_;
  bool copying = false;
  if (isPlaced_) {
    const double error = (target - static_cast<double>(whole_) - part_) / rate_;
    if (std::abs(error) > jump) {
      ++recoveries_;
      placing = true;
    } else if (!follows_ && std::abs(error) <= hostTolerance) {
      copying = true;
    } else {
      // A host-clock input that strays past the tolerance is followed from here on; no later step
      // in this method returns it to copying.
      follows_ = true;
      step *= 1 + servo_.step(error);
    }
  }
  if (placing) {
    place(target);
    copying = !follows_;
  }

  const SampleStore::Missing missing =
      copying ? copy(kept, into.data()) : resample(step, kept, into.data());
  missed_ += missing.late + missing.lost;

  const double behind = static_cast<double>(ring_->store.written.now() - whole_) / rate_;
  // The lag rises at once but falls by at most 0.0005 a block, so 0.02 takes 40 blocks to fade. It
  // is measured before the position moves on.
  lag_ = std::max(std::clamp(MixTiming::behind - (ahead + behind), 0.0, 1.0), lag_ - lagFall);

  // At 44100 without correction a block advances 441 frames; with a correction of 0.001 it
  // advances 441.441, and the 0.441 is kept so that no drift builds up.
  const double advanced = step * blockFrames + part_;
  const double wholeFrames = std::floor(advanced);
  whole_ += static_cast<std::int64_t>(wholeFrames);
  part_ = advanced - wholeFrames;
}

void RingReader::place(double target) {
  // A copied input starts on a whole frame; std::round takes halves away from zero.
  const double position = follows_ ? target : std::round(target);
  const double wholeFrames = std::floor(position);
  whole_ = static_cast<std::int64_t>(wholeFrames);
  part_ = position - wholeFrames;
  isPlaced_ = true;
}

SampleStore::Missing RingReader::resample(double step, SampleStore::Range kept, float* into) {
  const int reach = resampler_.reach();
  const int channels = ring_->format.channels;
  // This is one frame more than the last window needs, which leaves room if a position rounds up
  // to the next whole frame. At step 1, part 0 and reach 16 it is 512.
  const int count = static_cast<int>(std::floor(part_ + (blockFrames - 1) * step)) + 2 * reach + 1;
  const SampleStore::Missing missing =
      ring_->store.read(whole_ - reach + 1, count, kept, scratch_.data());
  // Each channel's samples side by side make the resampler's dot products cheaper.
  const float* planes[2] = {scratch_.data(), nullptr};
  if (channels == 2) {
    float* left = planes_.data();
    float* right = left + count;
    for (int i = 0; i < count; ++i) {
      left[i] = scratch_[2 * static_cast<std::size_t>(i)];
      right[i] = scratch_[2 * static_cast<std::size_t>(i) + 1];
    }
    planes[0] = left;
    planes[1] = right;
  }
  const std::span<const float* const> source(planes, static_cast<std::size_t>(channels));
  // The scratch buffer begins reach - 1 frames before the read position, so positions are shifted
  // by that much and the first window starts at index 0.
  resampler_.interpolate(source, part_ + (reach - 1), step, blockFrames, into);
  return missing;
}

// Stereo frames already have the block's layout and go straight in; mono passes through the
// scratch buffer so that each sample can be written to both sides.
SampleStore::Missing RingReader::copy(SampleStore::Range kept, float* into) {
  if (ring_->format.channels == 2) return ring_->store.read(whole_, blockFrames, kept, into);
  const SampleStore::Missing missing =
      ring_->store.read(whole_, blockFrames, kept, scratch_.data());
  for (int j = 0; j < blockFrames; ++j) into[2 * j] = into[2 * j + 1] = scratch_[j];
  return missing;
}

}  // namespace SoundKit
