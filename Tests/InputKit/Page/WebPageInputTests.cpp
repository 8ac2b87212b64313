/*
 * These tests drive a WebPageInput against scripted browsers and a main queue whose clock moves
 * only when told to, then check the commands the browser was sent and what the sink was told. Page
 * ties these together: a test scripts answers, starts the input, tells browser events and advances
 * the clock. Some results arrive from other queues, so they are awaited with runUntil, while
 * runUntilIdle is enough for work on the main queue alone. Answers meant for the first navigation
 * are set on the browsers before the start; later ones can be set on the peer, which exists once a
 * browser runs.
 */
#include "InputKit/Adapters/Page/WebPageInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "PageSink.h"
#include "Platform/Base/Base64.h"
#include "ScriptedBrowser.h"
#include "Support/Camera/TestPictures.h"

namespace {

using InputKit::WebPageConfig;
using InputKit::WebPageInput;
using InputKitTests::runUntil;
using InputKitTests::ScriptedPeer;
using nlohmann::json;
using StreamBase::InputHealth;
using StreamBase::InputKey;

// Both parts show up in the name the browser is launched under: "lyrics" and 3 give
// "page_lyrics_3".
const InputKey key{StreamBase::SourceID("lyrics"), 3};
// The host, songs.example, is what the expected sentences name, so a change here must be made in
// them too.
constexpr const char* lyrics = "http://songs.example/lyrics";

// A small view to browse in: 800 x 600 points, y growing downwards, and the files the operator
// picks.
struct FakeHost final : InputKit::BrowseHost {
  // The click test works its numbers out from this width: half of a 1280 wide page across 800
  // points is a zoom of 800 / 640 = 1.25.
  double width() const override { return 800; }
  double height() const override { return 600; }
  bool flipped() const override { return true; }
  void chooseFiles(bool multiple, std::function<void(std::vector<std::string>)> chosen) override {
    // One entry is kept for each request, so the size tells how often the page asked and the value
    // whether it wanted several files. The answer is given before this call returns.
    asked.push_back(multiple);
    chosen(files);
  }
  std::vector<std::string> files;
  std::vector<bool> asked;
};

// A web page input over scripted browsers, its pictures 1920 x 1080.
struct Page {
  // The queue and the browsers stand before the input because members are built in this order and
  // the input's constructor takes both. They are destroyed in reverse, so they also outlive the
  // page's own hold on the input.
  Platform::ManualMainQueue main;
  InputKitTests::ScriptedBrowsers browsers;
  std::shared_ptr<InputKitTests::PageSink> sink = std::make_shared<InputKitTests::PageSink>();
  std::shared_ptr<WebPageInput> input;

  // The page is laid out at 1280 x 720 but its pictures are 1920 x 1080, which is where the device
  // scale of 1.5 comes from. The retry is in seconds on the manual clock, so ten of them cost no
  // real time.
  explicit Page(const std::string& url = lyrics, double retry = 10)
      : input(WebPageInput::make(key, WebPageConfig(Platform::Url(url), 1280, 720, std::nullopt),
                                 StreamBase::CanvasSize::hd,
                                 {nullptr, nullptr, browsers.browsers(), &main}, retry)) {}
  // Each test ends with a stop that is waited for, also one that failed an assertion and returned
  // early.
  ~Page() { stop(); }

