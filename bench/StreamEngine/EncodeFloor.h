// The floor under the service's cost: the ffmpeg program encoding the same program pictures
// with the recorder's and the stream's libx264 settings, as two outputs of one run thrown away
// (`-f null`), so that its processor time is the two encodes' and little else. The pictures
// go to it raw over a pipe as fast as it takes them.
#pragma once

#include <cstdint>

#include "ProgramCapture.h"

namespace StreamEngineBench {

struct EncodeSettings {
  std::int64_t bitRate = 0;  // bits a second; also the ceiling
  double bufferSeconds = 1;  // the rate buffer, in seconds at the bit rate
  int threads = 0;
  bool lowLatency = false;  // libx264's zero-latency tuning: no look-ahead, sliced threads
};

// ffmpeg's processor time, all its threads, per second of the captured pictures at 30 a second,
// in cores; not a number when it could not run.
double encodeFloorCores(const ProgramCapture& pictures, const EncodeSettings& recorder,
                        const EncodeSettings& stream);

}  // namespace StreamEngineBench
