/*
 * Runs one web page in a browser process over DevTools and hands its pictures out at a steady
 * pace. `launch` starts the browser on `chores_`, and the answers lead through `connected`,
 * `attach` and `prepare` to `begin`, which loads the address. Independently, `turn` repeats on the
 * main queue, takes the newest picture out of `Newest`, which the reader thread fills under a
 * mutex, and looks after sound. Page state belongs to the main queue; work that waits goes to
 * `chores_`. Every launch has its own generation number, by which late messages of an earlier
 * browser are dropped.
 */
#include "InputKit/Adapters/Page/MainActorPage.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "InputKit/Adapters/Page/PageSentences.h"
#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/Perform.h"

namespace InputKit {

namespace {

using nlohmann::json;
using Platform::DevToolsMessage;

// `refuseCapture` spells this name out in its script, so the two have to change together;
// `bindingCalled` drops calls under another name.
constexpr const char* binding = "tessaryAsked";

// Runs in every document before the page's own scripts: a page that asks for the camera or the
// microphone is refused, and the question is told through the binding.
constexpr const char* refuseCapture = R"((() => {
  const refuse = (constraints) => {
    const video = !!(constraints && constraints.video);
    const audio = !!(constraints && constraints.audio);
    const what = video && audio ? 'camera and microphone' : video ? 'camera' : 'microphone';
    try { globalThis.tessaryAsked(what); } catch (e) {}
    return Promise.reject(new DOMException('Permission denied', 'NotAllowedError'));
  };
  if (navigator.mediaDevices) navigator.mediaDevices.getUserMedia = refuse;
  const legacy = (constraints, ok, fail) => { refuse(constraints).catch(fail || (() => {})); };
  navigator.getUserMedia = legacy;
  navigator.webkitGetUserMedia = legacy;
})();)";

// Shared by the screencast and the single screenshots, so that switching between them does not
// change the compression.
constexpr int pictureQuality = 80;

// Asks for every frame; the pace comes from `turn`, which acknowledges a picture only when it
// takes it.
json screencast(const Pictures::Fitted& fitted) {
  return {{"format", "jpeg"},
          {"quality", pictureQuality},
          {"maxWidth", fitted.width},
          {"maxHeight", fitted.height},
          {"everyNthFrame", 1}};
}

// The error a browser's error page names ("ERR_CONNECTION_REFUSED"), or nothing.
constexpr const char* errorOfErrorPage = R"((() => {
  const named = document.querySelector('.error-code');
  const words = (named && named.textContent) || (document.body && document.body.innerText) || '';
  const found = words.match(/ERR_[A-Z0-9_]+/);
  return found ? found[0] : '';
})())";

// A missing member and one that is not a string both read as empty, so callers need a single test
// for "not told".
std::string text(const json& object, const char* name) {
  const auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Gives an empty object instead of failing, so that lookups can be chained. The result is a
// reference into `object` and must not outlive it.
const json& member(const json& object, const char* name) {
  static const json none = json::object();
  const auto found = object.find(name);
  return found != object.end() && found->is_object() ? *found : none;
}

}  // namespace

// The page has to be owned by a shared pointer: timers, replies and handlers reach it through
// `weak_from_this()`.
std::shared_ptr<MainActorPage> MainActorPage::make(const StreamBase::InputKey& key,
                                                   std::shared_ptr<PageSound> sound,
                                                   std::shared_ptr<ProcessSoundSystem> system,
                                                   PageBrowsers browsers,
                                                   Platform::MainQueue& main) {
  return std::shared_ptr<MainActorPage>(
      new MainActorPage(key, std::move(sound), std::move(system), std::move(browsers), main));
}

MainActorPage::MainActorPage(const StreamBase::InputKey& key, std::shared_ptr<PageSound> sound,
                             std::shared_ptr<ProcessSoundSystem> system, PageBrowsers browsers,
                             Platform::MainQueue& main)
    : key_(key),
      sound_(std::move(sound)),
      system_(std::move(system)),
      browsers_(std::move(browsers)),
      main_(main),
      chores_(std::make_unique<Platform::SerialQueue>(inputLabel("page", key) + ".browser")) {}

// `endConnection` hands the browser to `chores_` to be ended, so it has to run before that queue
// is released.
MainActorPage::~MainActorPage() {
  loop_.cancel();
  again_.cancel();
  relaunch_.cancel();
  timeOut_.cancel();
  firstDocument_.cancel();
  endConnection();
  releaseQueue(chores_);
}

// A second start is ignored until `close`. The turns begin at once, although the browser is still
// starting: without a session a turn only schedules the next one.
void MainActorPage::start(Setup setup, Callbacks callbacks) {
  if (started_) return;
  started_ = true;
  setup_ = std::move(setup);
  callbacks_ = std::move(callbacks);
  url_ = setup_.config.url;
  loaded_ = false;
  launch();
  turn();
}

// Clears `started_` and drops the connection, so that neither a timer nor a late answer brings the
// page back. The state of the load is reset as well, because the same object may be started again.
void MainActorPage::close() {
  if (!started_) return;
  started_ = false;
  loop_.cancel();
  again_.cancel();
  relaunch_.cancel();
  timeOut_.cancel();
  firstDocument_.cancel();
  if (sound_) sound_->release(key_);
  endConnection();
  callbacks_ = Callbacks();
  host_ = nullptr;
  browsing_.reset();
  loaded_ = false;
  errorPage_ = false;
  navigating_ = false;
  toldFailure_.reset();
  ownFailure_.reset();
}