  // Returns once the input has answered, a browser is there and it was asked for a page. A test
  // whose browser fails, is slow or gets an address that is not loaded calls the input's own start
  // instead, since this wait would not be met.
  void start() {
    bool started = false;
    const std::size_t before = browsers.launched();
    input->start(sink, [&] { started = true; });
    EXPECT_TRUE(runUntil(main, [&] {
      // A first start must launch a browser; a repeated one passes because an earlier launch is
      // counted in before. The peer is tested ahead of navigations(), which dereferences it.
      return started && (browsers.launched() > before || before > 0) && peer() &&
             !navigations().empty();
    }));
  }
  void stop() {
    // The input tells that it stopped from its own delivery queue, not the main queue.
    std::atomic<bool> stopped = false;
    // The callback writes to a local of this function, so the wait below has to see it set before
    // the function returns.
    input->stop([&] { stopped = true; });
    EXPECT_TRUE(runUntil(main, [&] { return stopped.load(); }));
  }
  // The browser launched last. After a relaunch the counts of sent commands therefore begin anew,
  // and before the first launch callers test it for null.
  std::shared_ptr<ScriptedPeer> peer() { return browsers.last(); }
  std::vector<json> navigations() { return peer()->sent("Page.navigate"); }
  // The page finishes loading what it navigated to.
  void load(const std::string& url = lyrics) {
    // The first event brings the address and the second the end of the load. Nothing is sent to
    // the browser here, so a load can also be told without a navigation before it.
    peer()->tell("Page.frameNavigated", {{"frame", {{"id", "T"}, {"url", url}}}});
    peer()->tell("Page.loadEventFired", {{"timestamp", 1}});
    main.runUntilIdle();
  }
  // Hands over one screencast picture but does not run the queue; the caller advances the clock to
  // have it taken up.
  void frame(int ack) {
    const std::vector<std::uint8_t> jpeg =
        TestSupport::TestPictures::jpeg(1920, 1080, {120, 128, 128});
    // Two different sessions meet here: the sessionId in the parameters is the number the picture
    // is acknowledged by, while the closing "S" is the page's own session, the one its navigation
    // carries.
    peer()->tell("Page.screencastFrame",
                 {{"data", Platform::base64Encoded(std::string(jpeg.begin(), jpeg.end()))},
                  {"sessionId", ack},
                  {"metadata", json::object()}},
                 "S");
  }
  // Looks at the latest health alone, so one that was told and then replaced goes unseen. Tests
  // that must rule out a repeated or passing health compare the sink's whole list.
  bool healthIs(const InputHealth& health) {
    return runUntil(main, [&] { return sink->lastHealth() == health; });
  }
};

// Whole seconds only, as the sentence names them: a retry of 10.5 is expected as 10.
std::string unreachable(int seconds) {
  return "songs.example could not be reached. It is tried again every " + std::to_string(seconds) +
         " seconds.";
}

TEST(WebPageInput, ItsBrowserIsStartedOnceAndToldThePagesLayoutAndLimits) {
  Page page;
  page.start();
  // The second start must find the running browser and leave it as it is; the single launch and
  // the single metrics and screencast commands below would otherwise be two.
  page.start();
  EXPECT_EQ(page.browsers.launched(), 1u);
  EXPECT_EQ(page.browsers.launches[0].width, 1280);
  EXPECT_EQ(page.browsers.launches[0].name, "page_lyrics_3");
  const auto peer = page.peer();
  const auto metrics = peer->sent("Emulation.setDeviceMetricsOverride");
  ASSERT_EQ(metrics.size(), 1u);
  EXPECT_EQ(metrics[0]["params"]["width"], 1280);
  // 1920 picture pixels over 1280 layout points is 1.5, so the page keeps its layout while its
  // pictures fill the canvas.
  EXPECT_DOUBLE_EQ(metrics[0]["params"]["deviceScaleFactor"].get<double>(), 1.5);
  const auto cast = peer->sent("Page.startScreencast");
  ASSERT_EQ(cast.size(), 1u);
  EXPECT_EQ(cast[0]["params"]["format"], "jpeg");
  EXPECT_EQ(cast[0]["params"]["quality"], 80);
  EXPECT_EQ(cast[0]["params"]["maxWidth"], 1920);
  EXPECT_EQ(peer->sent("Browser.setDownloadBehavior").at(0)["params"]["behavior"], "deny");
  // New windows are held before they run anything, which gives the input time to close them; the
  // pop-up test tells of windows held this way.
  EXPECT_EQ(peer->sent("Target.setAutoAttach").at(0)["params"]["waitForDebuggerOnStart"], true);
  EXPECT_EQ(peer->sent("Page.setInterceptFileChooserDialog").size(), 1u);
  EXPECT_EQ(page.navigations().at(0)["params"]["url"], lyrics);
  EXPECT_EQ(page.navigations().at(0)["sessionId"], "S");
  EXPECT_TRUE(page.healthIs(InputHealth::starting()));
}

TEST(WebPageInput, ThePageIsAskedForOnlyOnceTheBrowsersFirstDocumentRuns) {
  // Started on a browser slow to start its first document, until the browser took the setup.
  const auto startSlow = [](Page& page) {
    // Has to be set before the start, which is what launches the browser.
    page.browsers.slow = true;
    page.input->start(page.sink, [] {});
    EXPECT_TRUE(runUntil(page.main, [&] {
      return page.peer() && !page.peer()->sent("Page.startScreencast").empty();
    }));
    // The setup was sent, so a navigation that did not wait for the first document would turn up
    // here, before the checks that there is none.
    page.main.runUntilIdle();
  };
  // A load that overtakes the new page's first document is never told of: no navigation, no
  // document-start script, no binding.
  Page page;
  startSlow(page);
  EXPECT_TRUE(page.navigations().empty());
  // This event stands for the first document running, and it alone releases the navigation: the
  // clock has not been moved.
  page.peer()->tell("Runtime.executionContextCreated",
                    {{"context", {{"id", 1}, {"origin", "://"}}}});
  EXPECT_TRUE(runUntil(page.main, [&] { return page.navigations().size() == 1; }));

  // A browser that never tells of it is asked for the page after a while all the same.
  Page quiet;
  startSlow(quiet);
  // Stops a tenth of a second short of the limit, then goes the rest of the way, so a wait that is
  // too short fails as well as one that is too long.
  quiet.main.advance(InputKit::MainActorPage::firstDocumentWait - 0.1);
  EXPECT_TRUE(quiet.navigations().empty());
  quiet.main.advance(0.1);
  EXPECT_EQ(quiet.navigations().size(), 1u);
}

TEST(WebPageInput, LoadFailuresAreToldAndUnreachablePagesAreTriedAgain) {
  struct Case {
    const char* error;
    // Without a sentence the health is expected to stay at starting: a cancelled load is not a
    // failure to tell the operator of.
    std::optional<std::string> told;
    bool retried;
  };
  const Case cases[] = {
      {"net::ERR_CONNECTION_REFUSED", unreachable(10), true},
      {"net::ERR_NAME_NOT_RESOLVED", unreachable(10), true},
      {"net::ERR_INTERNET_DISCONNECTED", unreachable(10), true},
      {"net::ERR_CERT_DATE_INVALID", "songs.example could not be opened. Check the address.",
       false},
      {"net::ERR_ABORTED", std::nullopt, false},
  };
  for (const Case& c : cases) {
    Page page;
    const std::string error = c.error;
    // Scripted before the start so that the very first navigation already gets the error. The text
    // is captured by value, as the answer is given later.
    page.browsers.answer("Page.navigate", [error](const json&) {
      return json{{"frameId", "T"}, {"errorText", error}};
    });
    page.input->start(page.sink, [] {});
    ASSERT_TRUE(runUntil(page.main, [&] { return page.peer() && !page.navigations().empty(); }))
        << c.error;
    if (c.told) {
      EXPECT_TRUE(page.healthIs(InputHealth::failed(*c.told))) << c.error;
    } else {
      EXPECT_TRUE(page.healthIs(InputHealth::starting())) << c.error;
    }
    // The retry is 10 seconds: at 9.9 there is still one navigation, and the 0.1 below brings the
    // second if this error is one to be retried.
    page.main.advance(9.9);
    EXPECT_EQ(page.navigations().size(), 1u) << c.error;
    page.main.advance(0.1);
    EXPECT_EQ(page.navigations().size(), c.retried ? 2u : 1u) << c.error;
    if (c.retried) {
      // A retry that fails leads to another one: navigations at 0, 10 and 20 seconds make three.
      page.main.advance(10);
      EXPECT_EQ(page.navigations().size(), 3u) << c.error;
    }
    // Stills would come twice a second if there were a picture to show; after a load that failed
    // from the start there is none, so the sink must stay empty.
    EXPECT_TRUE(page.sink->pictures().empty() && page.sink->stills().empty()) << c.error;
  }
}

TEST(WebPageInput, ALoadThePageStartedItselfIsToldWhenItFails) {
  struct Case {
    const char* shown;  // the error the browser's error page names
    std::optional<std::string> told;
    bool retried;  // at the address that failed
  };
  const std::string chat = "http://chat.example/room";
  const Case cases[] = {
      {"ERR_CONNECTION_REFUSED",
       "chat.example could not be reached. It is tried again every 10 seconds.", true},
      {"ERR_CERT_DATE_INVALID", "chat.example could not be opened. Check the address.", false},
      {"", "chat.example could not be opened. Check the address.", false},
      {"ERR_ABORTED", std::nullopt, false},
  };
  for (const Case& c : cases) {
    Page page;
    const std::string shown = c.shown;
    // The navigation event names the address that failed but not the reason. The input asks the
    // error page itself for that, and this answer is what it reads.
    page.browsers.answer("Runtime.evaluate", [shown](const json&) {
      return json{{"result", {{"type", "string"}, {"value", shown}}}};
    });
    page.start();
    page.load();
    ASSERT_TRUE(page.healthIs(InputHealth::receiving())) << c.shown;
    // A link clicked while browsed leads to the browser's error page.
    page.peer()->tell(
        "Page.frameNavigated",
        {{"frame",
          {{"id", "T"}, {"url", "chrome-error://chromewebdata/"}, {"unreachableUrl", chat}}}});
    page.peer()->tell("Page.loadEventFired", {{"timestamp", 2}});
    page.main.runUntilIdle();
    if (c.told) {
      EXPECT_TRUE(page.healthIs(InputHealth::failed(*c.told))) << c.shown;
    }
    page.main.advance(10);
    const auto navigations = page.navigations();
    // For a retried error these are the first page and, 10 seconds after the failure, the address
    // the link led to. The count is asserted because back() is read below.
    ASSERT_EQ(navigations.size(), c.retried ? 2u : 1u) << c.shown;
    if (c.retried) {
      EXPECT_EQ(navigations.back()["params"]["url"], chat);
    }
    if (!c.told) {
      // The whole list is searched, because a failure told and then replaced would not show in the
      // latest health.
      for (const auto& health : page.sink->healths()) {
        EXPECT_NE(health.kind(), InputHealth::Case::failed) << c.shown;
      }
    }
  }
}

TEST(WebPageInput, TheErrorPageOfALoadAskedForIsNotToldTwice) {
  Page page;
  // The failure is already known from the answer to the navigation, before the browser shows its
  // error page for the same address.
  page.browsers.answer("Page.navigate", [](const json&) {
    return json{{"frameId", "T"}, {"errorText", "net::ERR_CERT_DATE_INVALID"}};
  });
  page.start();
  const InputHealth told =
      InputHealth::failed("songs.example could not be opened. Check the address.");
  ASSERT_TRUE(page.healthIs(told));
  page.peer()->tell(
      "Page.frameNavigated",
      {{"frame",
        {{"id", "T"}, {"url", "chrome-error://chromewebdata/"}, {"unreachableUrl", lyrics}}}});
  page.peer()->tell("Page.loadEventFired", {{"timestamp", 2}});
  page.main.runUntilIdle();
  // An evaluation would mean that the input took the error page for a new failure and went to ask
  // for its reason.
  EXPECT_TRUE(page.peer()->sent("Runtime.evaluate").empty());
  EXPECT_EQ(page.sink->healths(), (std::vector<InputHealth>{InputHealth::starting(), told}));
}

TEST(WebPageInput, AFractionalRetryIsNamedInWholeSecondsAndKeptWhole) {
  Page page(lyrics, 10.5);
  page.browsers.answer("Page.navigate", [](const json&) {
    return json{{"errorText", "net::ERR_CONNECTION_REFUSED"}};
  });
  page.input->start(page.sink, [] {});
  ASSERT_TRUE(runUntil(page.main, [&] { return page.peer() && !page.navigations().empty(); }));
  EXPECT_TRUE(page.healthIs(InputHealth::failed(unreachable(10))));
  // The wait is not cut to the 10 seconds the sentence names: nothing is sent at 10.4, and the
  // second navigation comes at 10.5.
  page.main.advance(10.4);
  EXPECT_EQ(page.navigations().size(), 1u);
  page.main.advance(0.1);
  EXPECT_EQ(page.navigations().size(), 2u);
}

TEST(WebPageInput, AnErrorAnswerIsRefusedAndToldOnceWithItsCode) {
  Page page;
  page.start();
  // The status code shows that the request is held at its answer, so it can be refused before the
  // page shows it. Frame "T" is the page itself.
  page.peer()->tell("Fetch.requestPaused", {{"requestId", "r1"},
                                            {"frameId", "T"},
                                            {"resourceType", "Document"},
                                            {"responseStatusCode", 404},
                                            {"request", {{"url", "http://songs.example/gone"}}}});
  page.main.runUntilIdle();
  const auto refused = page.peer()->sent("Fetch.failRequest");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]["params"]["requestId"], "r1");
  EXPECT_EQ(refused[0]["params"]["errorReason"], "Aborted");
  // The refused answer ends its load as cancelled, which says nothing more; a frame's own error
  // answers and good answers go on.
  page.peer()->answer("Page.navigate", [](const json&) {
    return json{{"errorText", "net::ERR_ABORTED"}};
  });
  // This load ends as aborted, like one whose answer was refused. It must neither clear nor repeat
  // the failure told for the 404.
  page.input->go(Platform::Url("http://songs.example/again"));
  page.peer()->tell("Fetch.requestPaused",
                    {{"requestId", "r2"}, {"frameId", "child"}, {"responseStatusCode", 500}});
  page.peer()->tell("Fetch.requestPaused",
                    {{"requestId", "r3"}, {"frameId", "T"}, {"responseStatusCode", 200}});
  page.main.runUntilIdle();
  // The two that go on are r2, an error 500 but in a child frame, and r3, the page's own frame
  // with a good answer.
  EXPECT_EQ(page.peer()->sent("Fetch.continueRequest").size(), 2u);
  const std::string sentence =
      "songs.example answered that the page cannot be shown (error 404). Check the address.";
  ASSERT_TRUE(page.healthIs(InputHealth::failed(sentence)));
  // The complete list proves that the 404 was told once; the latest health alone would look the
  // same after a second telling.
  EXPECT_EQ(page.sink->healths(),
            (std::vector<InputHealth>{InputHealth::starting(), InputHealth::failed(sentence)}));
}

