#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "Platform/Base/Failure.h"
#include "Platform/Time/MediaTime.h"

namespace Platform {

// A stream of stereo sound to an output device, pulled on the device's own thread: whenever
// the sound server needs more, the render function fills the frames, told when the first of
// them will be heard on the host clock (times that run on with the frames, as a sound card's
// clock does, through the server's jittery estimates). Backed by the PulseAudio client API (which
// PipeWire also serves). The device plays at the output's own rate, so the server converts nothing.
class PlaybackDevice {
 public:
  struct Request {
    std::string server;  // the sound server to reach, such as "unix:/run/…/native"; empty for the
                         // session's own
    std::string output;  // the output's name; empty for the default output
    std::string application = "Tessary";
    std::string stream = "Listen";
    double latency = 0.02;  // seconds of sound the server is asked to keep ahead
  };

  // Fills interleaved stereo Float frames, the first of which is heard at `heardAt`. Called on
  // the device's thread, with at most `longestRender` frames; it must not block or allocate.
  using Render = std::function<void(std::span<float> interleaved, const MediaTime& heardAt)>;

  static constexpr int longestRender = 8192;

  // Reaches the server and opens the output, without playing yet. A failure's code is a
  // `SoundDeviceError`; its sentence may add the server's reason ("The sound server cannot be
  // reached: Connection refused").
  static Expected<std::unique_ptr<PlaybackDevice>> open(const Request& request);

  ~PlaybackDevice();
  PlaybackDevice(const PlaybackDevice&) = delete;
  PlaybackDevice& operator=(const PlaybackDevice&) = delete;

  // The output's frames a second.
  double sampleRate() const;
  // The seconds of sound the server keeps ahead of the output, as it granted them.
  double latency() const;

  // Starts pulling through `render`; a started device may be started again with another.
  void start(Render render);
  // Stops pulling: once it returns, `render` is not called again.
  void stop();

 private:
  struct Pulse;
  explicit PlaybackDevice(std::unique_ptr<Pulse> pulse);

  std::unique_ptr<Pulse> pulse_;
};

}  // namespace Platform
