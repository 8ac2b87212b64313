/*
 * Connects sound devices to a sound server: it looks up a source's facts, records from it into a
 * tap, and watches it for changes of format. A source goes by its index, written as text when it
 * is asked for by name. `start` wraps the record stream in a `Capture`, whose callback turns each
 * delivery into one interleaved buffer with a stamp for the tap. `watch` hands the server's events
 * over to the caller's queue, where `check` compares the source with the values last seen. Both
 * results stop themselves when destroyed.
 */
#include "InputKit/Adapters/SoundDevice/PulseSoundHardware.h"

#include <atomic>
#include <cmath>

#include "Platform/Audio/RecordStream.h"
#include "Platform/Audio/SoundDevices.h"
#include "Platform/Audio/SoundServer.h"
#include "Platform/RealTime/RealTimeSection.h"

namespace InputKit {

namespace {

constexpr const char* application = "Tessary";

// Owns the record stream and stops it before letting it go, so destroying the handle also ends the
// recording.
class Capture final : public RunningProc {
 public:
  explicit Capture(std::unique_ptr<Platform::RecordStream> stream) : stream_(std::move(stream)) {}
  ~Capture() override { stop(); }
  void stop() override { stream_->stop(); }

 private:
  std::unique_ptr<Platform::RecordStream> stream_;
};

// Hears the server's changes of one source and passes on those of its rate or channel layout.
class SourceWatch final : public RunningProc {
 public:
  struct Shared {
    // Atomic because `stop` sets it while a check may be running or waiting on the queue.
    std::atomic<bool> stopped = false;
    std::shared_ptr<Platform::SoundServer> server;
    std::string source;
    std::function<void()> changed;
    // Touched only on the queue.
    std::uint32_t rate = 0;
    std::string channelMap;

    void check() {
      if (stopped) return;
      const std::optional<Platform::SoundServer::Source> now = server->source(source);
      // A source that cannot be read counts as no change, and so does an event about something
      // else, such as its volume. The last values then stay for the next comparison.
      if (!now || (now->rate == rate && now->channelMap == channelMap)) return;
      // Stored before the callback, so the same format is not reported twice.
      rate = now->rate;
      channelMap = now->channelMap;
      changed();
    }
  };

  explicit SourceWatch(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  ~SourceWatch() override { stop(); }

  void stop() override {
    // Empty after the first stop, and from the start when no server could be reached.
    if (!shared_) return;
    // Set before the listener is taken away: a check already queued holds the state by itself and
    // returns early on seeing this.
    shared_->stopped = true;
    shared_->server->listen({});
    shared_.reset();
  }

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace

std::optional<SoundDeviceFacts> PulseSoundHardware::facts(const std::string& uid) const {
  const std::optional<Platform::SoundDevice> device = Platform::SoundDevices(server_).device(uid);
  if (!device || device->channels < 1) return std::nullopt;
  SoundDeviceFacts facts;
  facts.device = device->index;
  // One buffer holds all channels interleaved, so a channel's stride equals the source's channel
  // count.
  facts.buffers = {device->channels};
  facts.rate = device->rate;
  facts.isFloat = true;
  // Turns seconds into frames: 0.01 s at 48,000 Hz gives 480. A negative latency counts as none.
  facts.latency =
      static_cast<std::uint32_t>(std::lround(std::max(device->latency, 0.0) * device->rate));
  return facts;
}

std::unique_ptr<RunningProc> PulseSoundHardware::start(std::uint32_t device,
                                                       std::shared_ptr<SoundTap> tap) {
  auto server = Platform::SoundServer::connect(server_, application);
  if (!server) return nullptr;
  Platform::RecordStream::Request request;
  request.source = std::to_string(device);
  request.rate = static_cast<std::uint32_t>(tap->ring().format.sampleRate);
  // The stride of the left channel is the channel count of the whole buffer, so the stream
  // delivers the layout the tap was built for.
  request.channels = tap->left().stride;
  request.name = "Sound device";
  const int channels = request.channels;
  auto stream = Platform::RecordStream::open(
      std::move(*server), request,
      [tap = std::move(tap), channels](const float* samples, std::size_t frames,
                                       const Platform::MediaTime& at) {
        const Platform::RealTimeSection section("sound device capture");
        const SoundTap::Buffer buffer{
            samples, static_cast<std::uint32_t>(frames * sizeof(float) * channels), channels};
        const Platform::MediaTime ns =
            at.convertedRoundingDown(Platform::MediaTime::nanosecondTimescale);
        // A negative time would become a huge number as unsigned, so it is raised to 0; `valid`
        // still tells the tap whether to use it.
        const SoundTap::Stamp stamp{static_cast<std::uint64_t>(std::max<std::int64_t>(ns.value, 0)),
                                    ns.valid};
        tap->capture(std::span<const SoundTap::Buffer>(&buffer, 1), stamp);
      });
  if (!stream) return nullptr;
  return std::make_unique<Capture>(std::move(*stream));
}

std::unique_ptr<RunningProc> PulseSoundHardware::watch(std::uint32_t device,
                                                       Platform::SerialQueue& queue,
                                                       std::function<void()> changed) {
  auto server = Platform::SoundServer::connect(server_, application);
  auto shared = std::make_shared<SourceWatch::Shared>();
  shared->source = std::to_string(device);
  shared->changed = std::move(changed);
  // Gives a watch that reports nothing rather than null, so the caller can stop it like any other.
  if (!server) return std::make_unique<SourceWatch>(nullptr);
  shared->server = std::move(*server);
  // Takes the present format as the baseline; without it the first event would look like a change
  // from 0.
  if (const auto now = shared->server->source(shared->source)) {
    shared->rate = now->rate;
    shared->channelMap = now->channelMap;
  }
  // The state owns the server connection that gets this listener, so the listener holds the state
  // weakly to avoid a cycle. The comparison moves to the queue, where the rate and channel map
  // belong.
  shared->server->listen(
      [weak = std::weak_ptr(shared), &queue, device](const Platform::SoundServer::Event& event) {
        if (event.facility != Platform::SoundServer::Event::Facility::source ||
            event.kind != Platform::SoundServer::Event::Kind::changed || event.index != device) {
          return;
        }
        if (const auto watched = weak.lock()) {
          queue.async([watched] { watched->check(); });
        }
      });
  return std::make_unique<SourceWatch>(std::move(shared));
}

}  // namespace InputKit
