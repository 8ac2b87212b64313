// Going live: the checks, the opening of a run in its fixed order and its undo, streaming added
// to a running service, and the crash-journal entry of what runs with the outcome of its writes.
#include <utility>

#include "Platform/Random/Uuid.h"
#include "StreamEngine/Records/LiveNote.h"
#include "StreamEngine/Records/Note.h"
#include "StreamEngine/Runner/ServiceRunner.h"

namespace StreamEngine {

namespace {

// Goes through the destinations in the order chosen and stops at the first problem, so the
// operator gets one sentence at a time.
std::optional<RunnerRefusal> firstAddressProblem(
    const std::vector<OutputKit::StreamService>& services) {
  for (const OutputKit::StreamService& destination : services) {
    if (auto problem = destination.problem()) return RunnerRefusal{std::move(*problem)};
  }
  return std::nullopt;
}

}  // namespace

// The checks run in a fixed order and the first refusal is returned. Nothing is changed here, so a
// refused start leaves the runner as it was.
std::optional<RunnerRefusal> ServiceRunner::startProblem(const GoLive& goLive) const {
  if (!isReady_.get()) return Refusal::gettingReady();
  if (run_.get()) return Refusal{"The service is already live."};
  // The hook may be unset, which counts as no check running.
  if (checkingPictureSize) {
    if (const std::optional<int> seconds = checkingPictureSize()) {
      return Refusal::checking(*seconds);
    }
  }
  if (auto problem = firstAddressProblem(goLive.destinations)) return problem;
  if (goLive.destinations.empty() && !goLive.record) {
    return Refusal{"Choose where to stream, or record."};
  }
  return std::nullopt;
}

std::optional<RunnerRefusal> ServiceRunner::goLive(const GoLive& goLive) {
  if (auto refusal = startProblem(goLive)) return refusal;
  // Set before open, because startStream hands the ceilings to the output and running writes them
  // to the journal.
  ceilings_ = goLive.ceilings;
  // A test that streams anywhere is treated as an ordinary run. Only one without destinations is
  // kept out of the crash journal by noteRunning.
  isPrivateRun_ = goLive.privateTest && goLive.destinations.empty();
  const std::optional<int> part = goLive.record ? std::optional<int>(1) : std::nullopt;
  if (auto refusal = open(Platform::newUuidText(), goLive.name, part, goLive.destinations)) {
    return refusal;
  }
  if (week_) week_->takeAsStreamed();
  return std::nullopt;
}

// Opens the log first, since both outputs are given it, then the stream, then the recorder. run_
// is set only after both have started, so a refusal on the way never leaves an open run behind.
std::optional<RunnerRefusal> ServiceRunner::open(
    const std::string& id, const std::string& name, std::optional<int> part,
    const std::vector<OutputKit::StreamService>& services) {
  // Outputs still here belong to a run that ended and are still stopping; its end lets them
  // go. The new run starts without them, so that only its own outputs count as running.
  recorder_.reset();
  stream_.reset();
  log_ = openLog(name);
  // The stream starts before the recorder, so a refused stream means no recording was begun.
  if (!services.empty()) {
    if (auto refusal = startStream(services)) {
      undoOpening();
      return refusal;
    }
  }
  if (part) {
    auto recorder = outputs_.recorder(recording_, log_);
    if (auto started = recorder->start(name, *part, now_()); !started) {
      // The refused recorder was never stored in recorder_ or attached to the bus, so undoOpening
      // has only the stream to stop.
      recorder.reset();
      undoOpening();
      return Refusal{started.error().sentence};
    }
    recorder_ = std::move(recorder);
    // ownParts leaves out as many parts as are counted here. With 2 listed now and 3 later, only
    // the third belongs to this run.
    partsBefore_ = recorder_->status().parts.size();
    firstPart_ = *part;
    busTokens_.push_back(engine_.bus().attach(recorder_));
  }
  // Must come before the notes below: noteRunning does nothing without an open run, and running
  // reads its id and name.
  run_.set(ServiceRun{
      id, name, now_(), std::nullopt, {}, log_ ? std::optional(log_->file()) : std::nullopt});
  engine_.sound().startService();
  awake_.reset();
  awake_.emplace("Tessary is on air: " + name);
  std::vector<std::string> names;
  for (const OutputKit::StreamService& destination : services) {
    names.push_back(destination.name);
  }
  write(Note{"opened", name, part.has_value(), std::move(names)});
  noteSwitchers();
  // Forgets what the previous run noted, so that this run's log gets its own first note of Live.
  notedLive_.reset();
  noteOnLive();
  noteRunning();
  minute_ = 0;
  const Weak weak = self_;
  // The tick holds only a weak handle, so one that arrives after the runner is gone does nothing.
  timer_.emplace(main_.repeating(1, [weak] {
    if (const Self self = weak.lock()) (*self)->everySecond();
  }));
  return std::nullopt;
}

// Takes back an opening that failed before run_ was set, so no closed run is recorded. The stream
// is told to stop before it is detached and let go.
void ServiceRunner::undoOpening() {
  if (stream_) stream_->stop();
  detachOutputs();
  stream_.reset();
  log_.reset();
}

std::optional<RunnerRefusal> ServiceRunner::startStream(
    const std::vector<OutputKit::StreamService>& services) {
  auto output = outputs_.stream(streaming_, keys_, log_);
  if (auto started = output->start(services, ceilings_, engine_.renderer().canvas()); !started) {
    return Refusal{started.error().sentence};
  }
  // setHeat passes on changes only; a stream started on a computer that is already hot would
  // otherwise not hear of it.
  output->setHot(isHot(heat_));
  stream_ = std::move(output);
  busTokens_.push_back(engine_.bus().attach(stream_));
  return std::nullopt;
}

// Adds streaming to an open run with the ceilings chosen at goLive. stream_ stays set until the
// run ends, so a second call during the run is refused even if no destination is active any more.
std::optional<RunnerRefusal> ServiceRunner::stream(
    const std::vector<OutputKit::StreamService>& services) {
  if (!run_.get()) return Refusal{"Go live first."};
  if (stream_) return Refusal{"The service is already streaming."};
  if (auto problem = firstAddressProblem(services)) return problem;
  if (auto refusal = startStream(services)) return refusal;
  noteRunning();
  return std::nullopt;
}

// Needs an open run, as run_ is read without a check; noteRunning makes sure of that.
RecoveryRunning ServiceRunner::running() const {
  const ServiceRun& run = *run_.get();
  const SceneCore::CoreState& state = controller_->state();
  RecoveryRunning running;
  running.run = run.id;
  running.name = run.name;
  if (const auto& scene = state.live.side.composition.scene) running.scene = scene->rawValue;
  if (recorder_) {
    const OutputKit::Recorder::Status status = recorder_->status();
    if (status.phase == OutputKit::Recorder::Phase::recording) {
      // While the recorder names no current part, the part number the run was opened with stands
      // in.
      running.part = status.part.value_or(firstPart_);
      running.folder = Platform::Url::fromFilePath(place_.recordings);
    }
  }
  if (stream_) {
    for (const OutputKit::DestinationStatus& destination : stream_->status().destinations) {
      // Only active destinations are listed, so one that is no longer active drops out of the
      // entry at the next note.
      if (destination.state.isActive()) {
        running.destinations.push_back({destination.id, destination.name});
      }
    }
  }
  running.canvas = engine_.renderer().canvas().height;
  for (const auto& [id, size] : ceilings_) running.ceilings.emplace(id, size.rawValue());
  running.held = state.live.side.holding;
  if (state.next) running.next = state.next->rawValue;
  return running;
}

// Called whenever something in the entry may have changed, and on each tick. A private run never
// reaches the journal from here.
void ServiceRunner::noteRunning() {
  if (!run_.get() || isPrivateRun_) return;
  recovery_->note(running());
}

// A success ends the spell, so the next failure is noted again: fail, fail, success, fail gives
// two notes. Outcomes that arrive without an open run are ignored.
void ServiceRunner::journalWritten(const Platform::Expected<void>& outcome) {
  if (!run_.get()) return;
  if (outcome) {
    journalProblem_.reset();
    return;
  }
  // One note for a spell of failures: a lasting fault fails again at every refresh.
  if (!journalProblem_) {
    write(Note{"journal not written: " + outcome.error().sentence, run_.get()->name});
  }
  // Updated on every failure, also those not noted, so that readings shows the latest sentence.
  journalProblem_ = outcome.error().sentence;
}

}  // namespace StreamEngine
