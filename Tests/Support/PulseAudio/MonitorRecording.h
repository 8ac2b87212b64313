#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace TestSupport {

// Records what a PulseAudio source hears (such as a null sink's monitor) as interleaved stereo
// Float frames at `rate`: `seconds` of it, from the moment it is called.
struct MonitorRecording {
  std::vector<float> samples;
  std::string failure;  // empty when it recorded

  static MonitorRecording record(const std::string& server, const std::string& source, int rate,
                                 double seconds);

  // The peak amplitude of the sine of `hertz` in one channel over the frames [first, last).
  double amplitude(int channel, double hertz, std::size_t first, std::size_t last) const;
  // The mean of that amplitude over the whole windows of `window` frames in [first, last). A
  // sound that misses blocks on its way restarts the sine at another phase, which cancels the
  // one long sum out; short windows each see an unbroken piece of it.
  double meanAmplitude(int channel, double hertz, std::size_t first, std::size_t last,
                       std::size_t window) const;

  int rate = 0;
};

}  // namespace TestSupport