// The new number marks whatever this browser sends. If browser 3 is lost and browser 4 started, a
// message still queued from 3 finds 4 in `connection_` and is dropped.
void MainActorPage::launch() {
  const std::uint64_t generation = ++generation_;
  launched_ = main_.now();
  Connection connection;
  connection.generation = generation;
  connection.newest = std::make_shared<Newest>();
  const std::weak_ptr<MainActorPage> weak = weak_from_this();
  // Held as a plain reference, because the handlers may run when the page is already gone; the
  // queue has to outlive them.
  Platform::MainQueue& main = main_;
  connection.client = std::make_shared<Platform::DevToolsClient>(
      [weak, generation, &main](DevToolsMessage&& message) {
        main.async([weak, generation, message = std::move(message)]() mutable {
          if (const auto self = weak.lock()) self->event(generation, std::move(message));
        });
      });
  // Taken before `connection` is moved away. The reader thread's handler shares both objects, so
  // they stay valid for it even after `connection_` is dropped.
  const std::shared_ptr<Platform::DevToolsClient> client = connection.client;
  const std::shared_ptr<Newest> newest = connection.newest;
  connection_ = std::move(connection);
  Platform::DevToolsPeer::Handlers handlers{
      // The reader thread keeps only the newest picture; everything else goes on to the client.
      [client, newest](DevToolsMessage&& message) {
        if (auto frame = Platform::ScreencastFrame::of(message)) {
          // A picture no turn has fetched is simply replaced. `shot` changes under the same lock
          // as the picture, since `turn` decides by it whether the browser waits for an
          // acknowledgement.
          std::lock_guard<std::mutex> hold(newest->mutex);
          newest->frame = std::move(frame);
          newest->shot = false;
          return;
        }
        client->receive(std::move(message));
      },
      [weak, generation, &main](const std::string&) {
        main.async([weak, generation] {
          if (const auto self = weak.lock()) self->lost(generation);
        });
      }};
  PageLaunch page;
  page.width = setup_.config.width;
  page.height = setup_.config.height;
  page.name = "page_" + key_.id.rawValue + "_" + std::to_string(key_.revision);
  // Starting a browser would hold up the main queue, so it happens on `chores_`. The result
  // returns with its generation, by which `connected` notices a close or a new launch in the
  // meantime.
  chores_->async([browsers = browsers_, page, handlers = std::move(handlers), weak, generation,
                  &main]() mutable {
    auto peer = browsers(page, std::move(handlers));
    main.async([weak, generation, peer = std::move(peer)]() mutable {
      const auto self = weak.lock();
      if (self) {
        self->connected(generation, std::move(peer));
      } else if (peer) {
        // Nobody wants it any more; ending a browser waits for it, so not here.
        std::shared_ptr<Platform::DevToolsPeer> left = std::move(*peer);
        // `chores_` belonged to the page that is gone, so a thread of its own ends the browser.
        std::thread([left = std::move(left)]() mutable { left.reset(); }).detach();
      }
    });
  });
}

void MainActorPage::connected(std::uint64_t generation,
                              Platform::Expected<std::shared_ptr<Platform::DevToolsPeer>> peer) {
  // The page was closed, or closed and started again, while this browser was starting. It is ended
  // on `chores_`, because ending it waits.
  if (!connection_ || connection_->generation != generation) {
    if (peer) {
      chores_->async([left = std::move(*peer)]() mutable { left.reset(); });
    }
    return;
  }
  if (!peer) {
    // Dropped before the new try is planned: the timer in `relaunchLater` launches only while
    // there is no connection. A close made from within `failed` is respected, since
    // `relaunchLater` checks `started_`.
    connection_.reset();
    if (callbacks_.failed) callbacks_.failed(PageSentences::notStarted);
    relaunchLater();
    return;
  }
  // The client needs its peer before the first command. These commands go to the browser as a
  // whole, without a session, because no page is attached yet.
  connection_->peer = std::move(*peer);
  connection_->client->connect(connection_->peer);
  process_.store(connection_->peer->process());
  connection_->client->command("Browser.setDownloadBehavior", {{"behavior", "deny"}});
  // An empty page comes first, so that the refusals and the page size can be set before the real
  // address is loaded.
  connection_->client->command("Target.createTarget", {{"url", "about:blank"}}, {},
                               onMain([this, generation](const DevToolsMessage& answer) {
                                 // A browser that cannot open its page is treated like one that
                                 // died: it is ended and started again later.
                                 if (answer.error) return lost(generation);
                                 attach(generation, text(answer.body, "targetId"));
                               }));
}

// The target's id stands for the main frame until `Page.frameNavigated` names one. With `flatten`,
// messages of the page carry their session id beside the method, and `event` sorts them by it.
void MainActorPage::attach(std::uint64_t generation, const std::string& target) {
  connection_->target = target;
  mainFrame_ = target;
  connection_->client->command("Target.attachToTarget", {{"targetId", target}, {"flatten", true}},
                               {}, onMain([this, generation](const DevToolsMessage& answer) {
                                 if (answer.error) return lost(generation);
                                 prepare(generation, text(answer.body, "sessionId"));
                               }));
}

