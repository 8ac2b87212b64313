/*
 * Starts, carries on, ends and winds down a recording, and keeps the status that other threads
 * read. A start opens the gate and sets up the run on the recorder's queue; parts then move from
 * `current_` to `closing_` to `finishing_`, and a part leaves the last list when its writer
 * reports completion. Ending a run, finishing a part and stopping for a fault lead to `settle`,
 * which turns the recorder idle once no run and no part is left. State of the run is touched on
 * the queue only, while the gate, the log and the published status have locks of their own.
 */
#include "OutputKit/Recorder/Recorder.h"

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <semaphore>
#include <utility>
#include <vector>

#include "OutputKit/Encoder/EncoderPriority.h"
#include "OutputKit/Recorder/RecorderEvent.h"
#include "OutputKit/Recorder/RecordingPlan.h"
#include "OutputKit/Recorder/StayAwake.h"
#include "OutputKit/Recorder/TidyPasses.h"
#include "Platform/Dispatch/QualityOfService.h"
#include "Platform/Files/PosixFileSystem.h"
#include "SupportKit/SupportLog.h"

namespace OutputKit {

namespace {

// Fills each hook left empty, so the rest of the recorder calls them without a check. The clock
// alone may stay null, which `clock()` answers with the recorder's own queue.
Recorder::Environment completed(Recorder::Environment environment) {
  if (!environment.makePart) environment.makePart = writtenParts();
  if (!environment.date) environment.date = Platform::Date::now;
  if (!environment.freeBytes) {
    environment.freeBytes = [](const std::filesystem::path& folder) {
      return RecordingPlan::freeBytes(folder);
    };
  }
  if (!environment.stayAwake) {
    environment.stayAwake = [](const std::string& reason) -> std::shared_ptr<void> {
      return std::make_shared<StayAwake>(reason);
    };
  }
  if (!environment.stall) {
    environment.stall = [](double seconds, std::stop_token stop) {
      std::mutex mutex;
      std::condition_variable_any never;
      std::unique_lock hold(mutex);
      // The predicate is never true and nothing notifies, so a spurious wake-up does not cut the
      // stall short: it ends when the seconds have passed or a stop is requested.
      never.wait_for(hold, stop, std::chrono::duration<double>(seconds), [] { return false; });
    };
  }
  if (environment.files == nullptr) environment.files = &Platform::PosixFileSystem::shared();
  return environment;
}

}  // namespace

Recorder::Recorder(Settings settings, std::shared_ptr<SupportKit::ServiceLog> log)
    : Recorder(std::move(settings), std::move(log), Environment()) {}

// The picture ring takes its size from `backlog(0)`, the limit for small pictures: 1.0 second at
// 30 a second makes 30 slots. Large pictures may queue only 15, so the ring holds either limit.
Recorder::Recorder(Settings settings, std::shared_ptr<SupportKit::ServiceLog> log,
                   Environment environment)
    : settings_(std::move(settings)),
      environment_(completed(std::move(environment))),
      logger_(SupportKit::SupportLog::logger("OutputKit")),
      log_(std::move(log)),
      published_(std::make_shared<const Status>()),
      pictures_(static_cast<std::size_t>(backlog(0).pictures)),
      sounds_(soundSlots),
      queue_("Tessary recorder", Platform::QualityOfService::userInitiated),
      diskQueue_("Tessary recorder disk", Platform::QualityOfService::utility),
      waker_("Tessary rec wake", queue_, [this] { drain(); }) {
  askEncoderPriority(queue_);
}

Recorder::~Recorder() {
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    gate_.video = false;
  }
  std::promise<void> idle;
  queue_.async([this, &idle] {
    ending_ = true;
    whenIdle_.push_back([&idle] { idle.set_value(); });
    endRun();
    // `endRun` has moved the current part to `closing_`, where it would wait up to `closeSeconds`
    // for its last sound. Finishing it here skips that wait.
    if (closing_) finishPart(closing_);
    settle();
  });
  idle.get_future().wait();
  closeTimer_.cancel();
  // Ends a disk check's stall early, so that the disk queue does not sit out the rest of it while
  // the members go.
  stalls_.request_stop();
}

Platform::TaskQueue& Recorder::clock() {
  return environment_.clock != nullptr ? *environment_.clock : queue_;
}

