/*
 * Plays stereo float sound through a PulseAudio stream that is driven by a threaded main loop.
 * Opening connects the context, looks up the output's rate, and connects a corked stream, waiting
 * at each stage for a callback to signal the loop. From then on the server's requests arrive in
 * the write callback, which fills them from the render function while playing and with silence
 * otherwise. The loop's lock guards what the callbacks and the caller's thread share, so start and
 * stop take it before they change anything.
 */
#include "Platform/Audio/PlaybackDevice.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "Platform/Audio/HeardClock.h"
#include "Platform/Audio/Internal/PulseLoop.h"
#include "Platform/Audio/SoundDeviceError.h"
#include "Platform/Time/HostClock.h"

namespace Platform {

namespace {

// One frame is a left and a right float, 8 bytes.
constexpr std::size_t frameBytes = 2 * sizeof(float);

}  // namespace

// Owns the loop, context and stream, and is the `self` pointer handed to the callbacks, so its
// address must stay the same for as long as the loop runs. The unique_ptr around it may move; the
// object may not.
struct PlaybackDevice::Pulse {
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  // The rate stays 0 until open learns the output's own.
  pa_sample_spec format{PA_SAMPLE_FLOAT32LE, 0, 2};
  double latency = 0;
  // Touched only with the loop's lock held.
  Render render;
  bool playing = false;
  // The rate of 1 only fills the place until open assigns a clock with the output's rate.
  HeardClock heard{1};

  Pulse() = default;
  Pulse(const Pulse&) = delete;
  Pulse& operator=(const Pulse&) = delete;

  // Also cleans up after an open that failed halfway, hence the null checks. The loop is stopped
  // first so that no callback runs while the stream and context go, and it is freed last because
  // both were built on its API. The loop's lock must not be held here, since stopping waits for
  // the loop's thread to end.
  ~Pulse() {
    if (loop != nullptr) pa_threaded_mainloop_stop(loop);
    if (stream != nullptr) {
      pa_stream_disconnect(stream);
      pa_stream_unref(stream);
    }
    if (context != nullptr) {
      pa_context_disconnect(context);
      pa_context_unref(context);
    }
    if (loop != nullptr) pa_threaded_mainloop_free(loop);
  }

  // The failure with the server's reason added to the code's sentence.
  tl::unexpected<Failure> failure(SoundDeviceError error) const {
    const std::error_code code = error;
    return failed(code, code.message() + ": " + pa_strerror(pa_context_errno(context)));
  }

  // The host time at which the first of `frames` frames written now is heard: the server's
  // estimate, kept running on with the frames written.
  MediaTime heardNow(std::int64_t frames) {
    pa_usec_t usec = 0;
    int negative = 0;
    double ahead = latency;
    // Fails while the stream has no timing information yet; the buffer length granted at opening
    // then stands in. A negative latency comes back as a magnitude with a flag, so the sign is put
    // back here.
    if (pa_stream_get_latency(stream, &usec, &negative) == 0) {
      ahead = (negative != 0 ? -1.0 : 1.0) * static_cast<double>(usec) / 1e6;
    }
    const MediaTime now = HostClock::now();
    const MediaTime estimate = now.advanced(ahead);
    const double seconds = estimate.seconds();
    // The clock works in plain seconds, so its answer is applied as a shift of the estimate: an
    // estimate of 5.030 s smoothed to 5.021 s is moved back by 9 ms.
    return estimate.advanced(heard.heard(seconds, frames, now.seconds()) - seconds);
  }

  static void signal(pa_context*, void* self) {
    pa_threaded_mainloop_signal(static_cast<Pulse*>(self)->loop, 0);
  }
  static void signalStream(pa_stream*, void* self) {
    pa_threaded_mainloop_signal(static_cast<Pulse*>(self)->loop, 0);
  }

