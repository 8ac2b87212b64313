// Sessions, members, starting and stopping of the stream output.
#include "OutputKit/Stream/StreamOutput.h"

#include <algorithm>
#include <chrono>
#include <semaphore>
#include <utility>

#include "OutputKit/Encoder/EncoderPriority.h"
#include "OutputKit/Stream/StreamOutputParts.h"
#include "Platform/Base/Precondition.h"
#include "Platform/Time/Date.h"
#include "SupportKit/SupportLog.h"

namespace OutputKit {

namespace {

// The queue's label names the size, so that each size's queue and thread tell which it is.
std::string picturesLabel(OutputSize size) {
  return "Tessary stream pictures " + std::string(size.name());
}

}  // namespace

StreamOutput::Session::Session(StreamOutput& output, OutputSize encoded, std::int64_t rate)
    : size(encoded),
      bitRate(rate),
      queue(picturesLabel(encoded), Platform::QualityOfService::userInitiated),
      waker(picturesLabel(encoded), queue, [&output, this] { output.drain(*this); }) {
  askEncoderPriority(queue);
}

const StreamOutput::Member* StreamOutput::Gate::member(const std::string& id) const {
  for (const Member& member : members) {
    if (member.id == id) return &member;
  }
  return nullptr;
}

StreamOutput::Session* StreamOutput::Gate::session(const std::string& id) const {
  const Member* found = member(id);
  if (!found) return nullptr;
  const auto it = sessions.find(found->size);
  return it == sessions.end() ? nullptr : it->second.get();
}

StreamOutput::StreamOutput(Settings settings, StreamKeys keys,
                           std::shared_ptr<SupportKit::ServiceLog> log)
    : StreamOutput(std::move(settings), std::move(keys), std::move(log), Wiring{}) {}

StreamOutput::StreamOutput(Settings settings, StreamKeys keys,
                           std::shared_ptr<SupportKit::ServiceLog> log, Wiring wiring)
    : settings_(std::move(settings)),
      keys_(std::move(keys)),
      wiring_(std::move(wiring)),
      logger_(SupportKit::SupportLog::logger("OutputKit")),
      log_(std::move(log)),
      gate_(std::make_unique<Gate>()),
      anchor_(std::make_shared<Anchor>()),
      // A second of sound.
      sounds_(100),
      audioQueue_("Tessary stream sound", Platform::QualityOfService::userInitiated),
      controlQueue_("Tessary stream control", Platform::QualityOfService::utility),
      soundWaker_("Tessary stream sound", audioQueue_, [this] { drainSound(); }) {
  anchor_->output = this;
  askEncoderPriority(audioQueue_);
}

StreamOutput::~StreamOutput() {
  stopAndWait(5.0);
  // A stop that has not finished by now (a link that does not close) goes on without the
  // output: its later stages find the anchor cut, and nothing of the output runs after this.
  anchor_->cut();
  controlQueue_.sync([this] { timer_.cancel(); });
  // The links and sessions end while the gate is still whole: work they still run reaches
  // the stream output through their hooks and handlers and finds an empty gate.
  {
    Gate ending;
    {
      std::lock_guard hold(gateLock_);
      ending = std::move(*gate_);
      *gate_ = Gate{};
    }
  }
  audioQueue_.sync([this] { sound_.reset(); });
  controlQueue_.sync([this] {
    retired_.clear();
    awake_.reset();
  });
}

double StreamOutput::bitRateScale() const {
  const std::optional<std::int64_t>& rate = settings_.videoBitRate;
  if (!rate || *rate <= 0) return 1.0;
  return static_cast<double>(*rate) / 6'000'000.0;
}

OutputSize StreamOutput::startSize(const StreamService& service, std::optional<OutputSize> chosen,
                                   const StreamBase::CanvasSize& canvas, StreamQuality quality) {
  OutputSize top = OutputSize::p720;
  if (chosen) {
    top = *chosen;
  } else {
    for (OutputSize size : OutputSize::allCases) {
      if (size.rawValue() <= quality.maxSize().height) top = size;
    }
  }
  return std::min({top, OutputSize::fitting(canvas), service.largestSize});
}

StreamOutput::Status StreamOutput::status() const {
  std::lock_guard hold(gateLock_);
  Status status = gate_->status;
  status.destinations.clear();
  for (const Member& member : gate_->members) {
    DestinationStatus row = member.link->published();
    row.ceiling = member.ladder.ceiling();
    row.size = member.size;
    const auto it = gate_->sessions.find(member.size);
    row.videoBitRate = it == gate_->sessions.end() ? 0 : it->second->bitRate;
    status.destinations.push_back(std::move(row));
  }
  status.encoderSessions = static_cast<int>(gate_->sessions.size());
  status.videoBitRate = gate_->sessions.empty() ? 0 : gate_->sessions.rbegin()->second->bitRate;
  return status;
}

void StreamOutput::setLog(std::shared_ptr<SupportKit::ServiceLog> log) {
  std::lock_guard hold(logLock_);
  log_ = std::move(log);
}

void StreamOutput::setHot(bool hot) {
  std::lock_guard hold(gateLock_);
  gate_->hot = hot;
}

bool StreamOutput::isHot() const {
  std::lock_guard hold(gateLock_);
  return gate_->hot;
}

void StreamOutput::record(const Event& event) {
  std::shared_ptr<SupportKit::ServiceLog> log;
  {
    std::lock_guard hold(logLock_);
    log = log_;
  }
  if (log) log->record(SupportKit::ServiceLog::Kind::output, event, Platform::Date::now());
}

StreamLink::Hooks StreamOutput::hooksFor(const std::string& id) {
  StreamLink::Hooks hooks;
  hooks.epoch = [this] {
    std::lock_guard hold(gateLock_);
    return gate_->epoch;
  };
  hooks.configuration = [this, id] {
    std::lock_guard hold(gateLock_);
    const Session* session = gate_->session(id);
    return session ? session->configuration
                   : StreamConfiguration{nullptr, StreamBase::CanvasSize::hd};
  };
  hooks.bitRate = [this, id]() -> std::int64_t {
    std::lock_guard hold(gateLock_);
    const Session* session = gate_->session(id);
    return session ? session->bitRate : 0;
  };
  hooks.requestKeyframe = [this, id] {
    std::lock_guard hold(gateLock_);
    if (Session* session = gate_->session(id)) session->keyframeWanted = true;
  };
  hooks.record = [this](const StreamLink::Record& link) {
    record({.stream = link.event,
            .destination = link.name,
            .backup = link.onBackup,
            .attempt = link.attempt,
            .problem = link.problem});
  };
  return hooks;
}

tl::expected<void, StreamOutput::Refusal> StreamOutput::start(
    const std::vector<StreamService>& services, const std::map<std::string, OutputSize>& ceilings,
    const StreamBase::CanvasSize& canvas) {
  TESSARY_PRECONDITION(!controlQueue_.isCurrent(), "a stream is not started from its own queue");
  if (services.empty()) return tl::unexpected(Refusal{noDestinationSentence});
  for (const StreamService& service : services) {
    if (auto problem = service.problem()) return tl::unexpected(Refusal{*problem});
  }
  const double scale = bitRateScale();
  std::vector<Member> members;
  for (const StreamService& service : services) {
    const auto chosen = ceilings.find(service.id);
    const OutputSize size = startSize(
        service,
        chosen == ceilings.end() ? std::nullopt : std::optional<OutputSize>(chosen->second), canvas,
        settings_.quality);
    StreamLink::Wiring wiring;
    wiring.publishers = wiring_.publishers;
    wiring.monitors = wiring_.monitors;
    auto link = std::make_shared<StreamLink>(
        service, keys_, hooksFor(service.id),
        StreamLink::Settings{settings_.realTime, settings_.retryScale, settings_.timestampsCarryOn},
        std::move(wiring));
    members.push_back(Member{std::move(link), service.id, service.name,
                             Ladder(size, service.changesSize, scale), size, size, std::nullopt,
                             std::nullopt, std::nullopt});
  }
  std::map<OutputSize, std::shared_ptr<Session>> sessions;
  for (const Member& member : members) {
    if (sessions.count(member.size)) continue;
    auto session = std::make_shared<Session>(*this, member.size, member.ladder.bitRate());
    session->configuration.size = StreamPlan::size(canvas.width, canvas.height, member.size.size());
    sessions.emplace(member.size, std::move(session));
  }
  std::vector<std::shared_ptr<StreamLink>> links;
  std::vector<std::string> names;
  for (std::size_t n = 0; n < members.size(); ++n) {
    links.push_back(members[n].link);
    names.push_back(services[n].name);
  }
  Gate previous;
  {
    std::lock_guard hold(gateLock_);
    if (gate_->live) return tl::unexpected(Refusal{alreadyStreamingSentence});
    previous = std::move(*gate_);
    *gate_ = Gate{};
    gate_->live = true;
    gate_->canvas = canvas;
    gate_->hot = previous.hot;
    gate_->members = std::move(members);
    gate_->sessions = std::move(sessions);
    gate_->status.live = true;
  }
  record({.stream = "stream started", .destinations = names});
  controlQueue_.sync([this] {
    awake_.emplace(stayAwakeReason);
    if (wiring_.secondTimer) timer_ = controlQueue_.repeating(1.0, [this] { countSecond(); });
  });
  for (const auto& link : links) link->start();
  return {};
}

void StreamOutput::restart(const std::string& id) {
  std::shared_ptr<StreamLink> link;
  {
    std::lock_guard hold(gateLock_);
    if (const Member* member = gate_->member(id)) link = member->link;
  }
  if (link) link->start();
}

void StreamOutput::stop(std::function<void()> completion) {
  auto stopping = std::make_shared<Stopping>();
  stopping->anchor = anchor_;
  stopping->completion = std::move(completion);
  std::vector<std::shared_ptr<Session>> sessions;
  {
    std::lock_guard hold(gateLock_);
    gate_->live = false;
    gate_->status.live = false;
    for (const Member& member : gate_->members) stopping->links.push_back(member.link);
    for (const auto& [size, session] : gate_->sessions) sessions.push_back(session);
  }
  if (sessions.empty()) {
    closeSound(stopping);
    return;
  }
  stopping->pending = sessions.size();
  for (const auto& session : sessions) {
    // The session stays in the gate until the next start, which waits for this stop; the work
    // holds no share of it, so that it never ends on its own queue.
    Session* stopped = session.get();
    stopped->queue.async([this, stopped, stopping] {
      // Pictures handed over before the stop are still encoded and sent.
      drain(*stopped);
      stopped->stopped = true;
      if (stopped->encoder) {
        stopped->encoder->complete();
        stopped->encoder.reset();
      }
      if (--stopping->pending == 0) {
        stopping->anchor->reach([&](StreamOutput& output) { output.closeSound(stopping); });
      }
    });
  }
}

void StreamOutput::closeSound(const std::shared_ptr<Stopping>& stopping) {
  audioQueue_.async([this, stopping] {
    // Sound handed over before the stop still goes out.
    drainSound();
    sound_.reset();
    // The links' completions hold no share of them, so that none ends on its own queue.
    const std::vector<std::shared_ptr<StreamLink>> links = std::move(stopping->links);
    if (links.empty()) return finish(stopping);
    stopping->pending = links.size();
    for (const auto& link : links) {
      // A link may finish closing after the output has gone.
      link->stop([stopping] {
        if (--stopping->pending == 0) {
          stopping->anchor->reach([&](StreamOutput& output) { output.finish(stopping); });
        }
      });
    }
  });
}

void StreamOutput::finish(const std::shared_ptr<Stopping>& stopping) {
  controlQueue_.async([this, stopping] {
    timer_.cancel();
    awake_.reset();
    if (stopping->completion) stopping->completion();
  });
}

void StreamOutput::stopAndWait(double timeout) {
  auto done = std::make_shared<std::binary_semaphore>(0);
  stop([done] { done->release(); });
  (void)done->try_acquire_for(std::chrono::duration<double>(timeout));
}

}  // namespace OutputKit
