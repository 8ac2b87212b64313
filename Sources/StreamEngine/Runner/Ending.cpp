// Closing a run: the next service, ending, shutting down, and what they share with going live
// (closing a run record, opening the service log, the switcher notes, detaching the outputs).
#include <atomic>
#include <utility>

#include "Platform/Random/Uuid.h"
#include "StreamEngine/Records/Note.h"
#include "StreamEngine/Records/SwitcherNote.h"
#include "StreamEngine/Runner/ServiceLogName.h"
#include "StreamEngine/Runner/ServiceRunner.h"

namespace StreamEngine {

namespace {

// The stops of a run's outputs, which meet here from their own queues. The last one to arrive
// hands `finish` to the main queue; until then `finish` holds the outputs.
struct Stopping {
  Stopping(int count, Platform::MainQueue& queue, std::function<void()> then)
      : left(count), main(queue), finish(std::move(then)) {}

  void arrive() {
    if (left.fetch_sub(1) == 1) main.async(std::move(finish));
  }

  std::atomic<int> left;
  Platform::MainQueue& main;
  std::function<void()> finish;
};

}  // namespace

std::optional<RunnerRefusal> ServiceRunner::nextService(const std::string& name) {
  if (!run_.get()) return std::nullopt;
  isPrivateRun_ = false;
  close(*run_.get());
  log_ = openLog(name);
  run_.set(ServiceRun{Platform::newUuidText(),
                      name,
                      now_(),
                      std::nullopt,
                      {},
                      log_ ? std::optional(log_->file()) : std::nullopt});
  if (recorder_) {
    // Every part begun so far belongs to the runs before; the new run's come after them.
    partsBefore_ = recorder_->status().parts.size();
    recorder_->nextRun(name, now_(), log_);
  }
  if (stream_) stream_->setLog(log_);
  // A show without scenes refuses; the next service opens all the same.
  (void)controller_->send({SceneCore::ProgramOperation::NextServiceCase{}}, std::nullopt);
  engine_.sound().startService();
  write(Note{"opened", name});
  noteSwitchers();
  notedLive_.reset();
  noteOnLive();
  noteRunning();
  return std::nullopt;
}

void ServiceRunner::end(std::function<void()> done) {
  if (!run_.get()) {
    if (done) done();
    return;
  }
  std::shared_ptr<OutputKit::Recorder> recorder = recorder_;
  std::shared_ptr<OutputKit::StreamOutput> stream = stream_;
  endRun();
  const int count = (recorder ? 1 : 0) + (stream ? 1 : 0);
  // The outputs are let go on the main queue once both have stopped; a run opened meanwhile
  // has outputs of its own, which stay.
  auto finish = [weak = Weak(self_), recorder, stream, done = std::move(done)] {
    if (const Self self = weak.lock(); self && !(*self)->run_.get()) {
      (*self)->recorder_.reset();
      (*self)->stream_.reset();
    }
    if (done) done();
  };
  if (count == 0) {
    main_.async(std::move(finish));
    return;
  }
  auto stopping = std::make_shared<Stopping>(count, main_, std::move(finish));
  if (recorder) recorder->stop([stopping] { stopping->arrive(); });
  if (stream) stream->stop([stopping] { stopping->arrive(); });
}

void ServiceRunner::shutdown() {
  if (week_) week_->flush();
  if (run_.get()) {
    std::shared_ptr<OutputKit::Recorder> recorder = std::move(recorder_);
    std::shared_ptr<OutputKit::StreamOutput> stream = std::move(stream_);
    endRun();
    // What has not finished within the waits finishes on its own queues; letting an output go
    // here would wait for it again.
    if (recorder) {
      recorder->stopAndWait(recorderWait);
      leftBehind_.push_back(std::move(recorder));
    }
    if (stream) {
      stream->stopAndWait(streamWait);
      leftBehind_.push_back(std::move(stream));
    }
  }
  engine_.shutdown();
}

void ServiceRunner::endRun() {
  detachOutputs();
  noteScheduling();
  close(*run_.get());
  run_.set(std::nullopt);
  log_.reset();
  awake_.reset();
  journalProblem_.reset();
  recovery_->ended();
}

void ServiceRunner::close(const ServiceRun& run) {
  ServiceRun closing = run;
  closing.closed = now_();
  if (recorder_) {
    const OutputKit::Recorder::Status status = recorder_->status();
    if (status.run == run.name) closing.parts = ownParts(status);
  }
  if (log_) {
    write(Note{"closed", run.name});
    log_->flush();
  }
  std::vector<ServiceRun> closed = closed_.get();
  closed.push_back(std::move(closing));
  closed_.set(std::move(closed));
}

std::shared_ptr<SupportKit::ServiceLog> ServiceRunner::openLog(const std::string& name) {
  auto opened =
      SupportKit::ServiceLog::open(place_.logs, serviceLogRun(name, now_()), logBytes, logRuns);
  // A new log says again what each thread got.
  scheduled_.clear();
  if (!opened) return nullptr;
  return std::move(*opened);
}

void ServiceRunner::noteSwitchers() {
  if (!log_) return;
  for (const InputKit::SourceEntry& entry : engine_.sources().entries()) {
    if (entry.role != InputKit::InputRole::switcher) continue;
    write(SwitcherNote{entry.name, switcherFormat ? switcherFormat(entry.id) : std::nullopt,
                       engine_.renderer().measuredRate(entry.key())});
  }
}

void ServiceRunner::detachOutputs() {
  for (const OutputKit::ProgramBus::Token& token : busTokens_) engine_.bus().detach(token);
  busTokens_.clear();
  timer_.reset();
}

std::vector<std::filesystem::path> ServiceRunner::ownParts(
    const OutputKit::Recorder::Status& status) const {
  if (status.parts.size() <= partsBefore_) return {};
  return {status.parts.begin() + static_cast<std::ptrdiff_t>(partsBefore_), status.parts.end()};
}

}  // namespace StreamEngine