void MainActorPage::prepare(std::uint64_t generation, const std::string& session) {
  // Has to come first: `command` sends nothing while the session is empty.
  connection_->session = session;
  const WebPageConfig& config = setup_.config;
  // New windows are held before they run, so that they can be closed unseen.
  connection_->client->command(
      "Target.setAutoAttach",
      {{"autoAttach", true}, {"waitForDebuggerOnStart", true}, {"flatten", true}});
  // These two switch on the page and script events that `pageEvent` reads, the execution contexts
  // that show the first document runs among them.
  command("Page.enable");
  command("Runtime.enable");
  command("Runtime.addBinding", {{"name", binding}});
  command("Page.addScriptToEvaluateOnNewDocument", {{"source", refuseCapture}});
  // The page is laid out at its configured size but drawn at the fitted one: 1920 wide, fitted to
  // 1280, gives a factor of 0.667, so the layout stays 1920 and the picture is 1280 pixels wide.
  command("Emulation.setDeviceMetricsOverride",
          {{"width", config.width},
           {"height", config.height},
           {"deviceScaleFactor",
            static_cast<double>(setup_.fitted.width) / static_cast<double>(config.width)},
           {"mobile", false}});
  if (config.userAgent)
    command("Emulation.setUserAgentOverride", {{"userAgent", *config.userAgent}});
  // Instead of opening a file dialog of its own, the browser sends `Page.fileChooserOpened`, which
  // `chooserOpened` passes to the host.
  command("Page.setInterceptFileChooserDialog", {{"enabled", true}});
  // Holds each document's response until `pausedResponse` continues or fails it; a held response
  // left unanswered would keep its document from loading.
  command(
      "Fetch.enable",
      {{"patterns", json::array({{{"resourceType", "Document"}, {"requestStage", "Response"}}})}});
  // The page is loaded only once the browser has taken all of the above (its answers come in
  // order) and runs the target's first document: a load started earlier can reach a new
  // renderer before the refusals do, and a load that overtakes the first document's start is
  // never told of at all (no navigation, no document-start script, no binding).
  // The screencast runs from the start, so that the first picture comes as soon as there is
  // one; the first turn that needs no fast pictures stops it.
  connection_->casting = true;
  command("Page.startScreencast", screencast(setup_.fitted),
          onMain([this, generation](const DevToolsMessage&) {
            connection_->prepared = true;
            begin();
            firstDocument_.cancel();
            // The way on when no execution context is reported: after `firstDocumentWait` the
            // first document counts as running. If one was reported earlier, `begin` has already
            // loaded and does nothing here.
            firstDocument_ = main_.after(firstDocumentWait, [weak = weak_from_this(), generation] {
              const auto self = weak.lock();
              if (!self || !self->connection_ || self->connection_->generation != generation) {
                return;
              }
              self->connection_->drawing = true;
              self->begin();
            });
          }));
}

// Reached from the screencast's answer, from a new execution context and from the timer, in
// whatever order they come. The load starts once both conditions hold, and `begun` keeps it to one
// per connection; a relaunched browser has a new connection and so loads `url_` again.
void MainActorPage::begin() {
  if (!connection_->prepared || !connection_->drawing || connection_->begun) return;
  connection_->begun = true;
  if (url_) load(*url_);
}

// Both a broken connection and a failed setup step end here. The first call drops the connection,
// so a second one for the same generation returns at once. `url_` is kept for the next browser.
void MainActorPage::lost(std::uint64_t generation) {
  if (!connection_ || connection_->generation != generation) return;
  endConnection();
  loaded_ = false;
  errorPage_ = false;
  navigating_ = false;
  toldFailure_.reset();
  ownFailure_.reset();
  timeOut_.cancel();
  if (callbacks_.failed) callbacks_.failed(PageSentences::stopped);
  relaunchLater();
}

void MainActorPage::relaunchLater() {
  if (!started_) return;
  // At most one start every `retry` seconds.
  const double since = launched_ ? main_.now().seconds(*launched_) : setup_.retry;
  // With `retry` at 5, a browser that fails 2 seconds after its launch is replaced after 3 more,
  // and one that ran for 8 seconds at once.
  const double wait = std::max(0.0, setup_.retry - since);
  relaunch_.cancel();
  relaunch_ = main_.after(wait, [weak = weak_from_this()] {
    const auto self = weak.lock();
    if (self && self->started_ && !self->connection_) self->launch();
  });
}

// `process_` is cleared first, so that nobody is given the id of a browser about to end. The peer
// is moved out before the connection goes and is let go on `chores_`, because its end waits for
// the browser.
void MainActorPage::endConnection() {
  if (!connection_) return;
  process_.store(-1);
  std::shared_ptr<Platform::DevToolsPeer> peer = std::move(connection_->peer);
  connection_->client->connect(nullptr);
  connection_.reset();
  if (peer && chores_) chores_->async([peer = std::move(peer)]() mutable { peer.reset(); });
}

// Sends to the page's own session; false while there is none, which `shoot` relies on. A reply
// runs on the reader thread, so one that touches the page has to be wrapped in `onMain`.
bool MainActorPage::command(const std::string& method, json params,
                            Platform::DevToolsClient::Reply reply) {
  if (!connection_ || connection_->session.empty()) return false;
  return connection_->client->command(method, std::move(params), connection_->session,
                                      std::move(reply));
}

