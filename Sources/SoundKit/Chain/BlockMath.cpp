/*
 * Reduces a block of samples to one number in three passes of the same shape. Eight partial
 * results run over the whole groups of eight, the leftover samples go into partial 0, and the
 * partials are then joined. Of 20 samples, 16 go through the groups and 4 into partial 0.
 */
#include "SoundKit/Chain/BlockMath.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace SoundKit {

namespace {

constexpr std::size_t partials = 8;

}  // namespace

float peakMagnitude(std::span<const float> samples) {
  std::array<float, partials> peaks{};
  const std::size_t whole = samples.size() / partials * partials;
  for (std::size_t i = 0; i < whole; i += partials) {
    for (std::size_t k = 0; k < partials; ++k) {
      const float magnitude = std::abs(samples[i + k]);
      // A comparison with NaN is false and so keeps the old peak; the order of the two results
      // matters.
      peaks[k] = magnitude > peaks[k] ? magnitude : peaks[k];
    }
  }
  for (std::size_t i = whole; i < samples.size(); ++i) {
    const float magnitude = std::abs(samples[i]);
    peaks[0] = magnitude > peaks[0] ? magnitude : peaks[0];
  }
  float peak = 0;
  for (const float p : peaks) peak = p > peak ? p : peak;
  return peak;
}

double sumOfSquares(std::span<const float> samples) {
  std::array<double, partials> sums{};
  const std::size_t whole = samples.size() / partials * partials;
  for (std::size_t i = 0; i < whole; i += partials) {
    // The product of two floats is exact in double, so rounding comes in only with the additions.
    for (std::size_t k = 0; k < partials; ++k) sums[k] += double(samples[i + k]) * samples[i + k];
  }
  for (std::size_t i = whole; i < samples.size(); ++i) sums[0] += double(samples[i]) * samples[i];
  double sum = 0;
  for (const double s : sums) sum += s;
  return sum;
}

bool hasFiniteSum(std::span<const float> samples) {
  std::array<float, partials> sums{};
  const std::size_t whole = samples.size() / partials * partials;
  for (std::size_t i = 0; i < whole; i += partials) {
    for (std::size_t k = 0; k < partials; ++k) sums[k] += samples[i + k];
  }
  for (std::size_t i = whole; i < samples.size(); ++i) sums[0] += samples[i];
  float sum = 0;
  for (const float s : sums) sum += s;
  // A NaN or an infinity survives each later addition, so one test at the end is enough. Finite
  // samples whose sum overflows a float give false as well.
  return std::isfinite(sum);
}

}  // namespace SoundKit
