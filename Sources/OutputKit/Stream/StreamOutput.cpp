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

// The handler given to the waker keeps the output by reference and the session by plain pointer,
// and drains pictures on this session's own queue. A session must therefore end before its output
// does.
StreamOutput::Session::Session(StreamOutput& output, OutputSize encoded, std::int64_t rate,
                               std::shared_ptr<const Lineup> destinations)
    : size(encoded),
      lineup(std::move(destinations)),
      bitRate(rate),
      queue(picturesLabel(encoded), Platform::QualityOfService::userInitiated),
      waker(picturesLabel(encoded), queue, [&output, this] { output.drain(*this); }) {
  askEncoderPriority(queue);
}

// Made on first use and shared from then on, so callers get the same pointer each time. That
// matters because status tells one lineup from another by pointer, not by content.
const std::shared_ptr<const StreamOutput::Lineup>& StreamOutput::Lineup::none() {
  static const std::shared_ptr<const Lineup> nobody = std::make_shared<const Lineup>();
  return nobody;
}

// The index is the size's place in allCases. The size must be one of them, since for any other the
// search ends past the last and so does the index.
std::size_t StreamOutput::Sessions::slot(OutputSize size) {
  const auto found = std::find(OutputSize::allCases.begin(), OutputSize::allCases.end(), size);
  return static_cast<std::size_t>(found - OutputSize::allCases.begin());
}

std::shared_ptr<StreamOutput::Session>& StreamOutput::Sessions::operator[](OutputSize size) {
  return slots[slot(size)];
}

// The pointer is borrowed and null when no session runs at that size. It holds only as long as
// something keeps a share of the session, so callers use it under the gate's lock.
StreamOutput::Session* StreamOutput::Sessions::find(OutputSize size) const {
  return slots[slot(size)].get();
}

// Counts sizes in use, not destinations: three destinations at two sizes give 2. The stop relies
// on this as the number of sessions it has to wait for.
int StreamOutput::Sessions::count() const {
  return static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                        [](const auto& session) { return session != nullptr; }));
}

// The place found here also serves for the lineup's links and names, because start appends to all
// three in one loop. If two members had the same id, the first would be found.
std::optional<std::size_t> StreamOutput::Gate::position(const std::string& id) const {
  for (std::size_t n = 0; n < members.size(); ++n) {
    if (members[n].id == id) return n;
  }
  return std::nullopt;
}

const StreamOutput::Member* StreamOutput::Gate::member(const std::string& id) const {
  const std::optional<std::size_t> found = position(id);
  return found ? &members[*found] : nullptr;
}

