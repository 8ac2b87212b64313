#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "BrevaneWeb/WebAccount.h"
#include "Pellora/Identity.h"
#include "Pellora/SessionModel.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Files/Url.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "SetupStore/Defaults.h"
#include "Studio/After/SermonSender.h"
#include "Studio/Session/Folders.h"
#include "Studio/Session/PictureSizeSetting.h"
#include "Studio/Session/Rig.h"
#include "Studio/Session/SecretStore.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Session/VolunteerLock.h"

namespace QovVovividir {

// Holds the one open studio of the process: the studio of the signed-in user's chosen church,
// the models its screens use beside it and the main window's screen state, which starts afresh
// on the Live screen at every open. Also keeps the picture-size setting of this computer, whose
// new size opens the studio again. Only one studio is open at a time: opening for another
// church shuts the open one down first, and closing acts only for the church that is open, so
// the signed-in views of two churches may come and go in either order.
//
// Main queue only. Shutting a studio down waits for its outputs to stop, which blocks the
// main queue meanwhile.
class RigHost {
 public:
  struct Setting {
    Platform::MainQueue& main;
    Studio::Folders folders;
    // The computer's settings: the destinations, the volunteer lock's flag, the picture size
    // and the pending forget-PIN request.
    SetupStore::Defaults& defaults;
    // The volunteer PIN's store, and the destinations' stream keys.
    Studio::SecretStore pins;
    Studio::SecretStore streamKeys;
    // Makes the studio's inputs; none: the studio makes this computer's device inputs.
    Studio::Rig::Inputs inputs;
    // Starts the studios' once-a-second work.
    bool everySecond = true;
    // Where the studio's and the signed-in views' usage events go.
    Studio::ServiceSession::Recorder record = Studio::ServiceSession::sharedTelemetry();
    // Signed out when the PIN is to be forgotten.
    Pellora::SessionModel& session;
    // The app's one sermon sender, made on first use.
    std::function<std::shared_ptr<Studio::SermonSender>()> sender;
    std::shared_ptr<BrevaneWeb::WebAccount> account;
    // The maker's web address.
    Platform::Url webURL;
    // The churches' content libraries and pictures.
    std::filesystem::path library;
    // The app's countdown faces, when it has them.
    std::optional<std::filesystem::path> countdownFonts;
  };

  // The user-defaults key of the user whose PIN goes at that user's next open.
  static constexpr const char* forgetForKey = "volunteer.forgetFor";

  explicit RigHost(Setting setting);
  // Shuts an open studio down.
  ~RigHost();
  RigHost(const RigHost&) = delete;
  RigHost& operator=(const RigHost&) = delete;

  // The open studio of the process, for code that has no host at hand; none while closed.
  static Studio::Rig* current();

  // --- Observed: each read is noted by the read scopes open, and changes at every open and
  // close, once the studio, its models and the screens are all in place or gone ---------------
  Studio::Rig* rig() const;
  WorkspaceModels* models() const;
  // Which screen, Prepare page and sheet the main window shows; a new one at every open.
  LiveModel& screens() const;
  // Whether the studio open now is the one of the identity's user and church.
  bool isOpenFor(const Pellora::Identity& identity) const;
  // Told after every open and close.
  [[nodiscard]] Platform::Observation observeStudio(std::function<void()> observer);

  // The picture-size setting, made on first use. A size applied while a studio is open opens
  // it again at that size; while none is open the size is only kept for the next open.
  Studio::PictureSizeSetting& pictureSize();

  // Opens the studio for the identity's church, unless it is open for that user and church.
  void open(const Pellora::Identity& identity);
  // Closes the studio when it is open for the identity's user and church.
  void close(const Pellora::Identity& identity);
  // Asks for the PIN to be forgotten at the user's next sign-in, and signs out; the sentence
  // to show when the service is live and nothing changed, none when the request was taken.
  std::optional<std::string> forgetPIN(const Pellora::Identity& identity);

  Platform::MainQueue& main() const { return setting_.main; }
  SetupStore::Defaults& defaults() const { return setting_.defaults; }
  Pellora::SessionModel& session() const { return setting_.session; }
  const Studio::ServiceSession::Recorder& recorder() const { return setting_.record; }

 private:
  using Self = std::shared_ptr<RigHost*>;
  using Weak = std::weak_ptr<RigHost*>;

  // Shuts the open studio down, closing first the windows of its own that read it.
  void shutDown();
  // A pending forget request of this user: the PIN goes, and the request with it.
  void honourForgetRequest(const Pellora::Identity& identity, Studio::VolunteerLock& lock);
  std::unique_ptr<WorkspaceModels> modelsFor(const Pellora::Identity& identity);

  Setting setting_;
  std::shared_ptr<Studio::Rig> rig_;
  std::unique_ptr<WorkspaceModels> models_;
  std::shared_ptr<LiveModel> screens_ = std::make_shared<LiveModel>();
  std::optional<std::string> scope_;
  std::optional<Pellora::Identity> identity_;
  std::unique_ptr<Studio::PictureSizeSetting> pictureSize_;
  // Counts the opens and closes, for the observers of the studio.
  Platform::Observable<std::uint64_t> changes_{0};
  const Self self_ = std::make_shared<RigHost*>(this);
};

}  // namespace QovVovividir
