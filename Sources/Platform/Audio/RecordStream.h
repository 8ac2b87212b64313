#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Platform/Audio/SoundServer.h"
#include "Platform/Base/Failure.h"
#include "Platform/Time/MediaTime.h"

namespace Platform {

// Records one source of the sound server as interleaved 32-bit float frames at the rate and
// channel count asked for, in fragments of about 10 ms. The server converts the sample format
// where it must, and the stream stays on its source: should the source go away the stream
// ends rather than follow another. The fragments arrive on the connection's thread.
class RecordStream {
 public:
  struct Request {
    std::string source;  // its name, or its index in decimal
    std::uint32_t rate = 48000;
    int channels = 2;
    std::string name = "Capture";  // the stream's name in the server's lists
    double fragment = 0.01;        // seconds of sound in each fragment
  };

  // One fragment of `frames` frames whose first frame entered the source at host time `at`:
  // the moment it was handed over, less the sound still unread behind it and the time the
  // server's answers take to arrive, laid on one line at the stream's rate (`CaptureClock`).
  // `samples` is null for a hole the server left in the sound. Called on the connection
  // thread; it must not block, allocate or log.
  using Capture =
      std::function<void(const float* samples, std::size_t frames, const MediaTime& at)>;

  // The failure's code is a `pulseError`.
  static Expected<std::unique_ptr<RecordStream>> open(std::shared_ptr<SoundServer> server,
                                                      const Request& request, Capture capture);
  ~RecordStream();
  RecordStream(const RecordStream&) = delete;
  RecordStream& operator=(const RecordStream&) = delete;

  // Ends the stream; once it returns, `capture` is not called again. May be called again.
  void stop();

 private:
  struct Stream;
  explicit RecordStream(std::unique_ptr<Stream> stream);

  std::unique_ptr<Stream> stream_;
};

}  // namespace Platform