// Goes through the size the member has at the time of the call, so nothing that keeps only the id
// has to be told when that size changes.
StreamOutput::Session* StreamOutput::Gate::session(const std::string& id) const {
  const Member* found = member(id);
  return found ? sessions.find(found->size) : nullptr;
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
  // Waits at most five seconds for the normal stop, so that in the usual case links have closed
  // and sound has ended before anything is taken apart.
  stopAndWait(5.0);
  // A stop that has not finished by now (a link that does not close) goes on without the
  // output: its later stages find the anchor cut, and nothing of the output runs after this.
  anchor_->cut();
  // The timer is cancelled on the control queue, behind whatever that queue already holds, so no
  // tick is halfway through when the gate is emptied.
  controlQueue_.sync([this] { timer_.cancel(); });
  // The links and sessions end while the gate is still whole: work they still run reaches
  // the stream output through their hooks and handlers and finds an empty gate.
  {
    // Declared outside the lock's scope so that links and sessions are destroyed with the lock
    // free. A link's destructor waits for its queue, and hooks called there take this same lock.
    Gate ending;
    {
      const Platform::RealTimeLock::Hold hold(gateLock_);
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

// A configured rate of 3,000,000 gives 0.5 and one of 9,000,000 gives 1.5; start hands the factor
// to each member's ladder. No rate, zero or a negative one leaves the ladders unscaled.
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
    // The last size that fits wins, so this depends on allCases running from small to large. If
    // none fits the quality, 720p stays.
    for (OutputSize size : OutputSize::allCases) {
      if (size.rawValue() <= quality.maxSize().height) top = size;
    }
  }
  // The caps hold for a size the operator chose as well: 1080p chosen on a 1080p canvas still
  // becomes 720p when the service takes no more than that.
  return std::min({top, OutputSize::fitting(canvas), service.largestSize});
}

StreamOutput::Status StreamOutput::status() const {
  // The rows are copied under the links' own locks before the gate's is taken, and filled in
  // under it; a start in between brings other destinations, whose rows are read afresh.
  for (;;) {
    std::shared_ptr<const Lineup> lineup;
    {
      const Platform::RealTimeLock::Hold hold(gateLock_);
      lineup = gate_->lineup;
    }
    std::vector<DestinationStatus> rows;
    rows.reserve(lineup->links.size());
    for (const auto& link : lineup->links) rows.push_back(link->published());
    Status status;
    const char* problem = nullptr;
    {
      const Platform::RealTimeLock::Hold hold(gateLock_);
      // Rows and members are paired by index alone. With another lineup in the gate, the rows just
      // copied could be filled with the sizes and rates of different destinations.
      if (gate_->lineup != lineup) continue;
      status = gate_->status;
      problem = gate_->encoderProblem;
      for (std::size_t n = 0; n < rows.size(); ++n) {
        const Member& member = gate_->members[n];
        rows[n].ceiling = member.ladder.ceiling();
        rows[n].size = member.size;
        const Session* session = gate_->sessions.find(member.size);
        rows[n].videoBitRate = session ? session->bitRate : 0;
      }
      status.encoderSessions = gate_->sessions.count();
      status.videoBitRate = 0;
      for (const auto& session : gate_->sessions.slots) {
        if (session) status.videoBitRate = session->bitRate;  // the largest size's last
      }
    }
    status.destinations = std::move(rows);
    // Under the lock only the pointer was taken; the text is copied into the status here, after
    // the lock is released.
    if (problem) status.encoderProblem = problem;
    return status;
  }
}

void StreamOutput::setLog(std::shared_ptr<SupportKit::ServiceLog> log) {
  // The log replaced is let go here, outside the lock.
  std::lock_guard hold(logLock_);
  log_.swap(log);
}

void StreamOutput::setHot(bool hot) {
  const Platform::RealTimeLock::Hold hold(gateLock_);
  gate_->hot = hot;
}

bool StreamOutput::isHot() const {
  const Platform::RealTimeLock::Hold hold(gateLock_);
  return gate_->hot;
}

// The log is written through a share of its own, with the lock already released. A setLog during
// the write neither waits for it nor ends the log being written to.
void StreamOutput::record(const Event& event) {
  std::shared_ptr<SupportKit::ServiceLog> log;
  {
    std::lock_guard hold(logLock_);
    log = log_;
  }
  if (log) log->record(SupportKit::ServiceLog::Kind::output, event, Platform::Date::now());
}

// The hooks run on the link's queue, and all but the record hook take the gate's lock, so nobody
// may wait for a link while holding it. They keep the output by plain pointer and look the id up
// on each call, with a neutral answer when the gate no longer has it.
StreamLink::Hooks StreamOutput::hooksFor(const std::string& id) {
  StreamLink::Hooks hooks;
  hooks.epoch = [this] {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    return gate_->epoch;
  };
  hooks.configuration = [this, id] {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    const Session* session = gate_->session(id);
    return session ? session->configuration
                   : StreamConfiguration{nullptr, StreamBase::CanvasSize::hd};
  };
  hooks.bitRate = [this, id]() -> std::int64_t {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    const Session* session = gate_->session(id);
    return session ? session->bitRate : 0;
  };
  hooks.requestKeyframe = [this, id] {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    // Sets a flag on the session, not on the destination: when two destinations share 720p, a
    // request from either brings the key frame to both.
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
  // Further down, start waits for work on the control queue, which would never finish if start
  // itself ran there. A stop's completion runs on that queue, so it must not call start directly.
  TESSARY_PRECONDITION(!controlQueue_.isCurrent(), "a stream is not started from its own queue");
  if (services.empty()) return tl::unexpected(Refusal{noDestinationSentence});
  for (const StreamService& service : services) {
    if (auto problem = service.problem()) return tl::unexpected(Refusal{*problem});
  }
  const double scale = bitRateScale();
  auto lineup = std::make_shared<Lineup>();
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
    lineup->links.push_back(std::make_shared<StreamLink>(
        service, keys_, hooksFor(service.id),
        StreamLink::Settings{settings_.realTime, settings_.retryScale, settings_.timestampsCarryOn},
        std::move(wiring)));
    lineup->names.push_back(service.name);
    members.push_back(Member{service.id, Ladder(size, service.changesSize, scale), size, size,
                             std::nullopt, std::nullopt, std::nullopt});
  }
  // From here on the lineup is constant. The gate, the sessions and status share it without
  // copying, and a new start brings a new one.
  const std::shared_ptr<const Lineup> destinations = std::move(lineup);
  Sessions sessions;
  for (const Member& member : members) {
    std::shared_ptr<Session>& slot = sessions[member.size];
    // Destinations of equal size share one session and so one encoding: sizes 1080p, 720p and 720p
    // make two sessions. The first member at a size sets its starting bit rate.
    if (slot) continue;
    slot = std::make_shared<Session>(*this, member.size, member.ladder.bitRate(), destinations);
    slot->configuration.size = StreamPlan::size(canvas.width, canvas.height, member.size.size());
  }
  // Takes over the last stream's gate, whose links and sessions stayed there after the stop. It
  // lives until start returns, so they are destroyed outside the lock.
  Gate previous;
  bool streaming = false;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    // Tested and set under one hold of the lock, so of two starts at the same moment only one goes
    // through. The other changes nothing in the gate, and its links are let go without having been
    // started.
    streaming = gate_->live;
    if (!streaming) {
      previous = std::move(*gate_);
      *gate_ = Gate{};
      gate_->live = true;
      gate_->canvas = canvas;
      // The one value carried over from the last stream; the rest begins from an empty gate.
      gate_->hot = previous.hot;
      gate_->lineup = destinations;
      gate_->members = std::move(members);
      gate_->sessions = std::move(sessions);
      gate_->status.live = true;
    }
  }
  if (streaming) return tl::unexpected(Refusal{alreadyStreamingSentence});
  record({.stream = "stream started", .destinations = destinations->names});
  controlQueue_.sync([this] {
    awake_.emplace(stayAwakeReason);
    if (wiring_.secondTimer) timer_ = controlQueue_.repeating(1.0, [this] { countSecond(); });
  });
  // Comes last because a link asks its hooks for configuration and bit rate as it connects, and
  // these find their answers only once the gate holds the members and sessions.
  for (const auto& link : destinations->links) link->start();
  return {};
}

