/*
 * Diverts the streams of chosen sound server clients into a null sink and records that sink's
 * monitor. make loads the sink and gets the ring, start opens the recording, adds the loopback and
 * gathers the streams, and stop undoes all of it. sinkModule_ marks a tap that still holds
 * something: it is set once the sink is loaded and cleared last. While the tap runs, moved_ is
 * touched only on the serial queue, where the listener also sends its work.
 */
#include "InputKit/Runtime/ProcessTap.h"

#include <algorithm>

#include "InputKit/Runtime/OwnSinks.h"
#include "InputKit/Runtime/TapCapture.h"
#include "Platform/Audio/PulseError.h"

namespace InputKit {

namespace {

constexpr std::uint32_t tapRate = 48000;
constexpr int tapChannels = 2;

// The name as it may stand inside the module's quoted arguments: letters, digits, spaces and
// a few marks, nothing that could end a quote or start another argument.
std::string quotable(const std::string& name) {
  // Other bytes are dropped, not replaced: Web "A" x=1 becomes Web A x1. A name made only of such
  // bytes comes out empty.
  std::string kept;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ' ' || c == '.' || c == '-' || c == '_';
    if (plain) kept.push_back(c);
  }
  return kept;
}

ProcessTapFailure failureOf(const Platform::Failure& failure) {
  return ProcessTapFailure{failure.code.value()};
}

}  // namespace

ProcessTap::ProcessTap(std::shared_ptr<Platform::SoundServer> server,
                       std::vector<std::uint32_t> clients, bool mutes)
    : server_(std::move(server)),
      clients_(std::move(clients)),
      mutes_(mutes),
      queue_(std::make_unique<Platform::SerialQueue>(
          "input.processtap", Platform::QualityOfService::userInteractive)) {}

ProcessTap::~ProcessTap() { stop(); }

tl::expected<std::unique_ptr<ProcessTap>, ProcessTapRefusal> ProcessTap::make(
    const std::string& server, std::vector<std::uint32_t> clients, bool mutes,
    const std::string& name, const StreamBase::InputKey& key,
    const std::shared_ptr<SoundKit::SoundEngine>& engine) {
  auto connected = Platform::SoundServer::connect(server, "Tessary");
  if (!connected) return tl::unexpected(failureOf(connected.error()));
  OwnSinks::removeLeftovers(**connected);
  std::unique_ptr<ProcessTap> tap(new ProcessTap(std::move(*connected), std::move(clients), mutes));
  const std::string sinkName = OwnSinks::name("tap");
  // The description is a double-quoted value inside the single-quoted sink_properties, so a quote
  // of either kind in the name would break the argument; quotable removes both.
  const auto loaded = tap->server_->loadModule(
      "module-null-sink", "sink_name=" + sinkName + " rate=" + std::to_string(tapRate) +
                              " channels=" + std::to_string(tapChannels) +
                              " format=float32le sink_properties='device.description=\"Tessary " +
                              quotable(name) + "\"'");
  if (!loaded) {
    // A refusal to load modules is told apart from other errors, so that the caller can see that
    // tapping is unavailable on this server.
    if (Platform::pulseRefused(loaded.error().code)) return tl::unexpected(ProcessTapUnavailable{});
    return tl::unexpected(failureOf(loaded.error()));
  }
  // From here on stop, and so the destructor too, unloads the sink; before this line both do
  // nothing.
  tap->sinkModule_ = *loaded;
  // Loading returns only the module's number, so the sink is looked up by name for the index and
  // monitor that start and gather use.
  const std::optional<Platform::SoundServer::Sink> sink = tap->server_->sink(sinkName);
  if (!sink) {
    tap->stop();
    return tl::unexpected(ProcessTapFailure{0});
  }
  tap->sink_ = *sink;
  tap->ring_ = engine->ring(
      key, SoundKit::AudioFormat(tapRate, tapChannels, SoundKit::AudioFormat::Clock::device));
  return tap;
}

bool ProcessTap::isTapped(const Platform::SoundServer::SinkInput& input) const {
  return input.client &&
         std::find(clients_.begin(), clients_.end(), *input.client) != clients_.end();
}

tl::expected<void, ProcessTap::Failure> ProcessTap::start() {
  // make hands out a tap only with its module set, so an empty one means the tap was stopped; it
  // cannot be started again.
  if (!sinkModule_) return tl::unexpected(Failure{0});
  Platform::RecordStream::Request request;
  request.source = sink_.monitor;
  request.rate = tapRate;
  request.channels = tapChannels;
  request.name = "App sound";
  auto stream = Platform::RecordStream::open(server_, request, TapCapture{ring_, &heard_});
  if (!stream) {
    const Failure failure = failureOf(stream.error());
    stop();
    return tl::unexpected(failure);
  }
  stream_ = std::move(*stream);

  if (!mutes_) {
    // Into the sink the first of the programs' streams plays on; the default one when none
    // plays yet.
    std::string into;
    // This lookup must come before gather: once moved, the streams would name the null sink
    // itself, and the loopback would play into its own source.
    for (const Platform::SoundServer::SinkInput& input : server_->sinkInputs()) {
      if (isTapped(input)) {
        into = " sink=" + std::to_string(input.sink);
        break;
      }
    }
    const auto loopback = server_->loadModule(
        "module-loopback", "source=" + sink_.monitor + into +
                               " latency_msec=20 source_dont_move=true sink_dont_move=true");
    if (!loopback) {
      const Failure failure = failureOf(loopback.error());
      stop();
      return tl::unexpected(failure);
    }
    loopbackModule_ = *loopback;
  }

  // Streams the programs start later are gathered as they appear.
  server_->listen([this](const Platform::SoundServer::Event& event) {
    if (event.facility == Platform::SoundServer::Event::Facility::sinkInput &&
        event.kind == Platform::SoundServer::Event::Kind::added) {
      queue_->async([this] { gather(); });
    }
  });
  // Listening begins before this first gather, so a stream that appears in between is caught by
  // one or the other. sync makes start return only after the streams already playing have been
  // handled.
  queue_->sync([this] { gather(); });
  return {};
}

void ProcessTap::gather() {
  for (const Platform::SoundServer::SinkInput& input : server_->sinkInputs()) {
    if (!isTapped(input) || input.sink == sink_.index) continue;
    // Only a successful move is recorded. A stream that was moved away and is gathered again keeps
    // its first entry, so stop returns it to the sink it originally played on.
    if (server_->move(input.index, sink_.index)) moved_.try_emplace(input.index, input.sink);
  }
}

void ProcessTap::stop() {
  if (!sinkModule_) return;
  server_->listen({});
  if (stream_) stream_->stop();
  stream_.reset();
  // The listener has been cleared, and this empty block waits for any gather already queued, so
  // moved_ can then be read from this thread.
  queue_->sync([] {});
  for (const auto& [input, sink] : std::exchange(moved_, {})) {
    // The streams go back before the null sink is unloaded, while they still have a sink to play
    // into. One whose former sink has gone is not moved here.
    if (server_->sink(std::to_string(sink))) (void)server_->move(input, sink);
  }
  // The loopback goes before the null sink because it reads from that sink's monitor.
  if (loopbackModule_) server_->unloadModule(*loopbackModule_);
  loopbackModule_.reset();
  server_->unloadModule(*sinkModule_);
  sinkModule_.reset();
}

}  // namespace InputKit