// Drops and late sound are kept in two places, the published status and the gate's counters, and
// the sums are made here. The locks are taken one after the other, never nested.
Recorder::Status Recorder::status() const {
  std::shared_ptr<const Status> published;
  int dropped = 0;
  int lateSound = 0;
  {
    std::lock_guard hold(publishedLock_);
    published = published_;
  }
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    dropped = gate_.dropped;
    lateSound = gate_.lateSound;
  }
  Status status = *published;
  status.droppedPictures += dropped;
  status.lateSound += lateSound;
  return status;
}

// Copies the status, changes the copy and swaps it in, so readers hold the lock just long enough
// to copy a pointer. `publishing_` spans the whole step: without it two writers could start from
// the same status and one change would be lost. `change` must not publish itself, as that mutex is
// not recursive.
void Recorder::publish(const std::function<void(Status&)>& change) {
  std::lock_guard writing(publishing_);
  std::shared_ptr<const Status> before;
  {
    std::lock_guard hold(publishedLock_);
    before = published_;
  }
  auto after = std::make_shared<Status>(*before);
  change(*after);
  std::shared_ptr<const Status> next = std::move(after);
  {
    std::lock_guard hold(publishedLock_);
    published_.swap(next);
  }
  // `next` now holds the status replaced, released here outside the lock.
}

// The result is an estimate from the canvas height, not from the pictures recorded. The disk watch
// takes 0 or less as a full disk.
double Recorder::roomFor(std::int64_t freeBytes) const {
  const std::int64_t videoBitRate = settings_.videoBitRate.value_or(
      settings_.quality.videoBitRate(static_cast<int>(settings_.canvas.height)));
  const std::int64_t reserved =
      settings_.reserved.value_or(RecordingPlan::reserve(settings_.folder));
  return RecordingPlan::secondsLeft(
      freeBytes, RecordingPlan::bytesPerSecond(videoBitRate, settings_.sound), reserved);
}

std::optional<double> Recorder::roomSeconds() const {
  const std::optional<std::int64_t> free = environment_.freeBytes(settings_.folder);
  if (!free) return std::nullopt;
  return roomFor(*free);
}

void Recorder::record(const Event& event) {
  std::shared_ptr<SupportKit::ServiceLog> log;
  {
    std::lock_guard hold(logLock_);
    // The pointer is copied so that the log is written outside the lock and stays alive even if a
    // next service swaps in another meanwhile.
    log = log_;
  }
  if (log) log->record(SupportKit::ServiceLog::Kind::output, event, environment_.date());
}

tl::expected<void, Recorder::Refusal> Recorder::start(const std::string& run, int part,
                                                      Platform::Date at) {
  const auto refuse = [](std::string sentence) {
    return tl::unexpected<Refusal>(Refusal{std::move(sentence)});
  };
  const Phase phase = status().phase;
  if (phase == Phase::recording) return refuse("Already recording.");
  if (phase == Phase::finishing) {
    return refuse("The last recording is still being saved. Try again in a moment.");
  }
  // From here no rewrap pass begins, and those under way stop at their next step; the
  // recording does not wait for them.
  TidyPasses::shared().recordingBegins();
  // Refusals from here on must balance `recordingBegins`. After a successful start,
  // `recordingCounted_` leaves that to `settle`.
  const auto refuseRecording = [&refuse](std::string sentence) {
    TidyPasses::shared().recordingEnds();
    return refuse(std::move(sentence));
  };
  if (auto made = environment_.files->createFolders(settings_.folder); !made) {
    return refuseRecording("The recording folder cannot be used. Choose another folder. (" +
                           made.error().code.message() + ")");
  }
  const std::optional<std::int64_t> free = environment_.freeBytes(settings_.folder);
  const std::optional<double> room = free ? std::optional(roomFor(*free)) : std::nullopt;
  // Free space that cannot be read is refused like too little space.
  if (!room || *room < RecordingPlan::minimumSeconds) {
    return refuseRecording(
        "This disk has room for less than a minute of recording. Free some space or choose "
        "another folder.");
  }
  std::optional<std::int64_t> limit =
      settings_.partLimit ? settings_.partLimit : RecordingPlan::partLimit(settings_.folder);
  if (limit && *limit <= 0) limit.reset();

  publish([&](Status& status) {
    // Replaces the whole status, so the parts, problem and counters of the last recording go. The
    // gate's counters are zeroed below for the same reason, as `status` adds the two.
    status = Status();
    status.phase = Phase::recording;
    status.run = run;
    status.roomSeconds = room;
  });
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    gate_ = Gate{.video = true, .audio = true};
  }
  queue_.sync([&] {
    // A part number of 0 becomes 1, while 3 stays 3. The run's start stays empty until its first
    // part opens, and the length is counted from there.
    run_ = Run{run, at, std::max(part, 1), std::nullopt};
    split_.reset();
    frames_ = 0;
    // With no valid last picture, the first one is accepted whatever its time; later ones must
    // each be later than the one before.
    lastFrame_ = Platform::MediaTime::invalid();
    partLimit_ = limit;
    retries_.clear();
    recordingCounted_ = true;
    if (!awake_) awake_ = environment_.stayAwake("Recording the service");
  });
  record({.recorder = "recording started", .run = run});
  return {};
}

