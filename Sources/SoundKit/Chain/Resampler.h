#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace SoundKit {

// A windowed-sinc rate converter: a table of 257 phases of a Kaiser-windowed (beta 8) sinc
// cut off at the band edge of the lower rate, built once in double precision. An output sample
// at a fractional input position is interpolated linearly between the two nearest phases.
class Resampler {
 public:
  static constexpr int phases = 256;

  // Input and output rates in frames a second, both positive (the program stops otherwise).
  Resampler(double from, double to);

  double cutoff() const { return cutoff_; }
  // Input frames on each side of an output point.
  int reach() const { return reach_; }
  int taps() const { return 2 * reach_; }
  // Row r (0...256) holds the `taps` coefficients for phase r/256 of a frame.
  const float* row(int r) const { return table_.data() + static_cast<std::size_t>(r) * taps(); }

  // The samples at positions `first` + `step` x j (input frames) for j in 0..<count, of one
  // or two channels, as `count` interleaved stereo frames; one channel goes to both sides.
  // Each channel's frames lie side by side; the window around a position x reaches from frame
  // floor(x) - reach + 1 over `taps` frames, which the caller provides.
  void interpolate(std::span<const float* const> channels, double first, double step, int count,
                   float* stereo) const;

 private:
  double cutoff_;
  int reach_;
  std::vector<float> table_;
};

}  // namespace SoundKit
