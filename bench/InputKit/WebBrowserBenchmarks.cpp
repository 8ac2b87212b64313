// What a web page costs the computer while it runs: the cores its browser's process tree uses
// (the browser and every process below it, read from /proc) for a 1080p page that changes on
// every frame, handed on at 30 pictures a second from the screencast (on air) and twice a second
// from screenshots (off air), and the pictures a second that reach the sink; beside it, the
// browser alone asked for a screenshot twice a second, without the input around it. Each
// iteration watches the page for two seconds of real time; the page comes from a local web
// server.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Figures.h"
#include "InputKit/Adapters/Page/WebPageInput.h"
#include "InputKit/Runtime/ProcessTree.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Time/HostClock.h"
#include "Platform/Web/ChromiumBrowser.h"
#include "Platform/Web/DevToolsClient.h"
#include "StreamBase/InputSink.h"
#include "Support/Web/PageServer.h"

namespace {

const std::string moving = R"(<html><body style="margin:0"><canvas id=c width=1920 height=1080>
</canvas><script>
const c = document.getElementById('c').getContext('2d'); let n = 0;
function draw() { n++; c.fillStyle = 'rgb(' + (n % 256) + ',' + (n * 7 % 256) + ',90)';
  c.fillRect(0, 0, 1920, 1080); c.fillStyle = '#fff'; c.font = '120px sans-serif';
  c.fillText('Amazing grace ' + n, 100 + n % 400, 540); requestAnimationFrame(draw); }
requestAnimationFrame(draw);
</script></body></html>)";

// Counts what reaches it; lets every buffer go at once.
class CountingSink final : public StreamBase::InputSink {
 public:
  void video(const StreamBase::VideoFrame&, const StreamBase::InputKey&) override { ++pictures; }
  void still(const std::optional<StreamBase::VideoFrame>& frame,
             const StreamBase::InputKey&) override {
    if (frame) ++pictures;
  }
  void health(const StreamBase::InputHealth& health, const StreamBase::InputKey&) override {
    receiving = health == StreamBase::InputHealth::receiving();
  }

  std::atomic<std::size_t> pictures = 0;
  std::atomic<bool> receiving = false;
};

// The processor seconds the process and everything below it have used so far.
double treeSeconds(pid_t root) {
  static const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  double seconds = 0;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return 0;
  while (const dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0 || !InputKit::descendsFrom(pid, {root})) continue;
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    // After the name: state, then fields 4 to 13, then user and system time.
    std::istringstream fields(stat.substr(close + 2));
    std::string skipped;
    for (int field = 3; field <= 13; ++field) fields >> skipped;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    seconds += (user + system) / ticks;
  }
  closedir(proc);
  return seconds;
}

// A main queue on the host clock, turned in real time for that long or until the condition
// holds.
template <class Until>
bool runFor(Platform::ManualMainQueue& main, double seconds, Until&& until) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    main.advance(std::max(0.0, Platform::HostClock::now().seconds(main.now())));
    if (until()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return until();
}

void browserTree(benchmark::State& state) {
  const bool onAir = state.range(0) != 0;
  TestSupport::PageServer server;
  server.add("/moving", {moving});
  Platform::ManualMainQueue main{Platform::HostClock::now()};
  const auto sink = std::make_shared<CountingSink>();
  const StreamBase::InputKey key{StreamBase::SourceID("bench"), 1};
  const auto input = InputKit::WebPageInput::make(
      key, InputKit::WebPageConfig(Platform::Url(server.url("/moving")), 1920, 1080, std::nullopt),
      StreamBase::CanvasSize::hd, {nullptr, nullptr, InputKit::chromiumPages({}), &main});
  input->start(sink, [] {});
  if (!runFor(main, 30, [&] { return sink->receiving.load(); }) || !input->browser()) {
    state.SkipWithError("the page did not load");
  } else {
    input->onAir(onAir, 0);
    runFor(main, 1, [] { return false; });
    std::vector<double> cores;
    std::vector<double> rates;
    for (auto _ : state) {
      const double used = treeSeconds(*input->browser());
      const std::size_t pictures = sink->pictures.load();
      const auto start = std::chrono::steady_clock::now();
      runFor(main, 2, [] { return false; });
      const double spent =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      cores.push_back((treeSeconds(*input->browser()) - used) / spent);
      rates.push_back(static_cast<double>(sink->pictures.load() - pictures) / spent);
    }
    InputKitBenchmarks::reportFigures(state, rates, "pictures_per_s");
    InputKitBenchmarks::reportFigures(state, std::move(cores), "cores");
  }
  bool stopped = false;
  input->stop([&] { stopped = true; });
  runFor(main, 20, [&] { return stopped; });
}