TEST(WebPageInput, OnlyWebAddressesAreLoaded) {
  Page page("file:///etc/passwd");
  page.input->start(page.sink, [] {});
  // No navigation will come, so the end of the setup is awaited instead.
  ASSERT_TRUE(runUntil(page.main, [&] {
    return page.peer() && !page.peer()->sent("Page.startScreencast").empty();
  }));
  EXPECT_TRUE(
      page.healthIs(InputHealth::failed("The page could not be opened. Check the address.")));
  // A later address passes the same check as the one in the configuration, so neither of the two
  // reaches the browser.
  page.input->go(Platform::Url("javascript:alert(1)"));
  page.main.runUntilIdle();
  EXPECT_TRUE(page.navigations().empty());
}

TEST(WebPageInput, PicturesComeAtTheCadenceWhileNeededAndTwiceASecondOtherwise) {
  Page page;
  page.start();
  page.load();
  EXPECT_TRUE(page.healthIs(InputHealth::receiving()));
  // Not needed: a still every half second, the last picture again while no new one came.
  page.frame(1);
  // Two seconds at one still every half second make four, all from the single picture handed over
  // above. That picture is acknowledged once, however often it is shown again.
  page.main.advance(2);
  ASSERT_TRUE(runUntil(page.main, [&] { return page.sink->stills().size() >= 4; }));
  EXPECT_EQ(page.sink->stills().size(), 4u);
  EXPECT_TRUE(page.sink->pictures().empty());
  EXPECT_EQ(page.peer()->sent("Page.screencastFrameAck").size(), 1u);
  EXPECT_EQ(page.sink->stills()[0].width, 1920);

  page.input->onAir(true, 0);
  page.main.advance(0.5);  // the idle turn under way ends first
  // The turns so far may still be handing their pictures on: only later ones are counted.
  const Platform::MediaTime from = page.main.now();
  const auto later = [&] {
    const auto pictures = page.sink->pictures();
    // Strictly later than the mark, so a picture of the turn that ended at that very moment is
    // left out.
    return std::count_if(pictures.begin(), pictures.end(),
                         [&](const auto& picture) { return picture.time > from; });
  };
  // A little over a period each time, so that exactly one turn runs.
  for (int ack = 2; ack < 32; ++ack) {
    // Acknowledgement numbers 2 to 31 are 30 pictures, one for each turn; with number 1 from
    // before they add up to the 31 acknowledgements expected below.
    page.frame(ack);
    page.main.advance(1.0 / 30 + 1e-6);
  }
  ASSERT_TRUE(runUntil(page.main, [&] { return later() >= 30; }));
  EXPECT_EQ(later(), 30);
  EXPECT_EQ(page.peer()->sent("Page.screencastFrameAck").size(), 31u);
  const auto pictures = page.sink->pictures();
  // Covers the pictures from before the mark too: two with the same time, or one out of order,
  // would fail here.
  for (std::size_t index = 1; index < pictures.size(); ++index) {
    EXPECT_GT(pictures[index].time, pictures[index - 1].time);
  }
}

