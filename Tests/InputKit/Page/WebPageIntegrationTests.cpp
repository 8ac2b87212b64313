/*
 * Drives a web page input with a real Chromium against a local page server and checks what its
 * sink, the server's log and the sound rings receive. An input is started with a sink and a main
 * queue that moves on only while the test turns it, so a test acts, turns the queue until a
 * condition holds or its time is up, and then looks. RealPage ties this together for most tests:
 * it starts the input when made and waits for its stop when destroyed. The sound test builds the
 * same parts by hand.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "../Sound/EngineRings.h"
#include "InputKit/Adapters/Page/PageSound.h"
#include "InputKit/Adapters/Page/WebPageInput.h"
#include "InputKit/Runtime/ProcessTree.h"
#include "InputKit/Runtime/PulseProcesses.h"
#include "PageSink.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Time/HostClock.h"
#include "SmallBrowseHost.h"
#include "Support/PulseAudio/MonitorRecording.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/Web/PageServer.h"

namespace {

using InputKit::WebPageConfig;
using InputKit::WebPageInput;
using StreamBase::InputHealth;
using StreamBase::InputKey;
using TestSupport::PageServer;

// All inputs here share this key, even two alive at once; each has a sink of its own, so what they
// tell does not mix.
const InputKey key{StreamBase::SourceID("web"), 1};

// A page that changes on every frame it draws.
const std::string moving = R"(<html><body style="margin:0"><canvas id=c width=320 height=180>
</canvas><script>
const c = document.getElementById('c').getContext('2d'); let n = 0;
function draw() { n++; c.fillStyle = 'rgb(' + (n % 256) + ',0,0)'; c.fillRect(0, 0, 320, 180);
  requestAnimationFrame(draw); }
requestAnimationFrame(draw);
</script></body></html>)";

// A main queue on the host clock, turned by the test in real time.
struct RealMain {
  // Begins at the host's present time, so that the first turn has only the time since construction
  // to catch up with.
  Platform::ManualMainQueue main{Platform::HostClock::now()};

  // Runs what falls due for `seconds` of real time, or until the condition holds. The clock
  // catches up with the host's in steps of 20 ms at most, so that the condition is looked at
  // between pieces of work due apart even after slow work held the queue up.
  bool runFor(
      double seconds, const std::function<bool()>& until = [] { return false; }) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      // After a hold-up of 50 ms the turns advance by 20 ms, 20 ms and then the rest, with what
      // the sleeps between them added. The lower bound of zero keeps the queue's clock from being
      // turned back.
      main.advance(std::clamp(Platform::HostClock::now().seconds(main.now()), 0.0, 0.02));
      if (until()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One last look, as the condition may have come true during the final sleep. Without a
    // condition the result is false, so a plain runFor(1) is a wait whose result means nothing.
    return until();
  }
};

// The input is given a pointer to the loop's queue, so the loop is declared first: it is made
// before the input, and the destructor can still turn it while the input stops.
struct RealPage {
  RealMain loop;
  std::shared_ptr<InputKitTests::PageSink> sink = std::make_shared<InputKitTests::PageSink>();
  std::shared_ptr<WebPageInput> input;

  RealPage(const std::string& url, double retry = 10,
           std::shared_ptr<InputKit::PageSound> sound = {},
           std::shared_ptr<InputKit::ProcessSoundSystem> system = {},
           InputKit::PageBrowsers browsers = InputKit::chromiumPages(
               {}, {"--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"}))
      : input(WebPageInput::make(
            key, WebPageConfig(Platform::Url(url), 640, 360, std::nullopt),
            StreamBase::CanvasSize(640, 360),
            {std::move(sound), std::move(system), std::move(browsers), &loop.main}, retry)) {
    input->start(sink, [] {});
  }
  ~RealPage() {
    // The input tells that it stopped from its own delivery queue, not the main loop.
    std::atomic<bool> stopped = false;
    // The callback writes to a local variable from another thread, hence the atomic and the wait
    // before the destructor returns.
    input->stop([&] { stopped = true; });
    loop.runFor(20, [&] { return stopped.load(); });
  }
  // Compares only the latest health, so one that is replaced between two looks goes unseen, and
  // one already told is found on the first turn. When time runs out, each health told so far is
  // reported in order, which shows how far the input came.
  bool waitFor(const InputHealth& health, double seconds = 30) {
    const bool told = loop.runFor(seconds, [&] { return sink->lastHealth() == health; });
    if (!told) {
      for (const InputHealth& each : sink->healths()) {
        ADD_FAILURE() << "told " << static_cast<int>(each.kind()) << " " << each.reason();
      }
    }
    return told;
  }
};

TEST(WebPageInputWithChromium, APageOnAirComesAtThirtyPicturesASecondAndTwiceASecondOffAir) {
  PageServer server;
  server.add("/moving", {moving});
  RealPage page(server.url("/moving"));
  ASSERT_TRUE(page.waitFor(InputHealth::receiving()));
  EXPECT_EQ(page.input->address(), server.url("/moving"));
  page.input->onAir(true, 0);
  // A second to settle, so that the change to on air is not part of the count.
  page.loop.runFor(1);
  const std::size_t before = page.sink->pictures().size();
  page.loop.runFor(2);
  const std::size_t active = page.sink->pictures().size() - before;
  // Thirty a second for 2 s is 60; the bounds leave room for a late start and for a picture on
  // either edge of the interval.
  EXPECT_GE(active, 56u) << "pictures in 2 s on air";
  EXPECT_LE(active, 62u);
  ASSERT_FALSE(page.sink->pictures().empty());
  EXPECT_EQ(page.sink->pictures().back().width, 640);
  EXPECT_EQ(page.sink->pictures().back().height, 360);

  page.input->onAir(false, 0);
  page.loop.runFor(1);
  const std::size_t stills = page.sink->stills().size();
  page.loop.runFor(2);
  // Two a second for 2 s is 4, give or take one at the edges. Off air the pages come as stills, so
  // these are counted apart from the pictures.
  EXPECT_GE(page.sink->stills().size() - stills, 3u);
  EXPECT_LE(page.sink->stills().size() - stills, 5u);
}

TEST(WebPageInputWithChromium, AnUnreachablePageIsLoadedOnceItsServerRuns) {
  // The port is chosen while nothing listens on it, and the server made further down takes that
  // same port, so the address the input keeps trying comes alive without being changed.
  const int port = PageServer::closedPort();
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/moving";
  // A retry of 1 second lets the page load soon after the server is up; the sentence awaited below
  // names this interval.
  RealPage page(url, 1);
  EXPECT_TRUE(page.waitFor(
      InputHealth::failed("127.0.0.1 could not be reached. It is tried again every 1 seconds.")));
  EXPECT_TRUE(page.sink->stills().empty());
  PageServer server(port);
  server.add("/moving", {moving});
  EXPECT_TRUE(page.waitFor(InputHealth::receiving()));
  EXPECT_TRUE(page.loop.runFor(3, [&] { return !page.sink->stills().empty(); }));
}

using Host = InputKitTests::SmallBrowseHost;

TEST(WebPageInputWithChromium, FailuresAndRefusalsAreToldInSentences) {
  PageServer server;
  server.add("/gone", {"<html>gone</html>", "text/html", 404});
  // Pop-ups without a click are blocked by the browser itself; one on a click reaches the page.
  server.add("/popup", {"<html><body style='margin:0;height:100%'><script>document.onmousedown = "
                        "() => window.open('http://127.0.0.1:" +
                        std::to_string(server.port()) + "/other')</script></body></html>"});
  server.add("/camera", {"<html><script>navigator.mediaDevices.getUserMedia({video:true})"
                         ".catch(()=>{})</script></html>"});
  server.add("/sign-in", {"<html><input type=password></html>"});
  // Each case sets either `failed` or `notice`. A set `failed` expects the page never to be
  // received; otherwise the page is received and the notice must match.
  struct Case {
    const char* path;
    std::optional<std::string> failed;
    std::optional<std::string> notice;
    bool click = false;
  };
  const Case cases[] = {
      {"/gone", "127.0.0.1 answered that the page cannot be shown (error 404). Check the address.",
       std::nullopt},
      {"/popup", std::nullopt,
       "The page tried to open 127.0.0.1 in a new window. Viewers do not see it.", true},
      {"/camera", std::nullopt, "127.0.0.1 asked to use the camera. Tessary said no."},
      {"/sign-in", std::nullopt,
       "127.0.0.1 is showing a sign-in on air. Hide it if viewers should not see it."},
  };
  for (const Case& c : cases) {
    RealPage page(server.url(c.path));
    // The sign-in notice speaks of a page on air, so the page is put there before anything is
    // awaited.
    page.input->onAir(true, 0);
    if (c.failed) {
      EXPECT_TRUE(page.waitFor(InputHealth::failed(*c.failed))) << c.path;
      // Another second gives an unwanted later health time to arrive, which the comparison of the
      // whole list would then show. A retry after the default 10 seconds would not fall within it.
      page.loop.runFor(1);
      EXPECT_EQ(page.sink->healths(),
                (std::vector<InputHealth>{InputHealth::starting(), InputHealth::failed(*c.failed)}))
          << c.path;
    } else {
      EXPECT_TRUE(page.waitFor(InputHealth::receiving())) << c.path;
      Host host;
      if (c.click) {
        // The view shows the whole page, and the page listens on its whole document, so the test
        // does not hang on the exact point that (10, 10) becomes.
        page.input->browse(InputKit::BrowseView{&host}, {0, 0, 1, 1});
        page.input->page().pointer("mousePressed", {10, 10}, "left", 1);
        page.input->page().pointer("mouseReleased", {10, 10}, "left", 1);
      }
      EXPECT_TRUE(page.loop.runFor(10, [&] { return page.input->notice() == c.notice; }))
          << c.path << ": " << page.input->notice().value_or("no notice");
    }
  }
  // The pop-up was closed before it ever asked the server for its page.
  for (const std::string& request : server.requests()) EXPECT_NE(request, "/other");
}

TEST(WebPageInputWithChromium, NamesFailWithoutAskingAnyNameServerAndFilesAreRefused) {
  RealPage named("http://songs.invalid/");
  EXPECT_TRUE(named.waitFor(InputHealth::failed(
      "songs.invalid could not be reached. It is tried again every 10 seconds.")));
  // This file is present on ordinary Linux systems, so the failure comes from the kind of address
  // and not from a missing file. The first page's queue stands still meanwhile, as each page has
  // its own loop.
  RealPage file("file:///etc/passwd");
  EXPECT_TRUE(
      file.waitFor(InputHealth::failed("The page could not be opened. Check the address.")));
  EXPECT_TRUE(file.sink->stills().empty());
}

// The renderer processes below the browser, by their command lines.
std::vector<pid_t> renderers(pid_t browser) {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  // An empty result is caught by the caller, which asserts that it found something to kill.
  if (proc == nullptr) return found;
  while (const dirent* entry = readdir(proc)) {
    // Entries that are not processes, such as "self", turn into 0 here and are skipped below.
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0 || pid == browser || !InputKit::descendsFrom(pid, {browser})) continue;
    // A process that ended since the folder was read gives no arguments, so it is passed over.
    std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
    // Its arguments, which it may have rewritten into one line.
    for (std::string argument; std::getline(file, argument, '\0');) {
      // A search within the argument, not a comparison, because a rewritten command line arrives
      // as one long piece. Leaving at the first match lists a process once.
      if (argument.find("--type=renderer") != std::string::npos) {
        found.push_back(pid);
        break;
      }
    }
  }
  closedir(proc);
  return found;
}

TEST(WebPageInputWithChromium, ACrashedPageIsToldAndOpenedAgain) {
  PageServer server;
  server.add("/moving", {moving});
  RealPage page(server.url("/moving"));
  ASSERT_TRUE(page.waitFor(InputHealth::receiving()));
  const std::optional<pid_t> browser = page.input->browser();
  ASSERT_TRUE(browser);
  // Which renderer draws the page is not known here, so all of them below this browser are killed.
  // The browser process itself lives on.
  const std::vector<pid_t> killed = renderers(*browser);
  ASSERT_FALSE(killed.empty());
  for (const pid_t renderer : killed) kill(renderer, SIGKILL);
  EXPECT_TRUE(page.waitFor(InputHealth::failed("The page stopped. It is being opened again.")));
  // The failure was the latest health just now, so this one must have been told after the page was
  // opened again.
  EXPECT_TRUE(page.waitFor(InputHealth::receiving()));
  const std::size_t before = page.sink->stills().size();
  // At least two new stills, so that the reopened page is seen to keep coming and not to send a
  // single picture.
  EXPECT_TRUE(page.loop.runFor(5, [&] { return page.sink->stills().size() > before + 1; }));
}

TEST(WebPageInputWithChromium, AClickInTheBrowsingViewLandsOnItsPagePoint) {
  PageServer server;
  server.add("/click", {"<html><body style='margin:0;height:100%'><script>"
                        "document.onmousedown = e => fetch('/clicked?x=' + e.clientX + '&y=' + "
                        "e.clientY);</script></body></html>"});
  RealPage page(server.url("/click"));
  ASSERT_TRUE(page.waitFor(InputHealth::receiving()));
  Host host;
  // The right half of the page in a view half its width: the view's (10, 20) is the page's
  // (330, 20).
  page.input->browse(InputKit::BrowseView{&host}, {0.5, 0, 0.5, 1});
  page.input->page().pointer("mousePressed", {10, 20}, "left", 1);
  page.input->page().pointer("mouseReleased", {10, 20}, "left", 1);
  // The page is 640 wide and the view begins at its half: 0.5 × 640 + 10 = 330. The page reports
  // the point it saw in a request, so the server's log is the proof.
  const auto clicked = [&] {
    const auto requests = server.requests();
    return std::find(requests.begin(), requests.end(), "/clicked?x=330&y=20") != requests.end();
  };
  EXPECT_TRUE(page.loop.runFor(10, clicked));
}

TEST(WebPageInputWithChromium, ALinkClickedToAPageThatCannotBeReachedIsTold) {
  PageServer server;
  // The page itself loads, and only the link leads to a port where nothing listens, so the failure
  // comes from a navigation after the input was already receiving.
  const int closed = PageServer::closedPort();
  server.add("/link", {"<html><body style='margin:0'><a style='display:block;height:100%' "
                       "href='http://127.0.0.1:" +
                       std::to_string(closed) + "/away'>away</a></body></html>"});
  RealPage page(server.url("/link"));
  ASSERT_TRUE(page.waitFor(InputHealth::receiving()));
  Host host;
  page.input->browse(InputKit::BrowseView{&host}, {0, 0, 1, 1});
  page.input->page().pointer("mousePressed", {10, 10}, "left", 1);
  page.input->page().pointer("mouseReleased", {10, 10}, "left", 1);
  EXPECT_TRUE(page.waitFor(
      InputHealth::failed("127.0.0.1 could not be reached. It is tried again every 10 seconds.")));
}

TEST(WebPageInputWithChromium, WordsAndKeysReachTheBrowsedPage) {
  using InputKit::PageKey;
  PageServer server;
  server.add("/form", {"<html><form action='/sent'><input name=w></form><script>"
                       "document.querySelector('input').focus();</script></html>"});
  server.add("/sent", {"<html>sent</html>"});
  RealPage page(server.url("/form"));
  ASSERT_TRUE(page.waitFor(InputHealth::receiving()));
  Host host;
  page.input->browse(InputKit::BrowseView{&host}, {0, 0, 1, 1});
  // The page's script has focused the field, so the text lands there without a click. Backspace
  // then leaves "Grac", and Enter submits the form, whose only field makes the request
  // "/sent?w=Grac".
  page.input->page().insertText("Grace");
  for (const PageKey& pressed : {PageKey{true, "Backspace", "Backspace", 8, 0, ""},
                                 PageKey{false, "Backspace", "Backspace", 8, 0, ""},
                                 PageKey{true, "Enter", "Enter", 13, 0, "\r"},
                                 PageKey{false, "Enter", "Enter", 13, 0, "\r"}}) {
    page.input->page().key(pressed);
  }
  const auto sent = [&] {
    const auto requests = server.requests();
    return std::find(requests.begin(), requests.end(), "/sent?w=Grac") != requests.end();
  };
  EXPECT_TRUE(page.loop.runFor(10, sent));
}

TEST(WebPageInputWithChromium, TheSoundOfAPageOnAirGoesIntoItsRingAndNowhereElse) {
  // A sound server of the test's own, given to the browser, the process lookup and the recording
  // alike, so that nothing else playing on the machine is heard.
  TestSupport::PulseAudioDaemon daemon;
  ASSERT_TRUE(daemon.failure().empty()) << daemon.failure();
  PageServer server;
  server.add("/tone", {"<html><script>const a = new AudioContext(); const o = a.createOscillator();"
                       "const g = a.createGain(); g.gain.value = 0.5; o.frequency.value = 440;"
                       "o.connect(g); g.connect(a.destination); o.start(); a.resume();"
                       "</script></html>"});
  const auto engine = InputKitTests::quietEngine();
  const auto system = std::make_shared<InputKit::PulseProcesses>(daemon.server());
  // The page sound needs the main queue before the input is made, so the parts are put together
  // here without RealPage.
  RealMain main;
  const auto sound = std::make_shared<InputKit::PageSound>(engine, system, main.main);
  const auto sink = std::make_shared<InputKitTests::PageSink>();
  const auto input = WebPageInput::make(
      key, WebPageConfig(Platform::Url(server.url("/tone")), 320, 180, std::nullopt),
      StreamBase::CanvasSize(320, 180),
      {sound, system, InputKit::chromiumPages(daemon.server()), &main.main});
  input->start(sink, [] {});
  ASSERT_TRUE(main.runFor(20, [&] { return sink->lastHealth() == InputHealth::receiving(); }));
  input->onAir(true, 0);
  ASSERT_TRUE(main.runFor(20, [&] { return sound->taken() == key; }));
  const auto hasRing = [&] { return !InputKitTests::ringsOf(*engine, key).empty(); };
  EXPECT_TRUE(hasRing());
  // Heard in the ring once the settling is over; never on the server's own sink.
  auto recording = std::async(std::launch::async, [&] {
    // Recording takes 1.5 s and has a thread of its own, because this one must keep turning the
    // main queue for the sound to be moved.
    return TestSupport::MonitorRecording::record(daemon.server(), daemon.monitor(), 48000, 1.5);
  });
  // 9600 frames are 0.2 s at 48000 a second, which holds 88 whole periods of 440 Hz. The page
  // plays at a gain of 0.5, so 0.3 is well above silence and leaves room for loss on the way.
  const auto ringHearsTheTone = [&] {
    const auto rings = InputKitTests::ringsOf(*engine, key);
    if (rings.empty() || rings.back()->store.written.now() < 9600) return false;
    return InputKitTests::toneAmplitude(InputKitTests::lastFrames(*rings.back(), 9600), 2, 0, 48000,
                                        440) > 0.3;
  };
  EXPECT_TRUE(main.runFor(5, ringHearsTheTone));
  // Outlasts the 1.5 s recording, so that get() hardly blocks and the queue is not left standing.
  main.runFor(1.6);
  const TestSupport::MonitorRecording played = recording.get();
  ASSERT_TRUE(played.failure.empty()) << played.failure;
  EXPECT_LT(played.amplitude(0, 440, 0, played.samples.size() / 2), 0.01);

  input->onAir(false, 0);
  // The key is given up before the ring is: at this moment the sound is still leaving, and the
  // ring goes within the next half second.
  ASSERT_TRUE(main.runFor(5, [&] { return !sound->taken(); }));
  EXPECT_TRUE(sound->isLeaving());
  EXPECT_TRUE(main.runFor(0.5, [&] { return !hasRing(); }));
  std::atomic<bool> stopped = false;
  input->stop([&] { stopped = true; });
  main.runFor(20, [&] { return stopped.load(); });
}

}  // namespace