// Brings a reply to the main queue and drops it if the browser has changed since the command was
// made. `self` is held during the call, which is why the replies may capture a bare `this`.
Platform::DevToolsClient::Reply MainActorPage::onMain(
    std::function<void(const DevToolsMessage&)> then) {
  const std::uint64_t generation = generation_;
  Platform::MainQueue& main = main_;
  return [weak = weak_from_this(), generation, then = std::move(then),
          &main](const DevToolsMessage& answer) {
    main.async([weak, generation, then, answer] {
      const auto self = weak.lock();
      if (self && self->connection_ && self->connection_->generation == generation) then(answer);
    });
  };
}

// Messages without a session come from the browser itself, the others from a target. Those of
// sessions other than the page's, such as a new window's, are ignored.
void MainActorPage::event(std::uint64_t generation, DevToolsMessage&& message) {
  if (!connection_ || connection_->generation != generation) return;
  if (message.sessionId.empty()) {
    if (message.method == "Target.attachedToTarget") attachedTarget(message.body);
    if (message.method == "Target.targetCrashed" &&
        text(message.body, "targetId") == connection_->target) {
      crashed();
    }
    return;
  }
  if (message.sessionId == connection_->session) pageEvent(message);
}

void MainActorPage::pageEvent(const DevToolsMessage& message) {
  const std::string& method = message.method;
  const json& params = message.body;
  if (method == "Page.frameNavigated") {
    const json& frame = member(params, "frame");
    // A frame with a parent is embedded in the page; its address must not replace the page's.
    if (frame.contains("parentId")) return;
    mainFrame_ = text(frame, "id");
    const std::string url = text(frame, "url");
    // `address_` keeps the last real address while an error page is up, so a crash then reloads
    // that and not the error page.
    errorPage_ = url.rfind("chrome-error:", 0) == 0;
    if (!errorPage_) address_ = url;
    ownFailure_.reset();
    if (errorPage_) {
      // A load asked for is told from its answer; any other is the page's own.
      const std::string failed = text(frame, "unreachableUrl");
      // The error page of a load made by `load` can arrive before the answer, while `navigating_`
      // is still true, or after it, when `toldFailure_` holds the same address. In both cases the
      // failure is told once, from the answer. What remains is kept for `finished`. Clearing
      // `toldFailure_` lets a later failure of the same address be told again.
      if (!navigating_ && toldFailure_ != failed) ownFailure_ = failed;
      toldFailure_.reset();
    }
    if (callbacks_.asked) callbacks_.asked(std::nullopt, std::nullopt);
    askHistory();
  } else if (method == "Page.navigatedWithinDocument") {
    // A move within the document, such as to an anchor, brings no new document, so the address and
    // the history are updated here.
    if (text(params, "frameId") == mainFrame_) {
      address_ = text(params, "url");
      askHistory();
    }
  } else if (method == "Page.frameStartedLoading" || method == "Page.frameStoppedLoading") {
    if (text(params, "frameId") != mainFrame_) return;
    loading_ = method == "Page.frameStartedLoading";
    tellMoved();
  } else if (method == "Page.loadEventFired") {
    finished();
  } else if (method == "Page.windowOpen") {
    windowOpened(params);
  } else if (method == "Fetch.requestPaused") {
    pausedResponse(params);
  } else if (method == "Page.fileChooserOpened") {
    chooserOpened(params);
  } else if (method == "Runtime.executionContextCreated") {
    const json& context = member(params, "context");
    const auto id = context.find("id");
    if (id != context.end() && id->is_number_integer()) {
      // Remembered so that `bindingCalled` can tell which site asked, an embedded frame's
      // included.
      connection_->origins[id->get<std::int64_t>()] = text(context, "origin");
    }
    // A context exists, so the first document runs and a load can no longer overtake it.
    connection_->drawing = true;
    begin();
  } else if (method == "Runtime.executionContextsCleared") {
    connection_->origins.clear();
  } else if (method == "Runtime.bindingCalled") {
    bindingCalled(params);
  } else if (method == "Inspector.targetCrashed") {
    crashed();
  }
}

void MainActorPage::attachedTarget(const json& params) {
  const json& info = member(params, "targetInfo");
  const std::string session = text(params, "sessionId");
  const std::string target = text(info, "targetId");
  // Attaching to the page itself is reported here too; without this return its session would be
  // detached below.
  if (target == connection_->target) return;
  // A window opened by the page is closed unseen, and its address is offered to the operator
  // instead.
  if (text(info, "type") == "page" && text(info, "openerId") == connection_->target) {
    connection_->client->command("Target.closeTarget", {{"targetId", target}});
    // A new window held before it runs has no address yet; the page's own word of the window
    // it opened, before or after, gives it.
    const std::string url = text(info, "url");
    if (!url.empty() && url != "about:blank") {
      connection_->opened = url;
    }
    // If `Page.windowOpen` came first, `opened` is set and the window is told once, with its
    // address. Otherwise it is told now without one, and again from `windowOpened` when the
    // address arrives.
    connection_->popUpWaits = !connection_->opened;
    tellPopUp();
    return;
  }
  // Anything else the browser holds for us (its workers, its own pages) goes on unwatched.
  const auto waiting = params.find("waitingForDebugger");
  // Let run before it is detached, because the command needs the session that detaching ends.
  if (waiting != params.end() && waiting->is_boolean() && waiting->get<bool>()) {
    connection_->client->command("Runtime.runIfWaitingForDebugger", json::object(), session);
  }
  connection_->client->command("Target.detachFromTarget", {{"sessionId", session}});
}

