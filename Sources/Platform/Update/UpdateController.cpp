#include "Platform/Update/UpdateController.h"

#include <atomic>
#include <utility>

#include "Platform/Process/StartDetached.h"
#include "Platform/Update/UpdateSteps.h"

namespace Platform {

namespace {

const std::string newestRuns = "You have the newest version of Tessary.";
const std::string couldNotCheck = "Tessary could not look for updates: ";
const std::string couldNotInstall = "Tessary could not install the update: ";

// The user's answer to a shown update. Only the first counts; when every copy of the callback
// goes without one (the window closed some other way) the answer is "Later", so a dropped
// window never leaves the updater waiting for good.
class FoundChoice {
 public:
  using Answer = std::function<void(bool install)>;

  FoundChoice(MainQueue& main, Answer answer) : main_(main), answer_(std::move(answer)) {}
  ~FoundChoice() {
    if (!answered_.exchange(true)) main_.async([answer = std::move(answer_)] { answer(false); });
  }
  FoundChoice(const FoundChoice&) = delete;
  FoundChoice& operator=(const FoundChoice&) = delete;

  void choose(bool install) {
    if (!answered_.exchange(true)) answer_(install);
  }

 private:
  MainQueue& main_;
  Answer answer_;
  std::atomic<bool> answered_{false};
};

}  // namespace

UpdateController::UpdateController(MainQueue& main, std::shared_ptr<HttpSession> session,
                                   UpdateSettings settings, UpdateDelegate& delegate,
                                   UpdateUserInterface& ui, UpdateRelaunch relaunch)
    : main_(main),
      session_(std::move(session)),
      settings_(std::move(settings)),
      delegate_(delegate),
      ui_(ui),
      relaunch_(std::move(relaunch)),
      worker_(std::make_unique<SerialQueue>("Tessary Updates")) {}

UpdateController::~UpdateController() {
  firstCheck_.cancel();
  cancellation_.cancel();
  worker_.reset();
}

void UpdateController::start() {
  firstCheck_.cancel();
  laterChecks_.cancel();
  firstCheck_ = main_.after(settings_.firstCheckSeconds, [weak = Weak(self_)] {
    UpdateController* self = alive(weak);
    if (!self) return;
    self->laterChecks_ = self->main_.repeating(self->settings_.checkEverySeconds, [weak] {
      if (UpdateController* later = alive(weak)) later->checkInBackground();
    });
    self->checkInBackground();
  });
}

void UpdateController::checkInBackground() { check(UpdateCheck::background); }

void UpdateController::checkByUser() { check(UpdateCheck::user); }

void UpdateController::check(UpdateCheck kind) {
  if (busy_) return;
  if (const auto refusal = delegate_.mayCheck(kind)) {
    end(kind, refusal->description);
    return;
  }
  busy_ = true;
  onWorker<Expected<std::optional<AppcastItem>>>(
      fetchNewestUpdate,
      [kind](UpdateController& self, const auto& newest) { self.feedRead(kind, newest); });
}

void UpdateController::feedRead(UpdateCheck kind,
                                const Expected<std::optional<AppcastItem>>& newest) {
  if (!newest) {
    end(kind, couldNotCheck + newest.error().sentence);
    return;
  }
  if (!*newest) {
    end(kind, newestRuns);
    return;
  }
  const AppcastItem& item = **newest;
  const bool background = kind == UpdateCheck::background;
  if (background && !delegate_.shouldShowFound(item, false)) {
    end(kind, std::nullopt);
    return;
  }
  const bool gentle = background && delegate_.supportsGentleReminders();
  const auto choice =
      std::make_shared<FoundChoice>(main_, [weak = Weak(self_), kind, item](bool install) {
        if (UpdateController* self = alive(weak)) self->chosen(kind, item, install);
      });
  ui_.showFound(item, gentle, [choice](bool install) { choice->choose(install); });
}

void UpdateController::chosen(UpdateCheck kind, const AppcastItem& item, bool install) {
  if (!install) {
    end(kind, std::nullopt);
    return;
  }
  onWorker<Expected<std::filesystem::path>>(
      [item](HttpSession& session, const UpdateSettings& settings,
             const Cancellation& cancellation) {
        return downloadAndInstallUpdate(session, item, settings, cancellation);
      },
      [kind, item](UpdateController& self, const auto& executable) {
        self.installed(kind, item, executable);
      });
}

void UpdateController::installed(UpdateCheck kind, const AppcastItem& item,
                                 const Expected<std::filesystem::path>& executable) {
  if (!executable) {
    end(kind, couldNotInstall + executable.error().sentence);
    return;
  }
  busy_ = false;
  const auto ran = std::make_shared<std::atomic<bool>>(false);
  std::function<void()> installAndRelaunch =
      [ran, relaunch = relaunch_, program = executable->string(), arguments = settings_.arguments] {
        if (ran->exchange(true)) return;
        relaunch([program, arguments] { (void)startDetached(program, arguments); });
      };
  if (!delegate_.shouldPostponeRelaunch(item, installAndRelaunch)) installAndRelaunch();
}

void UpdateController::end(UpdateCheck kind, const std::optional<std::string>& sentence) {
  busy_ = false;
  if (kind == UpdateCheck::user && sentence) ui_.showOutcome(*sentence);
}

template <typename Result>
void UpdateController::onWorker(
    std::function<Result(HttpSession&, const UpdateSettings&, const Cancellation&)> work,
    std::function<void(UpdateController&, const Result&)> then) {
  worker_->async([main = &main_, weak = Weak(self_), session = session_, settings = settings_,
                  cancellation = cancellation_, work = std::move(work),
                  then = std::move(then)]() mutable {
    auto result = std::make_shared<Result>(work(*session, settings, cancellation));
    main->async([weak, result, then = std::move(then)] {
      if (UpdateController* self = alive(weak)) then(*self, *result);
    });
  });
}

UpdateController* UpdateController::alive(const Weak& weak) {
  const Self self = weak.lock();
  return self ? *self : nullptr;
}

}  // namespace Platform
