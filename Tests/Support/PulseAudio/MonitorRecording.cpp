/*
 * Records through PulseAudio's blocking simple API, then measures a tone by correlating the
 * samples with a rotating complex number of its frequency. A failed recording is reported in the
 * returned value, not thrown.
 */
#include "Support/PulseAudio/MonitorRecording.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <cmath>
#include <complex>
#include <numbers>

namespace TestSupport {

MonitorRecording MonitorRecording::record(const std::string& server, const std::string& source,
                                          int rate, double seconds) {
  MonitorRecording recording;
  recording.rate = rate;
  const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, static_cast<std::uint32_t>(rate), 2};
  int error = 0;
  pa_simple* stream = pa_simple_new(server.c_str(), "Tessary tests", PA_STREAM_RECORD,
                                    source.c_str(), "monitor", &format, nullptr, nullptr, &error);
  if (stream == nullptr) {
    recording.failure = std::string("cannot record ") + source + ": " + pa_strerror(error);
    return recording;
  }
  // The product is cut to whole frames before it is doubled for stereo: 0.5 s at 44100 gives 22050
  // frames, so 44100 floats.
  recording.samples.resize(2 * static_cast<std::size_t>(seconds * rate));
  // Blocks until the whole buffer is filled. On an error the buffer keeps its full size, so only
  // `failure` tells the two apart.
  if (pa_simple_read(stream, recording.samples.data(), recording.samples.size() * sizeof(float),
                     &error) < 0) {
    recording.failure = std::string("recording failed: ") + pa_strerror(error);
  }
  pa_simple_free(stream);
  return recording;
}

// A sine of amplitude A adds up to A/2 per frame, hence the factor 2 over the frame count. The
// range must not be empty and must lie within the recording.
double MonitorRecording::amplitude(int channel, double hertz, std::size_t first,
                                   std::size_t last) const {
  std::complex<double> sum;
  for (std::size_t i = first; i < last; ++i) {
    const double phase = 2 * std::numbers::pi * hertz * static_cast<double>(i) / rate;
    sum += static_cast<double>(samples[2 * i + static_cast<std::size_t>(channel)]) *
           std::polar(1.0, -phase);
  }
  return 2 * std::abs(sum) / static_cast<double>(last - first);
}

double MonitorRecording::meanAmplitude(int channel, double hertz, std::size_t first,
                                       std::size_t last, std::size_t window) const {
  double total = 0;
  std::size_t windows = 0;
  // Frames 0 to 1000 with a window of 300 give starts 0, 300 and 600; the last 100 frames are left
  // out.
  for (std::size_t start = first; window > 0 && start + window <= last; start += window) {
    total += amplitude(channel, hertz, start, start + window);
    ++windows;
  }
  return windows == 0 ? 0 : total / static_cast<double>(windows);
}

}  // namespace TestSupport
