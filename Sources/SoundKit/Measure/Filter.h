#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace SoundKit {

// A cascade of second-order sections run over every channel of interleaved sound. The delay
// values are kept in double precision and carried from block to block: the K-weighting
// high-pass has a pole so close to z = 1 that single-precision state drifts.
class Filter {
 public:
  // b0, b1, b2, a1, a2, normalised so that a0 = 1, for
  // y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2].
  using Section = std::array<double, 5>;

  static constexpr std::size_t maxSections = 4;
  static constexpr std::size_t maxChannels = 2;

  // One to four sections, every coefficient finite, one or two channels (the program stops
  // otherwise).
  explicit Filter(std::span<const Section> sections, std::size_t channels = 1);

  // One second-order Butterworth section (Q = 1/sqrt(2)) at 48 kHz: a high-pass when `high`,
  // a low-pass otherwise. `hertz` lies strictly between 0 and 24 000 (the program stops
  // otherwise).
  static Section pass(bool high, double hertz);

  // Filters interleaved sample frames of the filter's channels from `input` into `output`, each
  // channel on its own. Both hold whole frames, `output` as many samples as `input` (the
  // program stops otherwise).
  void run(std::span<const float> input, std::span<float> output);

  // The last two inputs and outputs of one section on one channel.
  struct Delays {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };

 private:
  std::vector<Section> sections_;
  std::size_t channels_;
  // Channel by channel, section by section.
  std::vector<Delays> delays_;
};

}  // namespace SoundKit