void Recorder::nextRun(const std::string& run, Platform::Date at,
                       std::shared_ptr<SupportKit::ServiceLog> log) {
  queue_.async([this, run, at, log = std::move(log)] {
    // Only notes the change: `writePicture` carries it out before it writes the next picture. It
    // replaces a split already waiting, such as one for the file-size limit, since a new run opens
    // a new part anyway.
    if (run_) split_ = NewRun{run, at, log};
  });
}

void Recorder::stop(std::function<void()> done) {
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    // Only pictures are shut out here. Sound still comes in, as the closing part needs it up to
    // its end; `settle` shuts that gate.
    gate_.video = false;
  }
  queue_.async([this, done = std::move(done)] {
    if (done) whenIdle_.push_back(done);
    endRun();
    settle();
  });
}

void Recorder::stopAndWait(double timeout) {
  // Shared with the callback, which may run after the wait has timed out and this call has
  // returned.
  auto idle = std::make_shared<std::binary_semaphore>(0);
  stop([idle] { idle->release(); });
  idle->try_acquire_for(std::chrono::duration<double>(timeout));
}

void Recorder::endRun() {
  run_.reset();
  split_.reset();
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    gate_.video = false;
  }
  if (current_) {
    // The last picture lasts one frame, so a part whose last picture is at 10.0 s ends at about
    // 10.033 s. With no picture recorded yet, the part ends where it starts.
    close(current_, lastFrame_.valid ? lastFrame_.advanced(1.0 / 30) : current_->start());
  }
}

void Recorder::settle() {
  // A part from before a split may finish while the run goes on; the recorder is then still
  // recording.
  if (run_) return;
  const bool busy = current_ || closing_ || !finishing_.empty();
  publish([busy](Status& status) { status.phase = busy ? Phase::finishing : Phase::idle; });
  if (busy) return;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    gate_.audio = false;
  }
  awake_.reset();
  // `settle` can run again while idle, for instance after a second stop. The exchange lets each
  // counted recording end just once.
  if (std::exchange(recordingCounted_, false)) TidyPasses::shared().recordingEnds();
  std::vector<std::function<void()>> done;
  done.swap(whenIdle_);
  for (const auto& each : done) each();
  tidy();
}

// The part comes by value because callers pass `closing_` or `current_` itself, which is reset
// here. From then on `finishing_` keeps it alive until its completion is handled.
void Recorder::finishPart(Part part) {
  if (closing_ == part) closing_.reset();
  if (current_ == part) current_.reset();
  finishing_.push_back(part);
  const double seconds = part->seconds();
  std::string file = part->url().filename().string();
  // The completion comes on a thread of the writer's: the report moves to the recorder's queue
  // before anything is touched. It names the part by address only, as the part holds it.
  part->finish([this, raw = part.get(), seconds, file = std::move(file)](bool done) {
    queue_.async([this, raw, done, seconds, file] { partFinished(raw, done, seconds, file); });
  });
}

void Recorder::partFinished(RecordingPart* part, bool completed, double seconds,
                            const std::string& file) {
  Part finished;
  for (auto each = finishing_.begin(); each != finishing_.end(); ++each) {
    if (each->get() == part) {
      finished = std::move(*each);
      finishing_.erase(each);
      break;
    }
  }
  // A part no longer in the list has been reported already, so nothing is counted or logged twice.
  if (!finished) return;
  // Late sound is added once, here. Dropped pictures are not, as `countDrops` has put them in the
  // gate's counter while the part was written.
  const int lateSound = finished->lateSound();
  publish([lateSound](Status& status) { status.lateSound += lateSound; });
  record({.recorder =
              completed ? "part finished" : "part left unfinished, repaired at the next launch",
          .file = file,
          .seconds = seconds});
  settle();
}

void Recorder::tidy() {
  // The destructor sets `ending_` before it settles, so a recorder that is going away begins no
  // pass.
  if (ending_ || status().phase != Phase::idle) return;
  (void)TidyPasses::shared().begin(settings_.folder, *environment_.files);
}

}  // namespace OutputKit
