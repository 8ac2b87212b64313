#include "QovVovividir/Account/RigHost.h"

#include <utility>
#include <variant>

#include "QovVovividir/Layers/Browse/BrowseWindow.h"

namespace QovVovividir {

namespace {

Studio::Rig* openStudio = nullptr;

}  // namespace

RigHost::RigHost(Setting setting) : setting_(std::move(setting)) {}

RigHost::~RigHost() {
  if (!rig_) return;
  shutDown();
  openStudio = nullptr;
  models_.reset();
  rig_.reset();
}

Studio::Rig* RigHost::current() { return openStudio; }

Studio::Rig* RigHost::rig() const {
  (void)changes_.get();
  return rig_.get();
}

WorkspaceModels* RigHost::models() const {
  (void)changes_.get();
  return models_.get();
}

LiveModel& RigHost::screens() const {
  (void)changes_.get();
  return *screens_;
}

bool RigHost::isOpenFor(const Pellora::Identity& identity) const {
  (void)changes_.get();
  return scope_ == identity.scope();
}

Platform::Observation RigHost::observeStudio(std::function<void()> observer) {
  return changes_.observe([observer = std::move(observer)](const std::uint64_t&) { observer(); });
}

Studio::PictureSizeSetting& RigHost::pictureSize() {
  if (pictureSize_) return *pictureSize_;
  const auto alive = [](const Weak& weak) -> RigHost* {
    const Self self = weak.lock();
    return self ? *self : nullptr;
  };
  pictureSize_ = Studio::PictureSizeSetting::ofThisMac(
      setting_.main, setting_.defaults,
      [alive, weak = Weak(self_)]() -> std::optional<std::string> {
        const RigHost* host = alive(weak);
        return host != nullptr && host->rig_ ? host->rig_->canvasLock() : std::nullopt;
      },
      [alive, weak = Weak(self_)]() -> std::optional<int> {
        const RigHost* host = alive(weak);
        return host != nullptr && host->rig_ ? host->rig_->tallestCamera() : std::nullopt;
      },
      [alive, weak = Weak(self_)](const StreamBase::CanvasSize&) {
        // Only an open studio is opened again: with none open (signed out, or the gate shows a
        // card) reopening would start a studio no signed-in view shows. The next open reads
        // the kept size.
        RigHost* host = alive(weak);
        if (host == nullptr || !host->scope_ || !host->identity_) return;
        host->scope_.reset();
        host->open(Pellora::Identity(*host->identity_));
      });
  return *pictureSize_;
}

void RigHost::open(const Pellora::Identity& identity) {
  std::string scope = identity.scope();
  if (scope_ == scope) return;
  if (rig_) shutDown();
  scope_ = std::move(scope);
  identity_ = identity;

  auto lock = std::make_shared<Studio::VolunteerLock>(setting_.pins, setting_.defaults);
  const StreamBase::CanvasSize canvas = pictureSize().canvas();
  std::shared_ptr<Studio::Rig> rig =
      Studio::Rig::open(identity.userID, identity.churchID, setting_.folders, std::move(lock),
                        std::nullopt, setting_.inputs, setting_.defaults, setting_.streamKeys,
                        setting_.everySecond, canvas, setting_.main, setting_.record);
  // The runner refuses to go live while a picture-size check runs, saying how long to wait.
  rig->runner().checkingPictureSize = [weak = Weak(self_)]() -> std::optional<int> {
    const Self self = weak.lock();
    return self ? (*self)->pictureSize().secondsLeft() : std::nullopt;
  };
  honourForgetRequest(identity, rig->lock());

  // The old studio, shut down above, its models and screens go once the observers have the
  // new ones.
  const std::shared_ptr<Studio::Rig> old = std::exchange(rig_, std::move(rig));
  const std::unique_ptr<WorkspaceModels> oldModels = std::exchange(models_, modelsFor(identity));
  const std::shared_ptr<LiveModel> oldScreens = std::exchange(screens_, std::make_shared<LiveModel>());
  openStudio = rig_.get();
  changes_.set(changes_.get() + 1);
}

void RigHost::close(const Pellora::Identity& identity) {
  // Another church's view going away leaves the open studio alone.
  if (!scope_ || *scope_ != identity.scope()) return;
  shutDown();
  scope_.reset();
  openStudio = nullptr;
  // The observers let go of the studio before it is destroyed.
  const std::shared_ptr<Studio::Rig> gone = std::exchange(rig_, nullptr);
  const std::unique_ptr<WorkspaceModels> goneModels = std::move(models_);
  changes_.set(changes_.get() + 1);
}

void RigHost::shutDown() {
  BrowseWindow::closeFor(*rig_);
  rig_->shutdown();
}

std::optional<std::string> RigHost::forgetPIN(const Pellora::Identity& identity) {
  if (rig_ && rig_->session().isLive()) {
    return "End the service first, then sign in again to forget the PIN.";
  }
  // Without the stored request the PIN would outlive the sign-out it asked for.
  if (const auto stored = setting_.defaults.set(forgetForKey, identity.userID); !stored) {
    return stored.error().sentence;
  }
  setting_.sender()->stop();
  // After the caller's turn: signing out takes the signed-in content, the caller with it.
  setting_.main.async([weak = Weak(self_)] {
    if (const Self self = weak.lock()) (*self)->setting_.session.signOut();
  });
  return std::nullopt;
}

void RigHost::honourForgetRequest(const Pellora::Identity& identity, Studio::VolunteerLock& lock) {
  const std::optional<SetupStore::Defaults::Value> stored = setting_.defaults.value(forgetForKey);
  const std::string* user = stored ? std::get_if<std::string>(&*stored) : nullptr;
  // A request of another user waits for that user.
  if (user == nullptr || !lock.forget(*user, identity.userID)) return;
  (void)setting_.defaults.set(forgetForKey, std::nullopt);
}

std::unique_ptr<WorkspaceModels> RigHost::modelsFor(const Pellora::Identity& identity) {
  return std::make_unique<WorkspaceModels>(
      setting_.main, rig_,
      WorkspaceModels::Parts{setting_.folders, identity.churchID, setting_.account,
                             setting_.sender(), setting_.webURL, setting_.library,
                             setting_.countdownFonts});
}

}  // namespace QovVovividir
