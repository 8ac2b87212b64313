#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "BrevaneWeb/Problem.h"
#include "BrevaneWeb/WebFailure.h"
#include "Pellora/Account.h"
#include "Pellora/Church.h"
#include "Pellora/Identity.h"
#include "Pellora/PelloraAPI.h"
#include "Pellora/PelloraConfig.h"
#include "Pellora/SentMarks.h"
#include "Pellora/TrimRange.h"
#include "Pellora/Trimmer.h"
#include "Pellora/Upload/PendingStore.h"
#include "Pellora/Upload/PendingUpload.h"
#include "Pellora/Upload/SermonUploader.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Observe/Observable.h"
#include "Platform/Time/Date.h"

namespace Studio {

// The one object through which the application sends a sermon to the clip service: it holds
// the chosen recording, the range of it to send, the church it is sent for, the upload in
// progress and the last failure, and runs the two long jobs of sending. Preparing cuts the range
// into a file of the pending-upload folder and saves it as the pending upload; uploading hands
// that upload to the uploader. An upload stopped by a failure, a quit or a crash is found again
// in the store and carried on.
//
// Lives on the main queue. A job is a chain of steps on two queues of its own (the cut and the
// upload), each coming back to the main queue holding the sender weakly. A job starts its work
// only once the job before it has ended, and a job that is no longer the latest changes nothing
// when it ends, so a stop followed at once by a resume never runs two uploads over one store.
class SermonSender : public std::enable_shared_from_this<SermonSender> {
 public:
  // What the sender is doing.
  struct Phase {
    enum class Case { sent, choosing, preparing, uploading };
    Case which = Case::choosing;
    std::string sermonID;  // for `sent` only: the clip service's id of the new sermon

    static Phase sent(std::string sermonID) { return {Case::sent, std::move(sermonID)}; }
    static Phase choosing() { return {Case::choosing, {}}; }
    static Phase preparing() { return {Case::preparing, {}}; }
    static Phase uploading() { return {Case::uploading, {}}; }
    bool operator==(const Phase&) const = default;
  };

  // Who is signed in; called on the main queue.
  using Identify = std::function<std::optional<Pellora::Identity>()>;
  // Cuts the range of the recording into the destination; blocks, on the cut queue.
  using Trim = std::function<BrevaneWeb::WebResult<Pellora::Trimmer::Cut>(
      const std::filesystem::path& source, const Pellora::TrimRange& range,
      const std::filesystem::path& destination, std::stop_token stop)>;
  // The recording's playing length in seconds (0 when unknown); blocks, on the cut queue.
  using Length = std::function<double(const std::filesystem::path&)>;
  // Begins keeping the computer from idling into sleep, for the reason given, until the handle
  // is let go; blocks briefly, on a job's queue.
  using Activity = std::function<std::shared_ptr<void>(std::string_view reason)>;
  using Clock = std::function<Platform::Date()>;

  static constexpr std::string_view activityReason = "Sending the sermon to Pellora";

  struct Workers {
    std::shared_ptr<Platform::TaskQueue> cut;
    std::shared_ptr<Platform::TaskQueue> upload;

    // Serial queues of their own: "Tessary sermon cut" and "Tessary sermon upload".
    static Workers serial();
  };

  struct Setup {
    std::shared_ptr<Pellora::Account> account;
    Pellora::PendingStore store;
    Identify identity;
    // None: one over the account and a new HTTP session.
    std::optional<Pellora::PelloraAPI> api = std::nullopt;
    std::vector<std::chrono::nanoseconds> retryDelays = {};
    // None of these: the real cut, the recording readers' length and an idle inhibitor.
    Trim trim = {};
    Length length = {};
    Activity activity = {};
    Workers workers = Workers::serial();
    Clock now = &Platform::Date::now;
    // How the uploader pauses between attempts; a cancellable sleep when none.
    Pellora::SermonUploader::Sleeper sleep = {};
  };

  // Starts no work; `pending` is what the store holds.
  static std::shared_ptr<SermonSender> make(Platform::MainQueue& main, Setup setup);
  ~SermonSender();
  SermonSender(const SermonSender&) = delete;
  SermonSender& operator=(const SermonSender&) = delete;

