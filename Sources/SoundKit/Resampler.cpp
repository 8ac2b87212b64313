/*
 * Computes samples between the given ones with a windowed sinc filter. The constructor fills a
 * table with one row of weights per fractional position, and interpolate picks the rows around the
 * wanted position, lets dot weigh the samples under them and blends the two results. The table is
 * only read after construction, so interpolate keeps no state from one call to the next.
 */
#include "SoundKit/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "Platform/Base/Precondition.h"

namespace SoundKit {

namespace {

// The modified Bessel function of the first kind, order 0, by its power series.
double besselI0(double x) {
  // Each term follows from the one before by a factor of (x / 2k) squared, so no factorial is
  // computed; the terms shrink once k passes x / 2, which ends the loop.
  double sum = 1;
  double term = 1;
  for (int k = 1;; ++k) {
    const double factor = x / (2.0 * k);
    term *= factor * factor;
    sum += term;
    if (term <= 1e-12 * sum) return sum;
  }
}

double sinc(double x) {
  if (x == 0) return 1;
  // The sine of a rounded multiple of pi is not quite 0; exact zeros let a whole position at
  // cutoff 1 return its own sample unchanged.
  if (x == std::round(x)) return 0;
  const double angle = std::numbers::pi * x;
  return std::sin(angle) / angle;
}

constexpr double beta = 8;

// Four floats handled by one vector instruction.
typedef float Lanes __attribute__((vector_size(16)));

// Copying the bytes allows any float address, as windows need not start on a 16-byte boundary.
Lanes load(const float* from) {
  Lanes lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

float total(Lanes sums) { return (sums[0] + sums[1]) + (sums[2] + sums[3]); }

// The dot products of one or two channels' windows with one row, or with two neighbouring rows.
// Each is kept as four running sums (tap k in lane k mod 4), so the additions need not wait on
// one another and run four at a time.
template <bool Stereo, bool Both>
void dot(const float* left, const float* right, const float* lowerRow, const float* upperRow,
         int taps, float* lower, float* upper) {
  Lanes leftLow = {};
  Lanes leftUp = {};
  Lanes rightLow = {};
  Lanes rightUp = {};
  int k = 0;
  for (; k + 4 <= taps; k += 4) {
    const Lanes low = load(lowerRow + k);
    const Lanes leftSamples = load(left + k);
    leftLow += leftSamples * low;
    if constexpr (Both) leftUp += leftSamples * load(upperRow + k);
    if constexpr (Stereo) {
      const Lanes rightSamples = load(right + k);
      rightLow += rightSamples * low;
      if constexpr (Both) rightUp += rightSamples * load(upperRow + k);
    }
  }
  // Taps come in pairs, so an odd reach leaves two over, which join lanes 0 and 1.
  for (; k < taps; ++k) {
    const int lane = k & 3;
    leftLow[lane] += left[k] * lowerRow[k];
    if constexpr (Both) leftUp[lane] += left[k] * upperRow[k];
    if constexpr (Stereo) {
      rightLow[lane] += right[k] * lowerRow[k];
      if constexpr (Both) rightUp[lane] += right[k] * upperRow[k];
    }
  }
  // Both entries are written even for one channel, so `lower` and `upper` must have room for two.
  lower[0] = total(leftLow);
  upper[0] = total(leftUp);
  lower[1] = total(rightLow);
  upper[1] = total(rightUp);
}

double checkedCutoff(double from, double to) {
  TESSARY_PRECONDITION(std::isfinite(from) && std::isfinite(to) && from > 0 && to > 0,
                       "a resampler converts between two positive rates");
  // Going down in rate, the cutoff drops with it to hold back what the new rate cannot carry;
  // going up, it stays 1.
  return std::min(to / from, 1.0);
}

}  // namespace

// The reach grows as the cutoff falls: 48000 to 44100 gives 0.91875, a reach of 18 and 36 taps.
// The extra table row lets the last phase blend with a row above it.
Resampler::Resampler(double from, double to)
    : cutoff_(checkedCutoff(from, to)),
      reach_(static_cast<int>(std::ceil(16 / cutoff_))),
      table_(static_cast<std::size_t>(phases + 1) * 2 * reach_) {
  const int taps = 2 * reach_;
  const double windowScale = besselI0(beta);
  std::vector<double> row(static_cast<std::size_t>(taps));
  for (int r = 0; r <= phases; ++r) {
    double sum = 0;
    for (int k = 0; k < taps; ++k) {
      const double distance = (k - reach_ + 1) - static_cast<double>(r) / phases;
      const double spread = distance / reach_;
      const double window =
          std::abs(spread) < 1 ? besselI0(beta * std::sqrt(1 - spread * spread)) / windowScale : 0;
      row[static_cast<std::size_t>(k)] = cutoff_ * sinc(cutoff_ * distance) * window;
      sum += row[static_cast<std::size_t>(k)];
    }
    float* stored = table_.data() + static_cast<std::size_t>(r) * taps;
    for (int k = 0; k < taps; ++k) {
      // Dividing by the sum makes the weights of each row add up to 1, so a constant signal keeps
      // its level at every phase.
      stored[k] = static_cast<float>(row[static_cast<std::size_t>(k)] / sum);
    }
  }
}

// Each channel must be readable from floor(x) - reach_ + 1 to floor(x) + reach_: with a reach of
// 16, x = 100.25 reads samples 85 to 116.
void Resampler::interpolate(std::span<const float* const> channels, double x,
                            float* out) const {
  const double base = std::floor(x);
  const double phase = (x - base) * phases;
  const int r = static_cast<int>(phase);
  const float frac = static_cast<float>(phase - r);
  const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(base) - reach_ + 1;
  const float* left = channels[0] + first;
  const float* right = channels.size() > 1 ? channels[1] + first : nullptr;
  float lower[2];
  float upper[2];
  // Exactly on a row the upper one would get no weight, so its products are skipped.
  const bool both = frac != 0;
  const float* lowerRow = row(r);
  const float* upperRow = row(r + 1);
  if (channels.size() == 1) {
    both ? dot<false, true>(left, right, lowerRow, upperRow, taps(), lower, upper)
         : dot<false, false>(left, right, lowerRow, upperRow, taps(), lower, upper);
  } else {
    both ? dot<true, true>(left, right, lowerRow, upperRow, taps(), lower, upper)
         : dot<true, false>(left, right, lowerRow, upperRow, taps(), lower, upper);
  }
  for (std::size_t c = 0; c < channels.size(); ++c) {
    out[c] = both ? lower[c] + (upper[c] - lower[c]) * frac : lower[c];
  }
}

}  // namespace SoundKit