void MainActorPage::windowOpened(const json& params) {
  const std::string url = text(params, "url");
  // A blank address says nothing about where the window leads, so a waiting window goes on
  // waiting.
  if (url.empty() || url == "about:blank") return;
  connection_->opened = url;
  if (connection_->popUpWaits) {
    connection_->popUpWaits = false;
    tellPopUp();
  }
}

void MainActorPage::tellPopUp() {
  const std::optional<Platform::Url> address =
      connection_->opened ? std::optional<Platform::Url>(Platform::Url(*connection_->opened))
                          : std::nullopt;
  // A told address is used up, so that the next window is not announced with it.
  if (!connection_->popUpWaits) connection_->opened.reset();
  if (callbacks_.asked) {
    callbacks_.asked(PageSentences::popUp(address.value_or(Platform::Url())), address);
  }
}

// Called for document responses, held before the page gets them. Only an error status in the main
// frame is failed and told: a 404 there stops the load, while a 404 in an embedded frame goes
// through, as does a response without a status.
void MainActorPage::pausedResponse(const json& params) {
  const std::string request = text(params, "requestId");
  const auto status = params.find("responseStatusCode");
  const bool answered = status != params.end() && status->is_number_integer();
  if (answered && status->get<std::int64_t>() >= 400 && text(params, "frameId") == mainFrame_) {
    command("Fetch.failRequest", {{"requestId", request}, {"errorReason", "Aborted"}});
    const Platform::Url address(text(member(params, "request"), "url"));
    // Bounded before the cast, so that an oversized status cannot overflow an int: 1200 becomes
    // 999.
    const int code =
        static_cast<int>(std::clamp<std::int64_t>(status->get<std::int64_t>(), 0, 999));
    if (callbacks_.failed) callbacks_.failed(PageSentences::errorAnswer(address, code));
    return;
  }
  command("Fetch.continueRequest", {{"requestId", request}});
}

void MainActorPage::chooserOpened(const json& params) {
  const auto node = params.find("backendNodeId");
  // Without a host nobody is browsing the page, so there is no one to choose and the request is
  // left.
  if (host_ == nullptr || node == params.end() || !node->is_number_integer()) return;
  const std::int64_t backendNode = node->get<std::int64_t>();
  const std::uint64_t generation = generation_;
  host_->chooseFiles(
      text(params, "mode") == "selectMultiple",
      [weak = weak_from_this(), generation, backendNode](std::vector<std::string> paths) {
        // The choice may take long. The node's number means something only in the browser that
        // gave it, so the answer counts only for the same generation and while somebody still
        // browses; no paths means nothing was chosen.
        const auto self = weak.lock();
        if (!self || !self->connection_ || self->connection_->generation != generation ||
            self->host_ == nullptr || paths.empty()) {
          return;
        }
        self->command("DOM.setFileInputFiles", {{"files", paths}, {"backendNodeId", backendNode}});
      });
}

void MainActorPage::bindingCalled(const json& params) {
  if (text(params, "name") != binding) return;
  const std::string what = text(params, "payload");
  // The binding is visible to the page's own scripts, which may call it with other words, so only
  // the three phrases `refuseCapture` sends reach the sentence.
  if (what != "camera" && what != "microphone" && what != "camera and microphone") return;
  const auto context = params.find("executionContextId");
  std::string origin;
  if (context != params.end() && context->is_number_integer()) {
    // The asking context's origin names the site, so a question from an embedded frame carries
    // that frame's host. When the context is unknown or its origin has no host, "The page" stands
    // in.
    const auto found = connection_->origins.find(context->get<std::int64_t>());
    if (found != connection_->origins.end()) origin = found->second;
  }
  const std::optional<std::string> host = Platform::Url(origin).host();
  if (callbacks_.asked) {
    callbacks_.asked(PageSentences::asked(host.value_or("The page"), what), std::nullopt);
  }
}

void MainActorPage::go(const Platform::Url& address) {
  if (!started_) return;
  // Remembered even if there is no browser yet: `begin`, the retry and a relaunch all load from
  // here. A waiting retry is cancelled, as it would load the new address a second time.
  url_ = address;
  again_.cancel();
  load(address);
}

void MainActorPage::load(const Platform::Url& address) {
  if (!PageSentences::loadable(address)) {
    if (callbacks_.failed) {
      callbacks_.failed(PageSentences::unopenable(PageSentences::name(address)));
    }
    return;
  }
  // Makes older loads void: when load 8 starts before load 7 is answered, both the answer and the
  // time-out of 7 find 8 here and return.
  const std::uint64_t navigation = ++navigation_;
  navigating_ = true;
  loading_ = true;
  tellMoved();
  timeOut_.cancel();
  timeOut_ = main_.after(loadTimeOut, [weak = weak_from_this(), navigation, address] {
    const auto self = weak.lock();
    if (!self || self->navigation_ != navigation || !self->connection_) return;
    self->command("Page.stopLoading");
    self->navigating_ = false;
    // Noted so that an error page arriving for this address afterwards is not told as a second
    // failure.
    self->toldFailure_ = address.absoluteString;
    self->failedToLoad("net::ERR_TIMED_OUT", address);
  });
  command("Page.navigate", {{"url", address.absoluteString}},
          onMain([this, navigation, address](const DevToolsMessage& answer) {
            if (navigation != navigation_) return;
            // An answer without an error does not end the load: `timeOut_` goes on until
            // `finished`, so a page that answers but never completes still times out.
            navigating_ = false;
            std::string error = text(answer.body, "errorText");
            if (answer.error) error = *answer.error;
            if (error.empty()) return;
            timeOut_.cancel();
            toldFailure_ = address.absoluteString;
            failedToLoad(error, address);
          }));
}