// Off air by screenshots: the browser itself, told to lay the page out and load it, then asked
// for a quality-80 JPEG every half second.
void screenshotTree(benchmark::State& state) {
  TestSupport::PageServer server;
  server.add("/moving", {moving});
  std::atomic<int> answered = 0;
  std::string session;
  std::mutex mutex;
  std::condition_variable told;
  Platform::DevToolsClient client([](Platform::DevToolsMessage&&) {});
  Platform::ChromiumBrowser::Options options;
  options.width = 1920;
  options.height = 1080;
  options.extraArguments = {"--mute-audio"};
  auto browser = Platform::ChromiumBrowser::launch(
      options, {[&](Platform::DevToolsMessage&& message) { client.receive(std::move(message)); },
                [](const std::string&) {}});
  if (!browser) return state.SkipWithError("the browser did not start");
  const std::shared_ptr<Platform::ChromiumBrowser> peer = std::move(*browser);
  client.connect(peer);
  const auto await = [&](const std::string& method, nlohmann::json params, const std::string& to) {
    // Kept by the reply too, which may come after the wait gave up.
    const auto answer = std::make_shared<std::optional<Platform::DevToolsMessage>>();
    client.command(method, std::move(params), to,
                   [&, answer](const Platform::DevToolsMessage& got) {
                     std::lock_guard<std::mutex> hold(mutex);
                     *answer = got;
                     told.notify_all();
                   });
    std::unique_lock<std::mutex> hold(mutex);
    told.wait_for(hold, std::chrono::seconds(20), [&] { return answer->has_value(); });
    return *answer;
  };
  const auto target = await("Target.createTarget", {{"url", "about:blank"}}, {});
  if (!target) return state.SkipWithError("no page");
  const auto attached =
      await("Target.attachToTarget",
            {{"targetId", target->body.value("targetId", "")}, {"flatten", true}}, {});
  if (!attached) return state.SkipWithError("no session");
  session = attached->body.value("sessionId", "");
  await("Emulation.setDeviceMetricsOverride",
        {{"width", 1920}, {"height", 1080}, {"deviceScaleFactor", 1}, {"mobile", false}}, session);
  await("Page.navigate", {{"url", server.url("/moving")}}, session);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  std::vector<double> cores;
  std::vector<double> rates;
  for (auto _ : state) {
    const double used = treeSeconds(peer->process());
    const int before = answered.load();
    const auto start = std::chrono::steady_clock::now();
    for (int shot = 0; shot < 4; ++shot) {
      const auto due = start + std::chrono::milliseconds(500 * (shot + 1));
      client.command("Page.captureScreenshot", {{"format", "jpeg"}, {"quality", 80}}, session,
                     [&](const Platform::DevToolsMessage&) { ++answered; });
      std::this_thread::sleep_until(due);
    }
    const double spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cores.push_back((treeSeconds(peer->process()) - used) / spent);
    rates.push_back(static_cast<double>(answered.load() - before) / spent);
  }
  InputKitBenchmarks::reportFigures(state, rates, "pictures_per_s");
  InputKitBenchmarks::reportFigures(state, std::move(cores), "cores");
  client.connect(nullptr);
}

}  // namespace

BENCHMARK(screenshotTree)
    ->Name("WebPage/ScreenshotTree1080pTwiceASecond")
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(browserTree)
    ->Name("WebPage/BrowserTree1080p")
    ->ArgName("onAir")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(10)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
