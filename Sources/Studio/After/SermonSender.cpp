/*
 * Takes a recording through cutting, saving and uploading by passing one Job along a chain of
 * steps. run() makes the job; send() enters the chain at prepare(), resume() at finish(), and
 * while the sender lives the chain closes in end(), which failures reach through fail(). Blocking
 * work runs on the workers with the shared Tools, and its results go back to the main queue, where
 * the sender is locked again before its state changes. A job's Ending links it to whatever must
 * wait for it: the next job, discard() and callers of finished().
 */
#include "Studio/After/SermonSender.h"

#include <cmath>
#include <utility>

#include "Pellora/PlayingLength.h"
#include "Platform/Dispatch/CancellableSleep.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Files/Url.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Platform/Power/KeepAwake.h"

namespace Studio {

namespace fs = std::filesystem;
using BrevaneWeb::Problem;
using BrevaneWeb::WebFailure;
using Pellora::PendingUpload;

namespace {

const Problem unreadableRecording{Problem::Kind::refused, "This recording can't be read."};
const Problem earlierUpload{Problem::Kind::refused,
                            "An earlier upload is not finished. Carry it on or discard it first."};

// What the operator reads for a failed job; none for a cancellation.
std::optional<Problem> shownFor(const WebFailure& failure) {
  if (const auto* problem = BrevaneWeb::problemIn(failure)) return *problem;
  if (BrevaneWeb::isCancellation(failure)) return std::nullopt;
  return Problem(Problem::Kind::retry, BrevaneWeb::describe(failure));
}

// An empty church id counts as no church, so load() treats such an identity like a missing one.
std::optional<std::string> chosenChurch(const std::optional<Pellora::Identity>& identity) {
  if (!identity || identity->churchID.empty()) return std::nullopt;
  return identity->churchID;
}

}  // namespace

// Waiting for something to end: whoever waits is told once, on the main queue, when it has.
struct SermonSender::Ending {
  bool ended = false;
  std::vector<std::function<void()>> waiters;

  void then(std::function<void()> done) {
    if (ended) {
      done();
    } else {
      waiters.push_back(std::move(done));
    }
  }
  // The flag is set and the list emptied before anyone is told: a waiter that calls then() from
  // inside its callback runs at once instead of joining a list that is being walked.
  void end() {
    ended = true;
    auto told = std::move(waiters);
    waiters.clear();
    for (auto& done : told) done();
  }
};

// One preparing or uploading job. Its fields but the token and the activity are the main
// queue's; the activity passes from step to step along the chain.
struct SermonSender::Job {
  Platform::Cancellation cancellation;
  std::stop_source stop;
  std::shared_ptr<void> activity;
  Ending ending;

  // Two signals because the steps listen to different ones: the trim gets the stop token, the
  // uploader the Cancellation. Both only ask; the job has ended when its Ending says so.
  void cancel() {
    cancellation.cancel();
    stop.request_stop();
  }
  bool isCancelled() const { return cancellation.isCancelled(); }
};

// What the workers use, shared with them so that a step outlives a sender that is gone.
struct SermonSender::Tools {
  std::shared_ptr<Pellora::Account> account;
  Pellora::PendingStore store;
  Pellora::SermonUploader uploader;
  Trim trim;
  Length length;
  Activity activity;