// Sorts a failure by the browser's error text. A cancelled load is passed over in silence, an
// unreachable address is told and tried again after `retry` seconds, and other failures are told
// without another try.
void MainActorPage::failedToLoad(const std::string& errorText, const Platform::Url& address) {
  const std::string name = PageSentences::name(address);
  switch (PageSentences::classify(errorText)) {
    case PageSentences::LoadError::cancelled:
      return;
    case PageSentences::LoadError::unreachable: {
      if (callbacks_.failed) callbacks_.failed(PageSentences::unreachable(name, setup_.retry));
      again_.cancel();
      again_ = main_.after(setup_.retry, [weak = weak_from_this()] {
        const auto self = weak.lock();
        // Reads `url_` when the timer fires, so the retry goes to the address wanted then.
        if (self && self->started_ && self->url_) self->load(*self->url_);
      });
      return;
    }
    case PageSentences::LoadError::other:
      if (callbacks_.failed) callbacks_.failed(PageSentences::unopenable(name));
      return;
  }
}

void MainActorPage::finished() {
  // The browser's own page about a failed load is never shown as the page.
  if (errorPage_) {
    // Set only for failures no answer has told, which keeps the operator from hearing of one
    // twice.
    if (ownFailure_) failedOnItsOwn();
    return;
  }
  timeOut_.cancel();
  // Stays true while the page moves on to another address, so pictures keep flowing during that
  // load; a lost browser or a close clears it.
  loaded_ = true;
  // Off the screencast, the loaded page is photographed at once for the next turn.
  if (connection_->prepared && !connection_->casting) shoot();
  askHistory();
  if (callbacks_.address) callbacks_.address(address_);
  warnOfSignIn();
}

void MainActorPage::failedOnItsOwn() {
  // Taken before `ownFailure_` is cleared. If the error page named no address, the last real one
  // is used.
  const Platform::Url address(ownFailure_->empty() ? address_ : *ownFailure_);
  ownFailure_.reset();
  command("Runtime.evaluate", {{"expression", errorOfErrorPage}, {"returnByValue", true}},
          onMain([this, address](const DevToolsMessage& answer) {
            const std::string error = text(member(answer.body, "result"), "value");
            // The operator went there: a page that cannot be reached is tried there again.
            if (PageSentences::loadable(address)) url_ = address;
            // The error page shows the bare name, so the prefix is put back to match what
            // `Page.navigate` answers: ERR_CONNECTION_REFUSED becomes net::ERR_CONNECTION_REFUSED.
            // An empty name stays empty.
            failedToLoad(error.empty() ? std::string() : "net::" + error, address);
          }));
}

// The browser goes on running, so the page is only loaded again, at the address it had come to;
// `url_` serves if it never reached one.
void MainActorPage::crashed() {
  if (callbacks_.failed) callbacks_.failed(PageSentences::stopped);
  const Platform::Url address =
      address_.empty() ? url_.value_or(Platform::Url()) : Platform::Url(address_);
  load(address);
}

void MainActorPage::askHistory() {
  command("Page.getNavigationHistory", json::object(),
          onMain([this](const DevToolsMessage& answer) {
            const auto index = answer.body.find("currentIndex");
            const auto entries = answer.body.find("entries");
            if (index == answer.body.end() || !index->is_number_integer() ||
                entries == answer.body.end() || !entries->is_array()) {
              return;
            }
            const std::int64_t current = index->get<std::int64_t>();
            const auto count = static_cast<std::int64_t>(entries->size());
            // With three entries, index 1 allows both directions; at index 2 forward is off, since
            // 2 + 1 is not below 3.
            back_ = current > 0;
            forward_ = current + 1 < count;
            tellMoved();
          }));
}

void MainActorPage::tellMoved() {
  if (callbacks_.moved) callbacks_.moved(address_, back_, forward_, loading_);
}

void MainActorPage::warnOfSignIn() {
  // A sign-in form matters only while viewers could see it, so off air the page is not even
  // searched.
  if (!callbacks_.isOnAir || !callbacks_.isOnAir()) return;
  // Named now, because the page may have moved on by the time the answer comes.
  const std::string name = PageSentences::name(Platform::Url(address_));
  command(
      "Runtime.evaluate",
      {{"expression", "!!document.querySelector('input[type=password]')"}, {"returnByValue", true}},
      onMain([this, name](const DevToolsMessage& answer) {
        const json& result = member(answer.body, "result");
        const auto value = result.find("value");
        if (value == result.end() || !value->is_boolean() || !value->get<bool>()) return;
        if (callbacks_.asked) callbacks_.asked(PageSentences::signIn(name), std::nullopt);
      }));
}

// Goes around `load`, so no time-out is started. A failure then appears as the page's own, through
// `ownFailure_`, unless another load is still unanswered.
void MainActorPage::reload() { command("Page.reload", {{"ignoreCache", true}}); }

void MainActorPage::back() { stepHistory(-1); }

void MainActorPage::forward() { stepHistory(1); }