void StreamOutput::restart(const std::string& id) {
  std::shared_ptr<StreamLink> link;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    if (const auto found = gate_->position(id)) link = gate_->lineup->links[*found];
  }
  // A link ignores start unless it is stopped, so this revives a destination that failed or was
  // ended and leaves a running one alone. An unknown id does nothing.
  if (link) link->start();
}

// Runs in three stages, each begun by the last piece of work of the one before: sessions drain on
// their own queues, then sound and links close, then the control queue tidies up and calls the
// completion. Pictures go first so that the links are still open for the last packets.
void StreamOutput::stop(std::function<void()> completion) {
  auto stopping = std::make_shared<Stopping>();
  stopping->anchor = anchor_;
  stopping->completion = std::move(completion);
  std::shared_ptr<const Lineup> lineup;
  Sessions sessions;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    gate_->live = false;
    gate_->status.live = false;
    lineup = gate_->lineup;
    sessions = gate_->sessions;
  }
  stopping->links = lineup->links;
  if (sessions.count() == 0) {
    closeSound(stopping);
    return;
  }
  // Set in full before any session is given its work. Counted up along the way, it could fall to
  // zero after the first of two sessions and close the links too early.
  stopping->pending = static_cast<std::size_t>(sessions.count());
  for (const auto& session : sessions.slots) {
    if (!session) continue;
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
    // The same counter now counts links; by this point the sessions have finished with it.
    stopping->pending = links.size();
    // A link calls its completion even if it was already stopped, so destinations that failed
    // earlier still count down and the stop cannot hang on them.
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

// The system is kept awake until the links have closed. The completion comes after the timer and
// the wake hold are gone, so whoever waits for it finds both released.
void StreamOutput::finish(const std::shared_ptr<Stopping>& stopping) {
  controlQueue_.async([this, stopping] {
    timer_.cancel();
    awake_.reset();
    if (stopping->completion) stopping->completion();
  });
}

void StreamOutput::stopAndWait(double timeout) {
  // Shared with the completion, because after a timeout the stop may still finish later and must
  // find a semaphore to release. The caller is not told which of the two happened.
  auto done = std::make_shared<std::binary_semaphore>(0);
  stop([done] { done->release(); });
  (void)done->try_acquire_for(std::chrono::duration<double>(timeout));
}

}  // namespace OutputKit
