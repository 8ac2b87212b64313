/*
 * Records a source over the connection that a SoundServer already holds, sharing its main loop and
 * context. Opening settles the format and channel order, connects the stream and waits until it is
 * ready. After that the read callback empties the stream fragment by fragment, dates each through
 * CaptureClock and passes it to the capture function. The running frame count ties these together:
 * it tells the clock where each fragment lies, so holes must be counted as well.
 */
#include "Platform/Audio/RecordStream.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "Platform/Audio/CaptureClock.h"
#include "Platform/Audio/Internal/PulseLoop.h"
#include "Platform/Audio/PulseError.h"
#include "Platform/Time/HostClock.h"

namespace Platform {

// Holds the server shared, so the loop and context outlive the stream. Its address is the read
// callback's `self`, so it must not move while the stream is connected.
struct RecordStream::Stream {
  std::shared_ptr<SoundServer> server;
  pa_stream* stream = nullptr;
  double bytesPerSecond = 0;
  std::size_t frameBytes = 0;
  Capture capture;  // touched with the loop's lock held
  // On the connection thread only.
  std::optional<CaptureClock> clock;
  std::int64_t frames = 0;  // read so far, holes included

  Stream() = default;
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() { stop(); }

  // A second call finds `stream` null and does nothing more. It must not be called from the
  // capture function, since the loop's lock cannot be taken on the loop's own thread.
  void stop() {
    if (!server) return;
    // Declared outside the locked scope, so the capture function and whatever it holds are
    // destroyed after the lock is released.
    Capture ended;
    {
      PulseLocked locked(server->pulse().loop);
      ended = std::exchange(capture, nullptr);
      if (stream != nullptr) {
        // The callbacks are removed before disconnecting, so nothing calls back into this object
        // once it is being taken down.
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
      }
    }
  }

  // The sound behind the fragment about to be read: what waits unread in the stream (this
  // fragment included), and the time it took the server's last answer to arrive.
  double behind(pa_stream* from) const {
    const std::size_t unread = pa_stream_readable_size(from);
    // An unreadable size counts as nothing waiting. At 48000 Hz stereo, 3840 unread bytes are 10
    // ms; with 2 ms of transport the result is 12 ms.
    double seconds =
        unread == static_cast<std::size_t>(-1) ? 0.0 : static_cast<double>(unread) / bytesPerSecond;
    if (const pa_timing_info* timing = pa_stream_get_timing_info(from)) {
      seconds += static_cast<double>(timing->transport_usec) / 1e6;
    }
    return seconds;
  }

  static void read(pa_stream* from, std::size_t, void* self) {
    auto& me = *static_cast<Stream*>(self);
    for (;;) {
      const void* data = nullptr;
      std::size_t size = 0;
      // A size of 0 means the stream is empty and there is nothing to drop. A hole has null data
      // but a real size, and goes on below.
      if (pa_stream_peek(from, &data, &size) < 0 || size == 0) return;
      // Must come before the drop, while this fragment still counts among the unread bytes.
      const double arrived = HostClock::now().seconds() - me.behind(from);
      const double captured = me.clock->stamp(me.frames, arrived);
      // Rounding down keeps the time from landing later than the clock's answer.
      const MediaTime at = MediaTime::make(static_cast<std::int64_t>(std::floor(captured * 1e9)),
                                           MediaTime::nanosecondTimescale);
      const std::size_t frames = size / me.frameBytes;
      // Advanced after stamping, so the clock was given the index of this fragment's first frame.
      me.frames += static_cast<std::int64_t>(frames);
      if (frames > 0 && me.capture) me.capture(static_cast<const float*>(data), frames, at);
      if (pa_stream_drop(from) < 0) return;
    }
  }
};

RecordStream::RecordStream(std::unique_ptr<Stream> stream) : stream_(std::move(stream)) {}

RecordStream::~RecordStream() = default;

void RecordStream::stop() { stream_->stop(); }

Expected<std::unique_ptr<RecordStream>> RecordStream::open(std::shared_ptr<SoundServer> server,
                                                           const Request& request,
                                                           Capture capture) {
  const std::optional<SoundServer::Source> source = server->source(request.source);
  if (!source) {
    return failed(pulseError(PA_ERR_NOENTITY), "There is no sound source " + request.source);
  }
  pa_sample_spec format{PA_SAMPLE_FLOAT32NE, request.rate,
                        static_cast<std::uint8_t>(request.channels)};
  // Checked on the int, because the cast above keeps only 8 bits: 258 channels would become 2 and
  // pass as a valid format.
  if (request.channels < 1 || request.channels > static_cast<int>(PA_CHANNELS_MAX) ||
      !pa_sample_spec_valid(&format)) {
    return failed(pulseError(PA_ERR_INVALID), "A sound source cannot be recorded in that format");
  }
  // The source's own channel order where the counts agree, so the server mixes nothing.
  pa_channel_map map;
  if (source->channels != request.channels ||
      pa_channel_map_parse(&map, source->channelMap.c_str()) == nullptr ||
      map.channels != request.channels) {
    pa_channel_map_init_extend(&map, format.channels, PA_CHANNEL_MAP_DEFAULT);
  }

  auto stream = std::make_unique<Stream>();
  stream->server = std::move(server);
  stream->frameBytes = pa_frame_size(&format);
  stream->bytesPerSecond = static_cast<double>(pa_bytes_per_second(&format));
  // The capture function and the clock are in place before the stream connects, because fragments
  // may arrive while the loop below waits.
  stream->capture = std::move(capture);
  stream->clock.emplace(static_cast<double>(request.rate));
  SoundServer::Pulse& pulse = stream->server->pulse();

  // Declared after `stream`, so a failure unlocks before the destructor of Stream takes the lock
  // itself.
  PulseLocked locked(pulse.loop);
  const auto failure = [&pulse](const std::string& what) {
    const int number = pa_context_errno(pulse.context);
    // An error code of 0 would read as success, so a failure without a number is reported as
    // unknown.
    const std::error_code code = pulseError(number == 0 ? PA_ERR_UNKNOWN : number);
    return failed(code, what + ": " + code.message());
  };
  stream->stream = pa_stream_new(pulse.context, request.name.c_str(), &format, &map);
  if (stream->stream == nullptr) return failure("The sound stream could not be made");
  pa_stream_set_state_callback(
      stream->stream,
      [](pa_stream*, void* self) { static_cast<SoundServer::Pulse*>(self)->signal(); }, &pulse);
  pa_stream_set_read_callback(stream->stream, &Stream::read, stream.get());
  pa_buffer_attr attributes;
  std::memset(&attributes, 0xff, sizeof attributes);  // the server's choice for all but one
  // At 48000 Hz stereo, a fragment of 0.01 s is 480 frames or 3840 bytes.
  attributes.fragsize = static_cast<std::uint32_t>(
      pa_usec_to_bytes(static_cast<pa_usec_t>(request.fragment * 1e6), &format));
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE |
                                                    PA_STREAM_AUTO_TIMING_UPDATE);
  if (pa_stream_connect_record(stream->stream, request.source.c_str(), &attributes, flags) < 0) {
    return failure("The sound source " + request.source + " could not be recorded");
  }
  for (;;) {
    const pa_stream_state_t state = pa_stream_get_state(stream->stream);
    if (state == PA_STREAM_READY) break;
    if (!PA_STREAM_IS_GOOD(state)) {
      return failure("The sound source " + request.source + " could not be recorded");
    }
    pa_threaded_mainloop_wait(pulse.loop);
  }
  return std::unique_ptr<RecordStream>(new RecordStream(std::move(stream)));
}

}  // namespace Platform