  // The first step to run takes the handle and later steps find it held, so one hold spans both
  // the cut and the upload. A resumed job has no cut and takes it in the upload step.
  void hold(Job& job) const {
    if (!job.activity && activity) job.activity = activity(activityReason);
  }
};

// Length readings share the cut queue, so a file chosen while a stopped cut is still winding down
// has its length read after that cut.
SermonSender::Workers SermonSender::Workers::serial() {
  return {std::make_shared<Platform::SerialQueue>("Tessary sermon cut",
                                                  Platform::QualityOfService::userInitiated),
          std::make_shared<Platform::SerialQueue>("Tessary sermon upload",
                                                  Platform::QualityOfService::userInitiated)};
}

namespace {

Pellora::PelloraAPI apiOf(SermonSender::Setup& setup) {
  if (setup.api) return *setup.api;
  return Pellora::PelloraAPI(setup.account, std::make_shared<Platform::CurlHttpSession>());
}

}  // namespace

// Fills the empty hooks of the setup with the real ones, then copies them into the Tools. It
// copies rather than moves because the constructor still takes the clock from the same setup
// afterwards.
std::shared_ptr<const SermonSender::Tools> SermonSender::toolsOf(Setup& setup,
                                                                 const Pellora::PelloraAPI& api) {
  if (!setup.trim) {
    setup.trim = [](const fs::path& source, const Pellora::TrimRange& cut,
                    const fs::path& destination, std::stop_token stop) {
      return Pellora::Trimmer::copy(source, cut, destination, std::move(stop));
    };
  }
  if (!setup.length) {
    setup.length = [](const fs::path& file) { return Pellora::playingLength(file).value_or(0); };
  }
  if (!setup.activity) {
    setup.activity = [](std::string_view reason) -> std::shared_ptr<void> {
      return std::make_shared<Platform::KeepAwake>("Tessary", reason,
                                                   Platform::KeepAwake::Hold::idle);
    };
  }
  if (!setup.sleep) setup.sleep = &Platform::sleepUnlessCancelled;
  return std::make_shared<const Tools>(
      Tools{setup.account, setup.store,
            Pellora::SermonUploader(api, setup.store, setup.retryDelays, setup.now, setup.sleep),
            setup.trim, setup.length, setup.activity});
}

// Members are initialised in the order the class declares them, not the order written here: api_
// has to come before tools_, which is built from it, and tools_ before now_, which moves the clock
// out of the setup.
SermonSender::SermonSender(Platform::MainQueue& main, Setup setup)
    : main_(main),
      store_(setup.store),
      api_(apiOf(setup)),
      tools_(toolsOf(setup, api_)),
      identity_(std::move(setup.identity)),
      workers_(std::move(setup.workers)),
      now_(std::move(setup.now)) {
  pending.set(store_.read());
}

// The constructor is private, which std::make_shared could not reach. Shared ownership is
// required, since the steps get back to the sender through weak_from_this().
std::shared_ptr<SermonSender> SermonSender::make(Platform::MainQueue& main, Setup setup) {
  return std::shared_ptr<SermonSender>(new SermonSender(main, std::move(setup)));
}

// Only asks the job to stop, without waiting. A step already on a worker finishes with its own
// Tools and Job, and its return finds the weak pointer empty.
SermonSender::~SermonSender() {
  if (work_) work_->cancel();
}

bool SermonSender::isBusy() const {
  const auto which = phase.get().which;
  return which == Phase::Case::preparing || which == Phase::Case::uploading;
}

std::optional<Pellora::Identity> SermonSender::identity() const {
  return identity_ ? identity_() : std::nullopt;
}

std::vector<Pellora::Church> SermonSender::churches() const {
  const auto who = identity();
  return who ? who->churches : std::vector<Pellora::Church>{};
}

std::optional<std::string> SermonSender::email() const {
  const auto who = identity();
  if (!who) return std::nullopt;
  return who->email;
}

const Pellora::PelloraConfig& SermonSender::config() const {
  return tools_->account->config();
}

// A change of the identity's church beats the operator's pick. With A in use and B picked, another
// load keeps B while B is among the churches; once the identity moves to C, C replaces the pick.
void SermonSender::load() {
  const auto chosen = chosenChurch(identity());
  if (chosen != churchInUse_.get()) {
    churchID.set(chosen);
    churchInUse_.set(chosen);
    return;
  }
  const auto picked = churchID.get();
  bool stillTheirs = false;
  if (picked) {
    for (const auto& church : churches()) stillTheirs = stillTheirs || church.id == *picked;
  }
  // Also reached when nothing is picked, as after stop(), which empties churchID but leaves
  // churchInUse_ as it was.
  if (!stillTheirs) churchID.set(chosen);
  churchInUse_.set(chosen);
}

void SermonSender::choose(const fs::path& file) {
  if (isBusy()) return;
  recording.set(file);
  load();
  phase.set(Phase::choosing());
  problem.set(std::nullopt);
  range.set(Pellora::TrimRange(0));
  auto reading = std::make_shared<Ending>();
  // Replaced on each choice, so ready() waits for the newest reading, not for one of a file given
  // up since.
  reading_ = reading;
  std::weak_ptr<SermonSender> weak = weak_from_this();
  workers_.cut->async([tools = tools_, file, weak, reading, &main = main_] {
    const double seconds = tools->length(file);
    main.async([weak, reading, file, seconds] {
      const auto self = weak.lock();
      if (!self) return;
      // Another file may have been chosen, or the choice emptied, during the reading. The length
      // is then dropped, but the reading still ends, so its waiters are told.
      if (self->recording.get() == file) {
        // An unknown or non-finite length becomes a range of 0, which the next line reports as an
        // unreadable recording.
        self->range.set(Pellora::TrimRange(std::isfinite(seconds) ? seconds : 0));
        if (self->range.get().duration() <= 0) self->problem.set(unreadableRecording);
      }
      reading->end();
    });
  });
}

void SermonSender::ready(std::function<void()> done) {
  if (reading_) {
    reading_->then(std::move(done));
  } else {
    done();
  }
}

void SermonSender::finished(std::function<void()> done) {
  if (work_) {
    work_->ending.then(std::move(done));
  } else {
    done();
  }
}

void SermonSender::chooseAnother() {
  if (isBusy()) return;
  recording.set(std::nullopt);
  phase.set(Phase::choosing());
  problem.set(std::nullopt);
}

void SermonSender::send() {
  if (isBusy()) return;
  const auto file = recording.get();
  const auto church = churchID.get();
  const Pellora::TrimRange cut = range.get();
  if (!file || !church || cut.problem()) return;
  // The store is asked as well as the shown state, so an upload that is saved but not yet shown in
  // pending blocks a new one too.
  if (pending.get() || store_.read()) {
    problem.set(earlierUpload);
    return;
  }
  // The bare this is enough here and in resume(): run() calls the work only while it holds a
  // locked pointer to the sender.
  run(Phase::preparing(), [this, file = *file, cut, church = *church](const auto& job) {
    prepare(job, file, cut, church);
  });
}

void SermonSender::resume() {
  if (isBusy()) return;
  // A stopped job may still be saving what its uploader got done: what to carry on is read once
  // it has ended, so that no part it saved is sent again.
  const bool stillRunning = work_ && !work_->ending.ended;
  if (!stillRunning && !store_.read()) return;
  run(Phase::uploading(), [this](const auto& job) {
    auto saved = store_.read();
    // Finished or given up meanwhile: nothing is left to carry on, and nothing went wrong.
    if (!saved) return fail(job, BrevaneWeb::Cancelled{});
    finish(job, std::move(*saved));
  });
}

// The phase changes at once, even if the job before is still ending, so isBusy() turns away a
// second send() or resume() meanwhile. Replacing work_ at the same moment makes the older job no
// longer the latest, and its end() then leaves the new phase alone.
void SermonSender::run(Phase startPhase, Work work) {
  phase.set(std::move(startPhase));
  problem.set(std::nullopt);
  const auto previous = work_;
  auto job = std::make_shared<Job>();
  work_ = job;
  std::weak_ptr<SermonSender> weak = weak_from_this();
  auto begin = [weak, job, work = std::move(work)] {
    const auto self = weak.lock();
    if (!self) return;
    // A stop() or discard() can come while this job waits for the one before. It still goes
    // through fail(), so that its own waiters are told.
    if (job->isCancelled()) {
      self->fail(job, BrevaneWeb::Cancelled{});
    } else {
      work(job);
    }
  };
  // The job before may still be running after a stop: its uploader must be done with the store
  // before this one touches it.
  if (previous) {
    previous->ending.then(std::move(begin));
  } else {
    begin();
  }
}

// Does the cut as one task on the cut queue. Each way out calls back() once, which posts the
// outcome to the main queue; there it leads to finish() or fail().
void SermonSender::prepare(const std::shared_ptr<Job>& job, fs::path file, Pellora::TrimRange cut,
                           std::string church) {
  std::weak_ptr<SermonSender> weak = weak_from_this();
  workers_.cut->async([tools = tools_, job, weak, file = std::move(file), cut,
                       church = std::move(church), &main = main_]() mutable {
    tools->hold(*job);
    auto back = [&](BrevaneWeb::WebResult<PendingUpload> made) {
      main.async([weak, job, made = std::move(made)]() mutable {
        const auto self = weak.lock();
        if (!self) return;
        if (!made) {
          self->fail(job, made.error());
        } else if (!self->isLatest(job) || job->isCancelled()) {
          self->fail(job, BrevaneWeb::Cancelled{});
        } else {
          self->pending.set(*made);
          self->finish(job, std::move(*made));
        }
      });
    };
    const auto session = tools->account->current();
    if (!session) return back(BrevaneWeb::failedWith(Problem::signedOut));
    if (job->isCancelled()) return back(BrevaneWeb::failedWith(BrevaneWeb::Cancelled{}));
    const auto destination = tools->store.newTrimFile();
    if (!destination) return back(BrevaneWeb::failedWith(destination.error()));
    const auto fingerprint = tools->store.marks().fingerprint(file);
    const auto made =
        tools->trim(file, cut, destination->filePath().value_or(fs::path()), job->stop.get_token());
    if (!made) return back(BrevaneWeb::failedWith(made.error()));
    // Without a fingerprint the upload goes ahead and merely carries no source mark.
    std::optional<Pellora::SourceMark> source;
    if (fingerprint) source = Pellora::SourceMark{*fingerprint, cut.start(), cut.end()};
    PendingUpload upload(session->userID, church, *destination, file.filename().string(),
                         static_cast<std::int64_t>(made->byteSize), made->duration,
                         Platform::Url::fromFilePath(file), source);
    // Saved before any byte is sent, so that a run cut short during the upload leaves something
    // for resume() to find.
    if (auto saved = tools->store.save(upload); !saved) {
      return back(BrevaneWeb::failedWith(saved.error()));
    }
    back(std::move(upload));
  });
}

void SermonSender::finish(const std::shared_ptr<Job>& job, PendingUpload upload) {
  phase.set(Phase::uploading());
  progress.set(upload.fraction());
  // A resumed upload starts above zero. Its starting fraction is kept with the time, so that
  // secondsLeft() measures this run's rate only.
  began_.set(Began{now_(), upload.fraction()});
  std::weak_ptr<SermonSender> weak = weak_from_this();
  workers_.upload->async([tools = tools_, job, weak, upload = std::move(upload), &main = main_] {
    tools->hold(*job);
    auto reported = [weak, job, &main](double fraction) {
      main.async([weak, job, fraction] {
        if (const auto self = weak.lock()) self->sent(job, fraction);
      });
    };
    auto result = tools->uploader.run(upload, reported, job->cancellation);
    std::optional<PendingUpload> saved;
    // Read on the worker, after the uploader is done with the store. A successful run needs no
    // reading, as end() then clears pending.
    if (!result) saved = tools->store.read();
    main.async([weak, job, result = std::move(result), saved = std::move(saved)]() mutable {
      if (const auto self = weak.lock()) self->end(job, std::move(result), std::move(saved));
    });
  });
}

// Goes by way of the upload queue even when nothing was uploaded: the store is read off the main
// queue, and end() runs as a later main-queue task, not inside the caller.
void SermonSender::fail(const std::shared_ptr<Job>& job, WebFailure failure) {
  std::weak_ptr<SermonSender> weak = weak_from_this();
  workers_.upload->async([tools = tools_, job, weak, failure = std::move(failure), &main = main_] {
    auto saved = tools->store.read();
    main.async([weak, job, failure, saved = std::move(saved)]() mutable {
      if (const auto self = weak.lock()) {
        self->end(job, tl::unexpected<WebFailure>(failure), std::move(saved));
      }
    });
  });
}

// The last step of a job, on the main queue. Only the latest job may change what is shown, but
// each job lets go of its activity and tells its waiters.
void SermonSender::end(const std::shared_ptr<Job>& job, BrevaneWeb::WebResult<std::string> result,
                       std::optional<PendingUpload> saved) {
  job->activity.reset();
  if (isLatest(job)) {
    if (result) {
      pending.set(std::nullopt);
      phase.set(Phase::sent(*result));
    } else {
      pending.set(std::move(saved));
      phase.set(Phase::choosing());
      // A cancelled job shows no problem, whatever error its steps came back with.
      if (!job->isCancelled()) problem.set(shownFor(result.error()));
    }
  }
  // Last on purpose: a waiting job begins inside this call, and callers of finished() should find
  // the phase and pending settled.
  job->ending.end();
}

void SermonSender::sent(const std::shared_ptr<Job>& job, double fraction) {
  // Reports are posted one by one and can arrive after a newer job has taken over; those must not
  // move its progress.
  if (!isLatest(job) || job->ending.ended) return;
  progress.set(fraction);
  // Picks up the reservation once the uploader has saved it. From then on the condition is false
  // and reports cost no further store reading.
  if (pending.get() && !pending.get()->reservation) pending.set(store_.read());
}

// Works with or without a job. work_ keeps the last job after it has ended, and its Ending then
// runs throwAway at once; a running job is cancelled first and waited for, so its uploader is not
// using the store when the upload is thrown away.
void SermonSender::discard() {
  const auto cancelled = work_;
  if (cancelled) cancelled->cancel();
  std::weak_ptr<SermonSender> weak = weak_from_this();
  auto throwAway = [weak, cancelled] {
    const auto self = weak.lock();
    if (!self) return;
    self->workers_.upload->async([tools = self->tools_, weak, cancelled, &main = self->main_] {
      if (const auto saved = tools->store.read()) tools->uploader.discard(*saved);
      main.async([weak, cancelled] {
        const auto owner = weak.lock();
        // A job begun since then owns the phase and the store's upload.
        if (!owner || owner->work_ != cancelled) return;
        owner->pending.set(std::nullopt);
        owner->problem.set(std::nullopt);
        owner->phase.set(Phase::choosing());
      });
    });
  };
  if (cancelled) {
    cancelled->ending.then(std::move(throwAway));
  } else {
    throwAway();
  }
}

// The phase returns to choosing before the job has really ended, so isBusy() is already false.
// work_ stays set, which is how a following run() knows what to wait for.
void SermonSender::stop() {
  if (work_) work_->cancel();
  recording.set(std::nullopt);
  phase.set(Phase::choosing());
  churchID.set(std::nullopt);
  problem.set(std::nullopt);
}

std::optional<double> SermonSender::secondsLeft(Platform::Date now) const {
  const auto& since = began_.get();
  if (phase.get().which != Phase::Case::uploading || !since) return std::nullopt;
  const double elapsed = now.seconds(since->at);
  const double sent = progress.get();
  // Too early a rate would be wild, so more than 3 s and some progress are needed. Written as
  // negated comparisons, the test turns away NaN too.
  if (!(sent > since->fraction) || !(elapsed > 3)) return std::nullopt;
  // Begun at 0.2 and now at 0.5 after 60 s: 0.5 is left, at 0.3 per 60 s, which gives 100 s.
  return (1 - sent) * elapsed / (sent - since->fraction);
}

}  // namespace Studio