TEST(WebPageInput, OffAirPicturesAreScreenshotsAndTheScreencastRunsOnlyOnAir) {
  Page page;
  const std::vector<std::uint8_t> jpeg =
      TestSupport::TestPictures::jpeg(1920, 1080, {90, 128, 128});
  page.browsers.answer("Page.captureScreenshot", [&](const json&) {
    return json{{"data", Platform::base64Encoded(std::string(jpeg.begin(), jpeg.end()))}};
  });
  page.start();
  page.load();
  const auto sent = [&](const char* method) { return page.peer()->sent(method).size(); };
  // Off air, no screencast picture ever comes: the screenshots are the stills (the first turn
  // stops the screencast and asks for one, which the next turns hand on).
  page.main.advance(1.51);
  // Just over 1.5 seconds holds three turns, at 0.5, 1.0 and 1.5. The first only asks for a
  // screenshot, so two are left to hand one on.
  ASSERT_TRUE(runUntil(page.main, [&] { return page.sink->stills().size() >= 2; }));
  // The one start belongs to the setup, which runs the screencast before it is known whether the
  // page is on air. The first idle turn stops it.
  EXPECT_EQ(sent("Page.startScreencast"), 1u);
  EXPECT_EQ(sent("Page.stopScreencast"), 1u);
  EXPECT_GE(sent("Page.captureScreenshot"), 2u);
  EXPECT_EQ(page.peer()->sent("Page.captureScreenshot").at(0)["params"]["quality"], 80);
  EXPECT_EQ(page.sink->stills().back().width, 1920);
  EXPECT_EQ(sent("Page.screencastFrameAck"), 0u);

  page.input->onAir(true, 0);
  page.main.advance(0.5);
  // The second start shows that the input is back on the screencast, so the screenshots counted
  // next are the last to be expected until it goes off air.
  ASSERT_TRUE(runUntil(page.main, [&] { return sent("Page.startScreencast") == 2u; }));
  const std::size_t shots = sent("Page.captureScreenshot");
  for (int ack = 1; ack <= 5; ++ack) {
    page.frame(ack);
    page.main.advance(1.0 / 30 + 1e-6);
  }
  ASSERT_TRUE(runUntil(page.main, [&] { return sent("Page.screencastFrameAck") == 5u; }));
  // Five turns on air with a fresh picture each must not ask for a single further screenshot.
  EXPECT_EQ(sent("Page.captureScreenshot"), shots);
  EXPECT_EQ(page.peer()->sent("Page.startScreencast").back()["params"]["maxWidth"], 1920);

  page.input->onAir(false, 0);
  page.main.advance(0.1);
  ASSERT_TRUE(runUntil(page.main, [&] { return sent("Page.stopScreencast") == 2u; }));
  page.main.advance(0.5);
  // Off air again, screenshots resume half a second on, and the check below makes sure that the
  // screencast was not started a third time.
  EXPECT_TRUE(runUntil(page.main, [&] { return sent("Page.captureScreenshot") > shots; }));
  EXPECT_EQ(sent("Page.startScreencast"), 2u);
}

