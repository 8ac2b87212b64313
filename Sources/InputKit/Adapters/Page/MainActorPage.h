#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Adapters/Page/BrowseGeometry.h"
#include "InputKit/Adapters/Page/PageBrowsers.h"
#include "InputKit/Adapters/Page/PageKey.h"
#include "InputKit/Adapters/Page/PageSound.h"
#include "InputKit/Contract/BrowseHost.h"
#include "InputKit/Contract/Pictures.h"
#include "InputKit/Contract/WebPageConfig.h"
#include "InputKit/Runtime/ProcessSoundSystem.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Web/DevToolsClient.h"
#include "Platform/Web/ScreencastFrame.h"
#include "StreamBase/InputKey.h"

namespace InputKit {

// The main queue's side of a web page: its browser (started, watched and restarted off the main
// queue), the turns that hand its newest picture on (each turn acknowledges the browser's last
// picture, so the browser sends no more than one a turn), its navigation, what it is refused
// (pop-ups, camera and microphone, downloads, files while nobody browses it), its failures as
// sentences, and browsing. Main queue only, except where said.
class MainActorPage : public std::enable_shared_from_this<MainActorPage> {
 public:
  static constexpr double loadTimeOut = 60;
  static constexpr double idlePeriod = 0.5;
  // How often the browser's sound is looked at, seconds.
  static constexpr double soundLook = 0.2;
  // How long a new browser's first document may take to be told before the page is asked for
  // anyway, seconds.
  static constexpr double firstDocumentWait = 2;
  // How long a screenshot may take before another is asked for, seconds.
  static constexpr double shotPatience = 2;

  struct Callbacks {
    std::function<void(const std::string& address)> address;  // a load finished
    std::function<void(const std::string& address, bool back, bool forward, bool loading)> moved;
    std::function<void(std::optional<std::string> notice, std::optional<Platform::Url> popUp)>
        asked;
    std::function<void(const std::string& sentence)> failed;
    std::function<bool()> isOnAir;
    std::function<bool()> fast;  // on air or seen
    // A turn's picture: the base64 JPEG the browser sent, or none to hand the last one on again.
    std::function<void(std::optional<std::string> jpeg, Platform::MediaTime time, bool active)>
        deliver;
  };
  struct Setup {
    WebPageConfig config;
    Pictures::Fitted fitted;  // the pictures' size in pixels
    double retry = 10;
    double interval = 1.0 / 30;
  };

  // `sound` none: the page's sound is never taken (it stays muted).
  static std::shared_ptr<MainActorPage> make(const StreamBase::InputKey& key,
                                             std::shared_ptr<PageSound> sound,
                                             std::shared_ptr<ProcessSoundSystem> system,
                                             PageBrowsers browsers, Platform::MainQueue& main);
  ~MainActorPage();

  bool started() const { return started_; }
  void start(Setup setup, Callbacks callbacks);
  void close();

  void go(const Platform::Url& address);
  void reload();
  void back();
  void forward();

  void browse(BrowseHost* host, const Platform::Rect& part);
  void endBrowsing(BrowseHost* host);
  // Where the page is drawn in the browsing view: its own frame at zoom 1 while not browsed.
  BrowseGeometry geometry() const;
  // The operator's pointer and keys in the browsing view; nothing while not browsed. `type` is
  // "mousePressed", "mouseReleased" or "mouseMoved", `button` "left", "right", "middle" or
  // "none".
  void pointer(const std::string& type, const Platform::Point& at, const std::string& button,
               int clicks);
  void wheel(const Platform::Point& at, double dx, double dy);
  void insertText(const std::string& text);
  void key(const PageKey& key);

  // The browser's process while it runs; any thread.
  std::optional<pid_t> process() const;

 private:
  // The newest picture the reader thread received, until a turn takes it: a screencast's,
  // which wants its number acknowledged, or a screenshot's.
  struct Newest {
    std::mutex mutex;
    std::optional<Platform::ScreencastFrame> frame;
    bool shot = false;      // the frame is a screenshot's
    bool shooting = false;  // a screenshot was asked for and has not come
  };
  // One run of the browser.
  struct Connection {
    std::uint64_t generation = 0;
    std::shared_ptr<Platform::DevToolsClient> client;
    std::shared_ptr<Platform::DevToolsPeer> peer;
    std::shared_ptr<Newest> newest;
    std::string target;
    std::string session;
    std::map<std::int64_t, std::string> origins;  // execution context → its origin
    bool prepared = false;                        // the browser took the page's setup
    bool drawing = false;  // its first document runs, with the setup in force
    bool begun = false;    // the page was asked for
    bool casting = false;  // the screencast runs (while pictures are needed fast)
    // When the screenshot not answered yet was asked for: a page whose renderer crashed never
    // answers it, so it is asked again after a while.
    std::optional<Platform::MediaTime> shotAsked;
    // The address of the window the page opened last, until its pop-up is told; and whether a
    // pop-up was told without one.
    std::optional<std::string> opened;
    bool popUpWaits = false;
  };
  // The browser's sound as last looked at, off the main queue.
  struct SoundFacts {
    std::mutex mutex;
    std::vector<std::uint32_t> processes;
    bool playing = false;
    bool muted = true;  // what is wanted
    bool looking = false;
  };