  // Read and written by the clip flow and the trim screen.
  Platform::Observable<std::optional<std::string>> churchID{std::nullopt};
  Platform::Observable<std::optional<std::filesystem::path>> recording{std::nullopt};
  Platform::Observable<Pellora::TrimRange> range{Pellora::TrimRange(0)};
  Platform::Observable<std::optional<BrevaneWeb::Problem>> problem{std::nullopt};
  // Written by the sender's own operations only.
  Platform::Observable<Phase> phase{Phase::choosing()};
  Platform::Observable<std::optional<Pellora::PendingUpload>> pending{std::nullopt};
  Platform::Observable<double> progress{0};

  bool isBusy() const;
  // The identity's churches, empty when signed out; its e-mail address, none then.
  std::vector<Pellora::Church> churches() const;
  std::optional<std::string> email() const;
  const Pellora::PelloraConfig& config() const;
  Pellora::SentMarks marks() const { return store_.marks(); }
  const Pellora::PelloraAPI& api() const { return api_; }
  const Pellora::PendingStore& store() const { return store_; }
  std::optional<Pellora::Identity> identity() const;

  // Follows the signed-in church; a church the operator picked stays while it is still one of
  // the user's.
  void load();
  // Makes the file the chosen recording and reads its length on the cut queue.
  void choose(const std::filesystem::path& file);
  // `done` runs on the main queue once the last chosen file's length reading has ended (at
  // once when none runs).
  void ready(std::function<void()> done);
  void chooseAnother();
  // Cuts the chosen range into a pending upload and sends it.
  void send();
  // Carries on the upload saved in the store, as a stopped job that is still ending leaves it.
  void resume();
  // `done` runs on the main queue once the running job has ended (at once when none runs).
  void finished(std::function<void()> done);
  // Stops the running job, then throws the saved upload away, at the clip service too.
  void discard();
  // Stops the running job and empties the choice; the saved upload stays.
  void stop();
  void dismissProblem() { problem.set(std::nullopt); }
  // Seconds left of the running upload, from the rate since this run began.
  std::optional<double> secondsLeft(Platform::Date now) const;
  // The sender's clock, which its uploads' reservations are dated by.
  Platform::Date now() const { return now_(); }

 private:
  struct Job;
  struct Ending;
  struct Tools;
  struct Began {
    Platform::Date at;
    double fraction = 0;
    bool operator==(const Began&) const = default;
  };
  using Work = std::function<void(const std::shared_ptr<Job>&)>;

  SermonSender(Platform::MainQueue& main, Setup setup);
  static std::shared_ptr<const Tools> toolsOf(Setup& setup, const Pellora::PelloraAPI& api);

  void run(Phase startPhase, Work work);
  void prepare(const std::shared_ptr<Job>& job, std::filesystem::path file, Pellora::TrimRange cut,
               std::string church);
  void finish(const std::shared_ptr<Job>& job, Pellora::PendingUpload upload);
  // Ends the job from its worker: reads what the store saved and comes back to the main queue.
  void fail(const std::shared_ptr<Job>& job, BrevaneWeb::WebFailure failure);
  void end(const std::shared_ptr<Job>& job, BrevaneWeb::WebResult<std::string> result,
           std::optional<Pellora::PendingUpload> saved);
  void sent(const std::shared_ptr<Job>& job, double fraction);
  bool isLatest(const std::shared_ptr<Job>& job) const { return job == work_; }

  Platform::MainQueue& main_;
  const Pellora::PendingStore store_;
  const Pellora::PelloraAPI api_;
  const std::shared_ptr<const Tools> tools_;
  const Identify identity_;
  const Workers workers_;
  const Clock now_;

  Platform::Observable<std::optional<Began>> began_{std::nullopt};
  Platform::Observable<std::optional<std::string>> churchInUse_{std::nullopt};
  std::shared_ptr<Job> work_;
  std::shared_ptr<Ending> reading_;
};

}  // namespace Studio