TEST(WebPageInput, AScreenshotNeverAnsweredIsAskedForAgainAfterAWhile) {
  Page page;
  page.start();
  // Comes before the clock moves, so that the first idle turn's request is already the one left
  // without an answer.
  page.peer()->leaveUnanswered("Page.captureScreenshot");
  page.load();
  const auto asked = [&] { return page.peer()->sent("Page.captureScreenshot").size(); };
  page.main.advance(0.5);
  ASSERT_TRUE(runUntil(page.main, [&] { return asked() == 1u; }));
  // Each turn meanwhile waits for the answer instead of asking again...
  page.main.advance(1.5);
  // The clock stands at 2.0 and the request was made at 0.5, so 1.5 seconds have passed; the step
  // to 2.5 below completes the two.
  page.main.runUntilIdle();
  EXPECT_EQ(asked(), 1u);
  // ...until two seconds have passed without one.
  page.main.advance(0.5);
  EXPECT_TRUE(runUntil(page.main, [&] { return asked() == 2u; }));
}

TEST(WebPageInput, ASignInIsNoticedOnlyWhenItLoadsOnAir) {
  for (const bool onAir : {true, false}) {
    Page page;
    page.start();
    // The page always answers that it shows a sign-in, so whether a notice appears depends solely
    // on whether the page is asked.
    page.peer()->answer("Runtime.evaluate", [](const json&) {
      return json{{"result", {{"type", "boolean"}, {"value", true}}}};
    });
    page.input->onAir(onAir, 0);
    page.load();
    // In the second round the page goes on air only after it loaded. That must not make up for the
    // skipped check, so no evaluation is expected even a second later.
    page.input->onAir(true, 0);
    page.main.advance(1);
    EXPECT_EQ(page.peer()->sent("Runtime.evaluate").size(), onAir ? 1u : 0u);
    EXPECT_EQ(page.input->notice(),
              onAir ? std::optional<std::string>("songs.example is showing a sign-in on air. Hide "
                                                 "it if viewers should not see it.")
                    : std::nullopt);
  }
}

