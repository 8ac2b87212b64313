#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace SoundKit {

// A cascade of second-order sections run over one channel at a time. The delay values are
// kept in double precision and carried from block to block: the K-weighting high-pass has a
// pole so close to z = 1 that single-precision state drifts audibly in the measurement.
class Filter {
 public:
  // b0, b1, b2, a1, a2, normalised so that a0 = 1, for
  // y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2].
  using Section = std::array<double, 5>;

  // At least one section, every coefficient finite (the program stops otherwise).
  explicit Filter(std::span<const Section> sections);

  // One second-order Butterworth section (Q = 1/sqrt(2)) at 48 kHz: a high-pass when `high`,
  // a low-pass otherwise. `hertz` lies strictly between 0 and 24 000 (the program stops
  // otherwise).
  static Section pass(bool high, double hertz);

  // Filters output.size() samples read `stride` apart from the start of `input` into `output`.
  // `input` holds them all and the stride is at least 1 (the program stops otherwise).
  void run(std::span<const float> input, std::size_t stride, std::span<float> output);

 private:
  struct Delays {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };

  std::vector<Section> sections_;
  std::vector<Delays> delays_;
};

}  // namespace SoundKit