  // Runs on the loop's thread with its lock held. It hands out the requested bytes in pieces of at
  // most longestRender frames, asking for the time anew for each piece, and leaves a remainder
  // shorter than one frame unfilled.
  static void write(pa_stream* stream, std::size_t bytes, void* self) {
    auto* pulse = static_cast<Pulse*>(self);
    while (bytes >= frameBytes) {
      // `size` goes in as the wish and comes back as the room the library really offers, which may
      // be smaller.
      std::size_t size = std::min(bytes, longestRender * frameBytes);
      void* data = nullptr;
      if (pa_stream_begin_write(stream, &data, &size) < 0 || data == nullptr) return;
      // Rounds down to whole frames, so room for 100 bytes is used as 96, or 12 frames.
      size = size / frameBytes * frameBytes;
      if (size == 0) {
        // Room for less than one frame cannot be used; the begun write is given back, and
        // returning keeps the loop from spinning without progress.
        pa_stream_cancel_write(stream);
        return;
      }
      const std::span<float> frames(static_cast<float*>(data), size / sizeof(float));
      // Once stop has cleared `playing`, requests that still come in get silence, even though
      // `render` is kept.
      if (pulse->playing && pulse->render) {
        pulse->render(frames, pulse->heardNow(static_cast<std::int64_t>(size / frameBytes)));
      } else {
        std::fill(frames.begin(), frames.end(), 0.0f);
      }
      if (pa_stream_write(stream, data, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
      bytes -= size;
    }
  }
};

PlaybackDevice::PlaybackDevice(std::unique_ptr<Pulse> pulse) : pulse_(std::move(pulse)) {}

PlaybackDevice::~PlaybackDevice() = default;

namespace {

tl::unexpected<Failure> clientCannotStart() {
  const std::error_code code = SoundDeviceError::clientCannotStart;
  return failed(code, code.message());
}

}  // namespace

Expected<std::unique_ptr<PlaybackDevice>> PlaybackDevice::open(const Request& request) {
  auto pulse = std::make_unique<Pulse>();
  pulse->loop = pa_threaded_mainloop_new();
  if (pulse->loop == nullptr) return clientCannotStart();
  pa_threaded_mainloop_set_name(pulse->loop, "Tessary listen");
  pulse->context =
      pa_context_new(pa_threaded_mainloop_get_api(pulse->loop), request.application.c_str());
  if (pulse->context == nullptr) return clientCannotStart();
  // Set before the loop starts, so no state change can pass without a signal and no lock is needed
  // yet.
  pa_context_set_state_callback(pulse->context, &Pulse::signal, pulse.get());
  if (pa_context_connect(pulse->context, request.server.empty() ? nullptr : request.server.c_str(),
                         PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return pulse->failure(SoundDeviceError::serverUnreachable);
  }
  if (pa_threaded_mainloop_start(pulse->loop) < 0) return clientCannotStart();

  // Declared after `pulse`, so an early return unlocks before the destructor of Pulse stops the
  // loop.
  PulseLocked locked(pulse->loop);
  // The state is read before each wait, so a connection that was ready or failed before the lock
  // was taken is not waited for. Waiting releases the lock and lets the callbacks run.
  for (;;) {
    const pa_context_state_t state = pa_context_get_state(pulse->context);
    if (state == PA_CONTEXT_READY) break;
    if (!PA_CONTEXT_IS_GOOD(state)) return pulse->failure(SoundDeviceError::serverUnreachable);
    pa_threaded_mainloop_wait(pulse->loop);
  }

  // The output's own rate, so that the stream needs no conversion by the server.
  struct Found {
    Pulse* pulse;
    std::uint32_t rate = 0;
  } found{pulse.get()};
  const std::string output = request.output.empty() ? "@DEFAULT_SINK@" : request.output;
  // The callback also runs with a null `info`, at the end of the answer or on an error, so a name
  // the server does not know leaves the rate at 0. `found` may live on the stack because
  // pulseFinish returns only when the operation is over.
  pulseFinish(pulse->loop, pa_context_get_sink_info_by_name(
                               pulse->context, output.c_str(),
                               [](pa_context*, const pa_sink_info* info, int, void* self) {
                                 auto* into = static_cast<Found*>(self);
                                 if (info != nullptr) into->rate = info->sample_spec.rate;
                                 pa_threaded_mainloop_signal(into->pulse->loop, 0);
                               },
                               &found));
  if (found.rate == 0) {
    return failed(SoundDeviceError::noSuchOutput, "There is no sound output named " + output);
  }
  pulse->format.rate = found.rate;
  pulse->heard = HeardClock(found.rate);

  pa_channel_map map;
  pa_channel_map_init_stereo(&map);
  pulse->stream = pa_stream_new(pulse->context, request.stream.c_str(), &pulse->format, &map);
  if (pulse->stream == nullptr) return pulse->failure(SoundDeviceError::outputCannotOpen);
  pa_stream_set_state_callback(pulse->stream, &Pulse::signalStream, pulse.get());
  pa_stream_set_write_callback(pulse->stream, &Pulse::write, pulse.get());
  pa_buffer_attr attributes;
  std::memset(&attributes, 0xff, sizeof attributes);  // the server's choice for all but one
  // At 48000 Hz, a latency of 0.02 s becomes 20000 µs, 960 frames or 7680 bytes.
  attributes.tlength = static_cast<std::uint32_t>(
      pa_usec_to_bytes(static_cast<pa_usec_t>(request.latency * 1e6), &pulse->format));
  // Corked, the stream plays nothing until start. The automatic, interpolated timing is what
  // heardNow's latency query draws on.
  const auto flags =
      static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY |
                                     PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
  if (pa_stream_connect_playback(pulse->stream,
                                 request.output.empty() ? nullptr : request.output.c_str(),
                                 &attributes, flags, nullptr, nullptr) < 0) {
    return pulse->failure(SoundDeviceError::outputCannotOpen);
  }
  for (;;) {
    const pa_stream_state_t state = pa_stream_get_state(pulse->stream);
    if (state == PA_STREAM_READY) break;
    if (!PA_STREAM_IS_GOOD(state)) return pulse->failure(SoundDeviceError::outputCannotOpen);
    pa_threaded_mainloop_wait(pulse->loop);
  }
  const pa_buffer_attr* granted = pa_stream_get_buffer_attr(pulse->stream);
  // The server may grant another length than was asked for, so latency() reports the granted one.
  pulse->latency =
      granted == nullptr
          ? request.latency
          : static_cast<double>(pa_bytes_to_usec(granted->tlength, &pulse->format)) / 1e6;
  return std::unique_ptr<PlaybackDevice>(new PlaybackDevice(std::move(pulse)));
}

double PlaybackDevice::sampleRate() const { return pulse_->format.rate; }

double PlaybackDevice::latency() const { return pulse_->latency; }

// Must not be called from the render function, because the loop's lock cannot be taken on the
// loop's own thread. The function, flag and clock change under one lock, so a write callback sees
// them all old or all new.
void PlaybackDevice::start(Render render) {
  PulseLocked locked(pulse_->loop);
  pulse_->render = std::move(render);
  pulse_->playing = true;
  pulse_->heard.restart();
  pulseFinish(pulse_->loop, pa_stream_cork(
                                pulse_->stream, 0,
                                [](pa_stream*, int, void* self) {
                                  pa_threaded_mainloop_signal(static_cast<Pulse*>(self)->loop, 0);
                                },
                                pulse_.get()));
}

void PlaybackDevice::stop() {
  PulseLocked locked(pulse_->loop);
  // Taking the lock has let a running write callback finish, and this flag holds off later ones
  // even while pulseFinish releases the lock to wait.
  pulse_->playing = false;
  pulseFinish(pulse_->loop, pa_stream_cork(
                                pulse_->stream, 1,
                                [](pa_stream*, int, void* self) {
                                  pa_threaded_mainloop_signal(static_cast<Pulse*>(self)->loop, 0);
                                },
                                pulse_.get()));
}

}  // namespace Platform