// Asks for the history anew instead of trusting `back_` and `forward_`, which may be behind, and
// because the browser wants the entry's id. A step past either end does nothing: from index 0,
// going back gives -1.
void MainActorPage::stepHistory(int by) {
  command("Page.getNavigationHistory", json::object(),
          onMain([this, by](const DevToolsMessage& answer) {
            const auto index = answer.body.find("currentIndex");
            const auto entries = answer.body.find("entries");
            if (index == answer.body.end() || !index->is_number_integer() ||
                entries == answer.body.end() || !entries->is_array()) {
              return;
            }
            const std::int64_t wanted = index->get<std::int64_t>() + by;
            if (wanted < 0 || wanted >= static_cast<std::int64_t>(entries->size())) return;
            const json& entry = (*entries)[static_cast<std::size_t>(wanted)];
            const auto id = entry.is_object() ? entry.find("id") : entry.end();
            if (id == entry.end() || !id->is_number_integer()) return;
            command("Page.navigateToHistoryEntry", {{"entryId", id->get<std::int64_t>()}});
          }));
}

void MainActorPage::browse(BrowseHost* host, const Platform::Rect& part) {
  if (!started_ || host == nullptr) return;
  const std::optional<BrowseGeometry> geometry =
      BrowseGeometry::of(host->width(), host->height(), host->flipped(), setup_.config.width,
                         setup_.config.height, part);
  // An unusable geometry leaves the earlier browsing as it was. `host_` and `browsing_` are set
  // and cleared together, so the input methods may use `browsing_` whenever `host_` is set. The
  // host is a bare pointer and has to end its browsing before it goes.
  if (!geometry) return;
  host_ = host;
  browsing_ = geometry;
}

void MainActorPage::endBrowsing(BrowseHost* host) {
  // Only the present host can end the browsing, so a late call from an earlier view does not cut
  // off the new one.
  if (host_ == nullptr || host_ != host) return;
  host_ = nullptr;
  browsing_.reset();
}

BrowseGeometry MainActorPage::geometry() const {
  // Without browsing, view and page points are the same size and the frame is the whole page.
  if (browsing_) return *browsing_;
  BrowseGeometry own;
  own.frame = {0, 0, static_cast<double>(setup_.config.width),
               static_cast<double>(setup_.config.height)};
  return own;
}

void MainActorPage::pointer(const std::string& type, const Platform::Point& at,
                            const std::string& button, int clicks) {
  if (host_ == nullptr) return;
  const Platform::Point page = browsing_->pagePoint(at);
  command(
      "Input.dispatchMouseEvent",
      {{"type", type}, {"x", page.x}, {"y", page.y}, {"button", button}, {"clickCount", clicks}});
}

void MainActorPage::wheel(const Platform::Point& at, double dx, double dy) {
  if (host_ == nullptr) return;
  const Platform::Point page = browsing_->pagePoint(at);
  command("Input.dispatchMouseEvent", {{"type", "mouseWheel"},
                                       {"x", page.x},
                                       {"y", page.y},
                                       {"deltaX", dx / browsing_->zoom},
                                       {"deltaY", dy / browsing_->zoom}});
}

void MainActorPage::insertText(const std::string& words) {
  if (host_ == nullptr) return;
  command("Input.insertText", {{"text", words}});
}

void MainActorPage::key(const PageKey& key) {
  if (host_ == nullptr) return;
  // A key that types something is a key down with its text, so that the page also gets the
  // key press (Enter sends a form); any other is a raw key down.
  const char* type = !key.down ? "keyUp" : key.text.empty() ? "rawKeyDown" : "keyDown";
  json params = {{"type", type},
                 {"modifiers", key.modifiers},
                 {"key", key.key},
                 {"code", key.code},
                 {"windowsVirtualKeyCode", key.virtualKey},
                 {"nativeVirtualKeyCode", key.virtualKey}};
  // Text goes only with a `keyDown`; a raw key down or a key up is sent without it.
  if (key.down && !key.text.empty()) {
    params["text"] = key.text;
    params["unmodifiedText"] = key.text;
  }
  command("Input.dispatchKeyEvent", std::move(params));
}

std::optional<pid_t> MainActorPage::process() const {
  // Holds -1 once a connection has ended, so values of 0 and below mean there is no browser.
  const pid_t process = process_.load();
  if (process <= 0) return std::nullopt;
  return process;
}

void MainActorPage::turn() {
  // The loop also runs while there is no browser, so pictures resume by themselves after a
  // relaunch.
  if (!started_) return;
  const Platform::MediaTime began = main_.now();
  const bool onAir = callbacks_.isOnAir && callbacks_.isOnAir();
  bool active = onAir || (callbacks_.fast && callbacks_.fast());
  if (connection_ && !connection_->session.empty()) {
    // Somebody browsing needs quick pictures even when the page is off air.
    if (host_ != nullptr) active = true;
    hear(onAir, active);
    castWhile(active);
    std::optional<Platform::ScreencastFrame> frame;
    bool shot = false;
    {
      std::lock_guard<std::mutex> hold(connection_->newest->mutex);
      // Swapping leaves nothing behind, so a picture is delivered once. The lock covers only this
      // exchange, so the reader thread is hardly held up.
      frame.swap(connection_->newest->frame);
      shot = connection_->newest->shot;
    }
    // Acknowledged at the turn, so the browser sends its next picture for the next turn.
    if (frame && !shot) command("Page.screencastFrameAck", {{"sessionId", frame->ack}});
    // Tested after the acknowledgement on purpose: pictures of an error page or of a first load
    // are thrown away, yet the browser goes on sending.
    const bool shown = loaded_ && !errorPage_;
    if (shown && callbacks_.deliver) {
      callbacks_.deliver(frame ? std::optional<std::string>(std::move(frame->data)) : std::nullopt,
                         began, active);
    }
    // Taken now for the next turn, as the screencast's next picture is.
    if (shown && !connection_->casting) shoot();
  }
  // The time the turn took is subtracted to hold the pace: a period of 0.1 with 0.03 spent waits
  // 0.07. A turn that overran is followed by the next at once, as the wait never goes below 0.
  const double period = active ? setup_.interval : idlePeriod;
  const double spent = main_.now().seconds(began);
  loop_ = main_.after(std::max(0.0, period - spent), [weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->turn();
  });
}

