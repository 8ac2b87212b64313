#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace EngineFixtures {

// What a PulseAudio source heard (such as a null sink's monitor), as interleaved stereo Float
// frames at `rate`, with the host time at which each frame was captured: every short read
// notes the server's latency, and the frames are placed by the median of those notes.
struct TimedRecording {
  std::vector<float> samples;
  int rate = 0;
  double first = 0;     // host seconds of frame 0
  std::string failure;  // empty when it recorded

  static TimedRecording record(const std::string& server, const std::string& source, int rate,
                               double seconds);

  // The host seconds at which the left channel first reaches `level`; none when it never does.
  std::optional<double> onset(float level) const;
};

}  // namespace EngineFixtures