  MainActorPage(const StreamBase::InputKey& key, std::shared_ptr<PageSound> sound,
                std::shared_ptr<ProcessSoundSystem> system, PageBrowsers browsers,
                Platform::MainQueue& main);

  void launch();
  void connected(std::uint64_t generation,
                 Platform::Expected<std::shared_ptr<Platform::DevToolsPeer>> peer);
  void attach(std::uint64_t generation, const std::string& target);
  void prepare(std::uint64_t generation, const std::string& session);
  // Asks for the page once the browser took the setup and runs its first document.
  void begin();
  void lost(std::uint64_t generation);
  void relaunchLater();
  void endConnection();

  void event(std::uint64_t generation, Platform::DevToolsMessage&& message);
  void pageEvent(const Platform::DevToolsMessage& message);
  void attachedTarget(const nlohmann::json& params);
  void windowOpened(const nlohmann::json& params);
  void tellPopUp();
  void pausedResponse(const nlohmann::json& params);
  void chooserOpened(const nlohmann::json& params);
  void bindingCalled(const nlohmann::json& params);

  void load(const Platform::Url& address);
  void failedToLoad(const std::string& errorText, const Platform::Url& address);
  // The browser's error page for a load the page started itself (a link clicked while browsed):
  // its error read from that page, and told as any failed load.
  void failedOnItsOwn();
  void finished();
  void crashed();
  void askHistory();
  void stepHistory(int by);
  void tellMoved();
  void warnOfSignIn();

  void turn();
  // Pictures needed fast come from the screencast at the cadence; the others, twice a second,
  // from screenshots, which cost the browser much less than a screencast held back by acks.
  void castWhile(bool active);
  void shoot();
  void hear(bool onAir, bool seen);
  void lookAtSound(bool now);

  bool command(const std::string& method, nlohmann::json params = nlohmann::json::object(),
               Platform::DevToolsClient::Reply reply = {});
  // A reply that runs on the main queue, and only while the same browser run lasts.
  Platform::DevToolsClient::Reply onMain(
      std::function<void(const Platform::DevToolsMessage&)> then);

  const StreamBase::InputKey key_;
  const std::shared_ptr<PageSound> sound_;
  const std::shared_ptr<ProcessSoundSystem> system_;
  const PageBrowsers browsers_;
  Platform::MainQueue& main_;
  std::unique_ptr<Platform::SerialQueue> chores_;  // starting and ending browsers, sound

  bool started_ = false;
  Setup setup_{WebPageConfig(Platform::Url(), 1280, 720, std::nullopt), {1280, 720}, 10, 1.0 / 30};
  Callbacks callbacks_;
  std::uint64_t generation_ = 0;
  std::optional<Connection> connection_;
  std::optional<Platform::MediaTime> launched_;
  std::optional<Platform::Url> url_;  // the address last asked for
  std::string address_;               // the address the page shows
  std::string mainFrame_;
  bool back_ = false;
  bool forward_ = false;
  bool loading_ = false;
  bool loaded_ = false;
  bool errorPage_ = false;   // the browser shows its own page about a failed load
  bool navigating_ = false;  // a load asked for has not been answered yet
  // The address whose failed load was told from the answer to asking for it, until its error
  // page shows; and the address an error page shows for a load the page started itself.
  std::optional<std::string> toldFailure_;
  std::optional<std::string> ownFailure_;
  std::uint64_t navigation_ = 0;
  BrowseHost* host_ = nullptr;
  std::optional<BrowseGeometry> browsing_;
  std::shared_ptr<SoundFacts> soundFacts_ = std::make_shared<SoundFacts>();
  std::optional<Platform::MediaTime> looked_;
  std::atomic<pid_t> process_{-1};
  Platform::ScheduledWork loop_;
  Platform::ScheduledWork again_;
  Platform::ScheduledWork relaunch_;
  Platform::ScheduledWork timeOut_;
  Platform::ScheduledWork firstDocument_;
};

}  // namespace InputKit
