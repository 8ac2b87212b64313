/*
 * Records a PulseAudio source through the blocking simple API in short reads, and dates each read
 * by the host clock less the server's latency. The median of these estimates becomes the time of
 * frame 0, from which onset() turns a frame's index into host seconds.
 */
#include "TimedRecording.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>

#include "Platform/Time/HostClock.h"

namespace EngineFixtures {

TimedRecording TimedRecording::record(const std::string& server, const std::string& source,
                                      int rate, double seconds) {
  TimedRecording recording;
  recording.rate = rate;
  const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, static_cast<std::uint32_t>(rate), 2};
  // At 48000 this is 240 frames. The rate must be at least 200, or the chunk is empty and the
  // division below fails.
  const std::size_t chunk = static_cast<std::size_t>(rate / 200);  // 5 ms
  pa_buffer_attr attributes{};
  attributes.maxlength = static_cast<std::uint32_t>(-1);
  attributes.fragsize = static_cast<std::uint32_t>(chunk * 2 * sizeof(float));
  int error = 0;
  pa_simple* stream = pa_simple_new(server.c_str(), "Tessary tests", PA_STREAM_RECORD,
                                    source.c_str(), "timed", &format, nullptr, &attributes, &error);
  if (stream == nullptr) {
    recording.failure = std::string("cannot record ") + source + ": " + pa_strerror(error);
    return recording;
  }
  // The length is cut down to whole chunks.
  const std::size_t chunks = static_cast<std::size_t>(seconds * rate) / chunk;
  recording.samples.resize(2 * chunk * chunks);
  std::vector<double> firsts;
  for (std::size_t i = 0; i < chunks; ++i) {
    float* into = recording.samples.data() + 2 * chunk * i;
    if (pa_simple_read(stream, into, 2 * chunk * sizeof(float), &error) < 0) {
      recording.failure = std::string("recording failed: ") + pa_strerror(error);
      break;
    }
    const double now = Platform::HostClock::now().seconds();
    const pa_usec_t latency = pa_simple_get_latency(stream, &error);
    // The frame after this read was captured `latency` ago.
    const double next = now - static_cast<double>(latency) / 1e6;
    // Back from the read's end to frame 0: at 48000, a first read ending at 10.005 s puts it at
    // 10.000 s.
    firsts.push_back(next - static_cast<double>(chunk * (i + 1)) / rate);
  }
  pa_simple_free(stream);
  if (!firsts.empty()) {
    // A few late wake-ups or odd latencies do not move the median.
    std::nth_element(firsts.begin(), firsts.begin() + static_cast<long>(firsts.size() / 2),
                     firsts.end());
    recording.first = firsts[firsts.size() / 2];
  }
  return recording;
}

std::optional<double> TimedRecording::onset(float level) const {
  for (std::size_t frame = 0; 2 * frame < samples.size(); ++frame) {
    if (std::abs(samples[2 * frame]) >= level) return first + static_cast<double>(frame) / rate;
  }
  return std::nullopt;
}

}  // namespace EngineFixtures
