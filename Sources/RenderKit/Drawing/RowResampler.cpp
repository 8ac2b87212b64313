/*
 * Resamples a picture row by row in integers, from a plan worked out once for the destination
 * columns. Planning turns the columns' taps into per-sample offsets, weight pairs and byte
 * shuffles; blending mixes two source rows into one kept row; sampling reads that row at the
 * planned offsets. A plan has to exist before a blend, and a blend before the samples taken from
 * it.
 */
#include "RenderKit/Drawing/RowResampler.h"

#include <cstring>

namespace RenderKit {

namespace {

// A vector kernel reads a group's eight samples from its first one.
constexpr std::int64_t groupReach = 8;

// Room for `size` values (the storage only grows).
template <class T>
T* sized(std::vector<T>& values, std::int64_t size) {
  Platform::growTo(values, static_cast<std::size_t>(size));
  return values.data();
}

}  // namespace

// Needs at least one column and taps that never step backwards, since the first and last are taken
// as lowest and highest. The last is found by count because taps_ may still hold entries of a
// wider earlier plan.
void RowResampler::plan() {
  const std::int64_t elements = count_ * channels_;
  lowest_ = taps_.front().index;
  highest_ = taps_[static_cast<std::size_t>(count_ - 1)].index;
  identity_ = highest_ - lowest_ == count_ - 1;
  std::int32_t* offsets = sized(offsets_, elements);
  std::uint32_t* weights = sized(weights_, elements);
  for (std::int64_t k = 0; k < count_; ++k) {
    const QuadGeometry::Tap tap = taps_[static_cast<std::size_t>(k)];
    const auto take = static_cast<std::uint32_t>(fixed(tap.weight));
    identity_ = identity_ && take == 0;
    for (int c = 0; c < channels_; ++c) {
      offsets[k * channels_ + c] = (tap.index - lowest_) * channels_ + c;
      // The low half weighs the first sample and the high half the second, adding up to 256:
      // weight 0.25 gives the pair 192 and 64.
      weights[k * channels_ + c] = (256 - take) | take << 16;
    }
  }
  const std::int64_t groups = (elements + 3) / 4;
  std::uint8_t* fits = sized(groupFits_, groups);
  std::uint8_t* masks = sized(groupMasks_, 16 * groups);
  for (std::int64_t g = 0; g < groups; ++g) {
    const std::int32_t base = offsets[4 * g];
    bool inside = true;
    for (std::int64_t j = 0; j < 4; ++j) {
      std::uint8_t* mask = masks + 16 * g + 4 * j;
      const std::int64_t e = 4 * g + j;
      // Spare slots of a partly filled last group point at its base, so they do not spoil the fit.
      const std::int64_t first = e < elements ? offsets[e] - base : 0;
      const std::int64_t second = first + channels_;
      inside = inside && second < groupReach;
      // Byte positions of two 16-bit samples: with two channels, first 3 and second 5 give 6, 7,
      // 10, 11.
      mask[0] = static_cast<std::uint8_t>(2 * first);
      mask[1] = static_cast<std::uint8_t>(2 * first + 1);
      mask[2] = static_cast<std::uint8_t>(2 * second);
      mask[3] = static_cast<std::uint8_t>(2 * second + 1);
    }
    fits[g] = inside ? 1 : 0;
  }
}

void RowResampler::blend(const std::uint8_t* top, const std::uint8_t* bottom, float weight) {
  const std::int64_t pixels = highest_ - lowest_ + 2;
  // Room for a vector kernel's reach past the last sample read.
  std::uint16_t* out = sized(blended_, pixels * channels_ + groupReach);
  const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(lowest_) * channels_;
  const std::int64_t read = (last() - lowest_ + 1) * channels_;
  rowKernels().blendRows(top + start, bottom + start, fixed(weight), read, out);
  // Past the row's end the last pixel repeats (it is read with weight 0).
  for (std::int64_t k = read; k < pixels * channels_; ++k) out[k] = out[k - channels_];
  for (std::int64_t k = pixels * channels_; k < pixels * channels_ + groupReach; ++k) out[k] = 0;
}

void RowResampler::sample(std::int64_t first, std::int64_t end, std::uint16_t* out) const {
  if (first >= end) return;
  if (identity_) {
    // Column k is blended pixel k here, because the blended row starts at lowest_.
    std::memcpy(out + first * channels_, blended_.data() + first * channels_,
                static_cast<std::size_t>((end - first) * channels_) * sizeof(std::uint16_t));
    return;
  }
  rowKernels().resampleRow(blended_.data(), horizontal(), first * channels_, end * channels_, out);
}

HorizontalPlan RowResampler::horizontal() const {
  return {channels_,       count_ * channels_, offsets_.data(),
          weights_.data(), groupFits_.data(),  groupMasks_.data()};
}

}  // namespace RenderKit