TEST(WebPageInput, PopUpsCameraAndMicrophoneAreRefusedWithANotice) {
  Page page;
  page.start();
  // Ties context 7 to its origin. The requests for camera and microphone further down carry just
  // that number, and the host in their notices is found through it.
  page.peer()->tell("Runtime.executionContextCreated",
                    {{"context", {{"id", 7}, {"origin", "https://chat.example"}}}});
  // The opener "T" marks the window as one the page opened. The notice names the host alone, while
  // popUp() keeps the full address for opening it later.
  page.peer()->tell("Target.attachedToTarget",
                    {{"sessionId", "P"},
                     {"targetInfo",
                      {{"targetId", "pop"},
                       {"type", "page"},
                       {"openerId", "T"},
                       {"url", "https://ads.example/offer"}}},
                     {"waitingForDebugger", true}},
                    "");
  page.main.runUntilIdle();
  EXPECT_EQ(page.peer()->sent("Target.closeTarget").at(0)["params"]["targetId"], "pop");
  EXPECT_EQ(page.input->notice(),
            "The page tried to open ads.example in a new window. Viewers do not see it.");
  EXPECT_EQ(page.input->popUp(), Platform::Url("https://ads.example/offer"));
  // The address is loaded in the page itself, as its window was closed. Notice and pending address
  // go together, so it cannot be opened a second time.
  page.input->openPopUp();
  page.main.runUntilIdle();
  EXPECT_EQ(page.navigations().back()["params"]["url"], "https://ads.example/offer");
  EXPECT_EQ(page.input->notice(), std::nullopt);
  EXPECT_EQ(page.input->popUp(), std::nullopt);

  // A window held before it runs has no address yet: the page's word of the window it opened
  // gives it, whether it comes before or after.
  for (const bool before : {true, false}) {
    const auto opened = [&] {
      page.peer()->tell("Page.windowOpen", {{"url", "https://give.example/now"}});
    };
    if (before) opened();
    // The window says about:blank, so the address can come only from the page's own word. In the
    // first round that word is already there and has to be kept; in the second the notice has to
    // wait for it.
    page.peer()->tell("Target.attachedToTarget",
                      {{"sessionId", "Q"},
                       {"targetInfo",
                        {{"targetId", before ? "pop2" : "pop3"},
                         {"type", "page"},
                         {"openerId", "T"},
                         {"url", "about:blank"}}},
                       {"waitingForDebugger", true}},
                      "");
    if (!before) opened();
    page.main.runUntilIdle();
    EXPECT_EQ(page.input->notice(),
              "The page tried to open give.example in a new window. Viewers do not see it.")
        << before;
    EXPECT_EQ(page.input->popUp(), Platform::Url("https://give.example/now")) << before;
  }
  // One for each window told of: pop, pop2 and pop3.
  EXPECT_EQ(page.peer()->sent("Target.closeTarget").size(), 3u);

  const std::pair<const char*, const char*> asks[] = {
      {"camera", "chat.example asked to use the camera. Tessary said no."},
      {"microphone", "chat.example asked to use the microphone. Tessary said no."},
      {"camera and microphone",
       "chat.example asked to use the camera and microphone. Tessary said no."}};
  for (const auto& [what, notice] : asks) {
    page.peer()->tell("Runtime.bindingCalled",
                      {{"name", "tessaryAsked"}, {"payload", what}, {"executionContextId", 7}});
    page.main.runUntilIdle();
    EXPECT_EQ(page.input->notice(), notice) << what;
    // The newer notice also drops the pending pop-up, here the one to give.example, so that
    // opening it cannot act on something the operator no longer reads about.
    EXPECT_EQ(page.input->popUp(), std::nullopt) << what;
  }
  // Anything else through the binding, and a pop-up with none pending, only clear it.
  page.peer()->tell("Runtime.bindingCalled",
                    {{"name", "tessaryAsked"}, {"payload", "files"}, {"executionContextId", 7}});
  page.main.runUntilIdle();
  page.input->openPopUp();
  page.main.runUntilIdle();
  EXPECT_EQ(page.input->notice(), std::nullopt);
  // The first page and the one pop-up that was opened on purpose. A third would mean that an
  // address dropped by a later notice was still loaded.
  EXPECT_EQ(page.navigations().size(), 2u);
}

