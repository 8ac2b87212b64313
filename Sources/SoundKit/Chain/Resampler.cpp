#include "SoundKit/Chain/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "Platform/Base/Precondition.h"

namespace SoundKit {

namespace {

// The modified Bessel function of the first kind, order 0, by its power series.
double besselI0(double x) {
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
  if (x == std::round(x)) return 0;
  const double angle = std::numbers::pi * x;
  return std::sin(angle) / angle;
}

constexpr double beta = 8;

// Eight floats worked on at once: one instruction where the processor has 256-bit vectors,
// two elsewhere.
typedef float Lanes __attribute__((vector_size(32)));
constexpr int lanes = 8;
typedef float Quarter __attribute__((vector_size(16)));

// The sample at one position, for one or two channels: the dot product of each channel's window
// with the row of the position's phase, moved toward the next row by the fraction of a phase
// (the interpolation between the two rows is folded into the coefficients, so each channel
// takes one product). The eight lanes keep eight running sums, so the additions need not wait
// on one another.
template <bool Stereo, bool Between>
[[gnu::always_inline]] inline void weigh(const float* left, const float* right, const float* lower,
                                         const float* upper, float frac, int taps, float* out) {
  Lanes leftSums = {};
  Lanes rightSums = {};
  int k = 0;
  for (; k + lanes <= taps; k += lanes) {
    Lanes weights;
    std::memcpy(&weights, lower + k, sizeof weights);
    if constexpr (Between) {
      Lanes next;
      std::memcpy(&next, upper + k, sizeof next);
      weights += (next - weights) * frac;
    }
    Lanes samples;
    std::memcpy(&samples, left + k, sizeof samples);
    leftSums += weights * samples;
    if constexpr (Stereo) {
      std::memcpy(&samples, right + k, sizeof samples);
      rightSums += weights * samples;
    }
  }
  // The eight lanes of both channels are summed in halves, pairs and then singles, left and
  // right side by side, rather than one lane after another.
  const Quarter halves = __builtin_shufflevector(leftSums, rightSums, 0, 1, 2, 3) +
                         __builtin_shufflevector(leftSums, rightSums, 4, 5, 6, 7);
  const Quarter rightHalves = __builtin_shufflevector(leftSums, rightSums, 8, 9, 10, 11) +
                              __builtin_shufflevector(leftSums, rightSums, 12, 13, 14, 15);
  const Quarter pairs = __builtin_shufflevector(halves, rightHalves, 0, 1, 4, 5) +
                        __builtin_shufflevector(halves, rightHalves, 2, 3, 6, 7);
  float leftSum = pairs[0] + pairs[1];
  float rightSum = pairs[2] + pairs[3];
  for (; k < taps; ++k) {
    float weight = lower[k];
    if constexpr (Between) weight += (upper[k] - weight) * frac;
    leftSum += weight * left[k];
    if constexpr (Stereo) rightSum += weight * right[k];
  }
  out[0] = leftSum;
  out[1] = Stereo ? rightSum : leftSum;
}

// A run of positions.
template <bool Stereo>
[[gnu::always_inline]] inline void weighRun(const float* table, int reach, const float* left,
                                            const float* right, double first, double step,
                                            int count, float* stereo) {
  const int taps = 2 * reach;
  for (int j = 0; j < count; ++j) {
    const double x = first + step * j;
    const double base = std::floor(x);
    const double phase = (x - base) * Resampler::phases;
    const int r = static_cast<int>(phase);
    const float frac = static_cast<float>(phase - r);
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(base) - reach + 1;
    const float* lower = table + static_cast<std::ptrdiff_t>(r) * taps;
    const float* upper = lower + taps;
    const float* l = left + offset;
    const float* rr = Stereo ? right + offset : nullptr;
    if (frac != 0) {
      weigh<Stereo, true>(l, rr, lower, upper, frac, taps, stereo + 2 * j);
    } else {
      weigh<Stereo, false>(l, rr, lower, upper, frac, taps, stereo + 2 * j);
    }
  }
}

// The run built for processors with 256-bit vectors, and for every other; both add in the
// same order, so they give the same samples.
[[gnu::target("arch=x86-64-v3")]] void weighRunWide(bool stereo, const float* table, int reach,
                                                    const float* left, const float* right,
                                                    double first, double step, int count,
                                                    float* out) {
  stereo ? weighRun<true>(table, reach, left, right, first, step, count, out)
         : weighRun<false>(table, reach, left, right, first, step, count, out);
}

void weighRunPlain(bool stereo, const float* table, int reach, const float* left,
                   const float* right, double first, double step, int count, float* out) {
  stereo ? weighRun<true>(table, reach, left, right, first, step, count, out)
         : weighRun<false>(table, reach, left, right, first, step, count, out);
}

bool hasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

double checkedCutoff(double from, double to) {
  TESSARY_PRECONDITION(std::isfinite(from) && std::isfinite(to) && from > 0 && to > 0,
                       "a resampler converts between two positive rates");
  return std::min(to / from, 1.0);
}

}  // namespace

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
      stored[k] = static_cast<float>(row[static_cast<std::size_t>(k)] / sum);
    }
  }
}

void Resampler::interpolate(std::span<const float* const> channels, double first, double step,
                            int count, float* stereo) const {
  const bool both = channels.size() > 1;
  const float* right = both ? channels[1] : nullptr;
  if (hasWideVectors()) {
    weighRunWide(both, table_.data(), reach_, channels[0], right, first, step, count, stereo);
  } else {
    weighRunPlain(both, table_.data(), reach_, channels[0], right, first, step, count, stereo);
  }
}

}  // namespace SoundKit