void MainActorPage::castWhile(bool active) {
  // Before the browser took the page's setup, the screencast it was asked for is left alone.
  if (!connection_->prepared || active == connection_->casting) return;
  // Records what was last asked for, so turns without a change send nothing.
  connection_->casting = active;
  if (active) {
    command("Page.startScreencast", screencast(setup_.fitted));
  } else {
    command("Page.stopScreencast");
  }
}

void MainActorPage::shoot() {
  const std::shared_ptr<Newest> newest = connection_->newest;
  {
    std::lock_guard<std::mutex> hold(newest->mutex);
    // An answer that never comes would block the screenshots for good, so after `shotPatience`
    // seconds another may be asked for while the first still counts as running.
    const bool waited =
        connection_->shotAsked && main_.now().seconds(*connection_->shotAsked) >= shotPatience;
    if (newest->shooting && !waited) return;
    newest->shooting = true;
  }
  // The lock is already released here, because the answer takes the same one on the reader thread.
  connection_->shotAsked = main_.now();
  // The answer is kept on the reader thread, as a screencast's picture is.
  const bool sent =
      command("Page.captureScreenshot", {{"format", "jpeg"}, {"quality", pictureQuality}},
              [newest](const DevToolsMessage& answer) {
                std::lock_guard<std::mutex> hold(newest->mutex);
                // Cleared before the answer is checked, so that a failed screenshot does not hold
                // up the next.
                newest->shooting = false;
                const auto data = answer.body.find("data");
                if (answer.error || data == answer.body.end() || !data->is_string()) {
                  return;
                }
                // The 0 is never sent: `shot` tells `turn` that this picture needs no
                // acknowledgement.
                newest->frame = Platform::ScreencastFrame{*data, 0};
                newest->shot = true;
              });
  if (!sent) {
    // No answer will come to clear the mark, so it is cleared here.
    std::lock_guard<std::mutex> hold(newest->mutex);
    newest->shooting = false;
  }
}

void MainActorPage::hear(bool onAir, bool seen) {
  if (!sound_) return;
  // The look runs on `chores_`, so what is read below is usually the result of an earlier one;
  // `playing` can lag by a look.
  lookAtSound(false);
  bool playing = false;
  {
    std::lock_guard<std::mutex> hold(soundFacts_->mutex);
    playing = soundFacts_->playing;
  }
  sound_->update(
      key_, onAir, seen, playing, process(),
      [facts = std::weak_ptr<SoundFacts>(soundFacts_), weak = weak_from_this()](bool muted) {
        // The wish is stored before the look is started, so that the look can already apply it.
        // The weak pointers let this callback outlive the page.
        const auto held = facts.lock();
        if (!held) return;
        {
          std::lock_guard<std::mutex> hold(held->mutex);
          held->muted = muted;
        }
        if (const auto self = weak.lock()) self->lookAtSound(true);
      });
}

void MainActorPage::lookAtSound(bool now) {
  const std::optional<pid_t> browser = process();
  if (!browser || !system_) return;
  // Looked at a few times a second, and at once when the wanted muting changed.
  const Platform::MediaTime at = main_.now();
  // At most one look every `soundLook` seconds, unless the muting has just changed.
  if (!now && looked_ && at.seconds(*looked_) < soundLook) return;
  {
    std::lock_guard<std::mutex> hold(soundFacts_->mutex);
    // One look at a time, even when asked for at once. The one under way reads `muted` late and
    // may still catch the change; if not, the next look applies it.
    if (soundFacts_->looking) return;
    soundFacts_->looking = true;
  }
  looked_ = at;
  // The sound server is asked off the main queue; the next turn reads what it said.
  chores_->async([facts = soundFacts_, system = system_, browser = *browser] {
    // Works on shared `facts` and `system`, not on the page, so a look can finish after the page
    // is gone. The sound server is asked without the lock, since the main queue takes it every
    // turn.
    const std::vector<std::uint32_t> processes = system->webKitSound(browser);
    const bool playing = system->isPlaying(processes);
    bool muted = true;
    {
      std::lock_guard<std::mutex> hold(facts->mutex);
      muted = facts->muted;
    }
    // Every stream of the browser, also one that began since the last look, is as wanted.
    system->mute(processes, muted);
    // The result and the end of the look are written under one lock, so a new look cannot begin
    // before this result is stored.
    std::lock_guard<std::mutex> hold(facts->mutex);
    facts->processes = processes;
    facts->playing = playing;
    facts->looking = false;
  });
}

}  // namespace InputKit