TEST(WebPageInput, FilesAreChosenOnlyWhileThePageIsBrowsed) {
  Page page;
  page.start();
  page.load();
  FakeHost host;
  host.files = {"/home/anna/Giving.pdf"};
  // The node number says which file field asked. It has to come back with the files, as checked
  // below.
  const json opened = {{"frameId", "T"}, {"mode", "selectSingle"}, {"backendNodeId", 12}};
  page.peer()->tell("Page.fileChooserOpened", opened);
  page.main.runUntilIdle();
  // While nobody browses there is no host to ask, so the request ends without a dialog and without
  // files.
  EXPECT_TRUE(host.asked.empty());
  EXPECT_TRUE(page.peer()->sent("DOM.setFileInputFiles").empty());

  page.input->browse(InputKit::BrowseView{&host}, {0, 0, 1, 1});
  page.peer()->tell("Page.fileChooserOpened", opened);
  page.main.runUntilIdle();
  // The mode selectSingle becomes false for the host's multiple.
  EXPECT_EQ(host.asked, std::vector<bool>{false});
  const auto given = page.peer()->sent("DOM.setFileInputFiles");
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0]["params"]["files"], json::array({"/home/anna/Giving.pdf"}));
  EXPECT_EQ(given[0]["params"]["backendNodeId"], 12);

  page.input->endBrowsing(InputKit::BrowseView{&host});
  page.peer()->tell("Page.fileChooserOpened", opened);
  page.main.runUntilIdle();
  // Still the one request from while it was browsed: the host is let go when browsing ends.
  EXPECT_EQ(host.asked.size(), 1u);
}

TEST(WebPageInput, BrowsingPlacesThePageAndAClickLandsOnItsPoint) {
  Page page;
  page.start();
  FakeHost host;
  // The region is the middle half of the page's width at full height. Zoomed by 1.25 the page is
  // 1600 points wide, and its left quarter, 400 points, lies outside the view, hence a frame x of
  // -400.
  page.input->browse(InputKit::BrowseView{&host}, {0.25, 0, 0.5, 1});
  const InputKit::BrowseGeometry browsed = page.input->geometry();
  EXPECT_DOUBLE_EQ(browsed.zoom, 1.25);
  EXPECT_DOUBLE_EQ(browsed.frame.x, -400);
  EXPECT_DOUBLE_EQ(browsed.frame.width, 1600);
  page.input->page().pointer("mousePressed", {100, 250}, "left", 1);
  page.input->page().insertText("Amazing grace");
  const auto clicks = page.peer()->sent("Input.dispatchMouseEvent");
  ASSERT_EQ(clicks.size(), 1u);
  // Back from view to page: (100 + 400) / 1.25 = 400 across and 250 / 1.25 = 200 down.
  EXPECT_DOUBLE_EQ(clicks[0]["params"]["x"].get<double>(), 400);
  EXPECT_DOUBLE_EQ(clicks[0]["params"]["y"].get<double>(), 200);
  EXPECT_EQ(clicks[0]["params"]["button"], "left");
  EXPECT_EQ(page.peer()->sent("Input.insertText").at(0)["params"]["text"], "Amazing grace");

  page.input->endBrowsing(InputKit::BrowseView{&host});
  const InputKit::BrowseGeometry own = page.input->geometry();
  // Without a view the page has its own layout size at zoom 1, and the click below is dropped
  // instead of being placed by this geometry.
  EXPECT_EQ(own.frame, (Platform::Rect{0, 0, 1280, 720}));
  EXPECT_DOUBLE_EQ(own.zoom, 1);
  page.input->page().pointer("mousePressed", {100, 250}, "left", 1);
  EXPECT_EQ(page.peer()->sent("Input.dispatchMouseEvent").size(), 1u);
}

TEST(WebPageInput, KeysReachTheBrowsedPageAsKeyEventsOnly) {
  using InputKit::PageKey;
  Page page;
  page.start();
  FakeHost host;
  // Nobody browses yet, so the key is dropped, not kept for later: the count of sent events below
  // has no room for it.
  page.input->page().key(PageKey{true, "Enter", "Enter", 13, 0, "\r"});
  EXPECT_TRUE(page.peer()->sent("Input.dispatchKeyEvent").empty());

  page.input->browse(InputKit::BrowseView{&host}, {0, 0, 1, 1});
  struct Case {
    PageKey key;
    const char* type;
    std::optional<std::string> text;
  };
  // A press that carries text goes out as keyDown with it, and one without as rawKeyDown. A
  // release sends no text even where the key holds some, as Enter does here. The modifiers are
  // flags joined into one number.
  const Case cases[] = {
      {{true, "Enter", "Enter", 13, 0, "\r"}, "keyDown", "\r"},
      {{false, "Enter", "Enter", 13, 0, "\r"}, "keyUp", std::nullopt},
      {{true, "Backspace", "Backspace", 8, 0, ""}, "rawKeyDown", std::nullopt},
      {{true, "a", "KeyA", 65, PageKey::control | PageKey::shift, ""}, "rawKeyDown", std::nullopt},
  };
  for (const Case& c : cases) page.input->page().key(c.key);
  const auto sent = page.peer()->sent("Input.dispatchKeyEvent");
  ASSERT_EQ(sent.size(), std::size(cases));
  for (std::size_t index = 0; index < sent.size(); ++index) {
    const Case& c = cases[index];
    const json& params = sent[index]["params"];
    EXPECT_EQ(params["type"], c.type) << c.key.key;
    EXPECT_EQ(params["key"], c.key.key);
    EXPECT_EQ(params["code"], c.key.code);
    EXPECT_EQ(params["windowsVirtualKeyCode"], c.key.virtualKey);
    EXPECT_EQ(params["modifiers"], c.key.modifiers);
    // A text that is absent is told apart from one that is present, as the event should not have
    // the field at all when there is nothing to type.
    EXPECT_EQ(params.contains("text") ? std::optional<std::string>(params["text"]) : std::nullopt,
              c.text)
        << c.key.key << (c.key.down ? " down" : " up");
  }

  page.input->endBrowsing(InputKit::BrowseView{&host});
  page.input->page().key(PageKey{true, "Tab", "Tab", 9, 0, ""});
  EXPECT_EQ(page.peer()->sent("Input.dispatchKeyEvent").size(), std::size(cases));
}

TEST(WebPageInput, ACrashedPageIsToldAndOpenedAgainWhilePicturesGoOn) {
  Page page;
  page.start();
  page.load();
  page.frame(1);
  page.main.advance(0.5);
  page.peer()->tell("Inspector.targetCrashed");
  page.main.runUntilIdle();
  EXPECT_TRUE(page.healthIs(InputHealth::failed("The page stopped. It is being opened again.")));
  // Opened again at once and in the same browser: the clock did not move, and both navigations are
  // counted on one peer.
  EXPECT_EQ(page.navigations().size(), 2u);
  const std::size_t before = page.sink->stills().size();
  page.main.advance(1);
  // One second is two idle turns, and no new picture was handed over, so these stills repeat the
  // one from before the crash.
  EXPECT_TRUE(runUntil(page.main, [&] { return page.sink->stills().size() >= before + 2; }));
  page.load();
  EXPECT_TRUE(page.healthIs(InputHealth::receiving()));
}

TEST(WebPageInput, ABrowserThatEndsIsStartedAgainAtMostOnceARetry) {
  Page page;
  page.start();
  page.main.advance(3);
  page.peer()->end();
  page.main.runUntilIdle();
  EXPECT_TRUE(page.healthIs(InputHealth::failed("The page stopped. It is being opened again.")));
  // The retry is counted from the launch, not from the end: 3 + 6.9 = 9.9 seconds is too early,
  // and the 0.1 below makes the ten. A browser that ends at once is thus not relaunched in a tight
  // loop.
  page.main.advance(6.9);
  EXPECT_EQ(page.browsers.launched(), 1u);
  page.main.advance(0.1);
  EXPECT_TRUE(runUntil(page.main, [&] { return page.browsers.launched() == 2; }));
}

TEST(WebPageInput, ABrowserThatDoesNotStartIsTriedAgainBySelf) {
  Page page;
  page.browsers.failing = true;
  page.input->start(page.sink, [] {});
  EXPECT_TRUE(page.healthIs(InputHealth::failed(
      "The page cannot be shown: the web browser did not start. It is tried again by itself.")));
  page.browsers.failing = false;
  page.main.advance(9.9);
  // The launch that failed is counted too, so the one here is the first try and the second comes
  // at 10 seconds.
  EXPECT_EQ(page.browsers.launched(), 1u);
  page.main.advance(0.1);
  EXPECT_TRUE(runUntil(page.main, [&] { return page.peer() && !page.navigations().empty(); }));
  page.load();
  EXPECT_TRUE(page.healthIs(InputHealth::receiving()));
}

TEST(WebPageInput, AStartAfterAStopSaysStartingAgain) {
  Page page;
  page.start();
  EXPECT_TRUE(page.healthIs(InputHealth::starting()));
  page.stop();
  page.input->start(page.sink, [] {});
  EXPECT_TRUE(runUntil(page.main, [&] { return page.browsers.launched() == 2; }));
  // Both healths are the same, so the second can be seen only by its count; waiting for the latest
  // one would pass on the first.
  EXPECT_TRUE(runUntil(page.main, [&] { return page.sink->healths().size() == 2; }));
  EXPECT_EQ(page.sink->healths(),
            (std::vector<InputHealth>{InputHealth::starting(), InputHealth::starting()}));
}

TEST(WebPageInput, NavigationIsToldToTheBrowsingWindow) {
  Page page;
  page.start();
  page.peer()->answer("Page.getNavigationHistory", [](const json&) {
    // The current entry is the middle one, so there is one to go back to, 5, and one to go forward
    // to, 9.
    return json{{"currentIndex", 1},
                {"entries", json::array({{{"id", 5}, {"url", "a"}},
                                         {{"id", 6}, {"url", lyrics}},
                                         {{"id", 9}, {"url", "c"}}})}};
  });
  page.peer()->tell("Page.frameStartedLoading", {{"frameId", "T"}});
  page.load();
  page.peer()->tell("Page.frameStoppedLoading", {{"frameId", "T"}});
  page.main.runUntilIdle();
  EXPECT_EQ(page.input->address(), lyrics);
  EXPECT_TRUE(page.input->canGoBack());
  EXPECT_TRUE(page.input->canGoForward());
  EXPECT_FALSE(page.input->isLoading());
  page.input->back();
  page.main.runUntilIdle();
  // The scripted history does not move with the step back, so forward is again taken from the
  // middle and leads to 9, not to 6.
  page.input->forward();
  page.main.runUntilIdle();
  const auto steps = page.peer()->sent("Page.navigateToHistoryEntry");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0]["params"]["entryId"], 5);
  EXPECT_EQ(steps[1]["params"]["entryId"], 9);
  page.input->reload();
  page.main.runUntilIdle();
  EXPECT_EQ(page.peer()->sent("Page.reload").size(), 1u);
}

}  // namespace
