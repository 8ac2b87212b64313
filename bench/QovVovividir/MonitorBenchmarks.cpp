/*
 * Measures the cost of showing video in a monitor at three depths: converting one frame, the main
 * thread's turn that paints it, and a whole studio driving up to four monitors for a minute. The
 * first two collect one time per iteration and hand the list to `reportTimes`, beside the
 * library's own timing. The last reads running totals before and after the minute and reports
 * differences, while a probe attached to the live picture counts allocations on the thread that
 * calls it.
 */
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <time.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/PictureImage.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Pieces/Monitors/ScriptedFeed.h"
#include "QovVovividir/Plumbing/QtMainQueue.h"
#include "Studio/Support/RigFixture.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using QovVovividir::MonitorView;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// The median and the 99th percentile of the times, as counters of the benchmark.
void reportTimes(benchmark::State& state, std::vector<double> times) {
  // Without this, `times.size() - 1` below would wrap round and the lookups would read past an
  // empty list.
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  // With an even count this is the upper of the two middle times: 200 times give index 100 here
  // and index 198 for the 99th percentile.
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

// The courier's work for one frame: a 1920 × 1080 NV12 picture into a monitor's picture of
// the width given (16:9).
void BM_MonitorConvert(benchmark::State& state) {
  const auto frame = MonitorTests::nv12(1920, 1080, {126, 110, 150});
  const int width = static_cast<int>(state.range(0));
  // Made once, outside the loop, so the times hold the conversion and not the allocation of the
  // picture. A width of 960 gives a height of 540.
  QImage into(width, width * 9 / 16, QImage::Format_ARGB32_Premultiplied);
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = Clock::now();
    const bool converted = QovVovividir::PictureImage::convert(*frame, into);
    times.push_back(milliseconds(Clock::now() - start));
    benchmark::DoNotOptimize(converted);
  }
  reportTimes(state, std::move(times));
}
BENCHMARK(BM_MonitorConvert)->Arg(960)->Arg(1920)->Unit(benchmark::kMillisecond);

// The main thread's share of one live picture: from the wake the courier posts to the end of
// the monitor's paint (with the backing store's flush), 1920 × 1080 frames into a monitor of
// the width given. The feed and the courier's conversion are outside the time.
void BM_MonitorPaint(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  QovVovividir::QtMainQueue main;
  MonitorTests::ScriptedFeed feed;
  QWidget screen;
  screen.resize(width, width * 9 / 16);
  // `screen` owns the monitor as its parent. Being declared after the queue and the feed, it is
  // destroyed before them, so the monitor never outlives what it was built on.
  auto* monitor =
      new MonitorView(main, feed.feed(), QovVovividir::Theme::red(), "live.monitor", &screen);
  monitor->setGeometry(screen.rect());
  screen.show();
  QApplication::processEvents();
  const auto frame = MonitorTests::nv12(1920, 1080, {126, 110, 150});
  std::vector<double> times;
  for (auto _ : state) {
    // Both counts are read before the frame is sent, since the two waits below recognise this
    // frame by a change from these values.
    const std::int64_t converted = monitor->liveCounts().converted;
    const std::int64_t shown = monitor->liveCounts().shown;
    // The wait that follows yields without handling Qt events, so the main thread's work for this
    // frame stays queued until the clock starts.
    feed.send(frame);
    while (monitor->liveCounts().converted == converted) std::this_thread::yield();
    // The conversion is already counted here. The loop below delivers posted events until the
    // shown count moves, going round again if the wake has not been posted yet.
    const auto start = Clock::now();
    while (monitor->liveCounts().shown == shown) QCoreApplication::sendPostedEvents();
    times.push_back(milliseconds(Clock::now() - start));
  }
  reportTimes(state, std::move(times));
}
BENCHMARK(BM_MonitorPaint)->Arg(960)->Arg(1920)->Unit(benchmark::kMillisecond);

// Counts what the drawing thread allocates between its first call and the one after `stop`.
struct DrawingThreadProbe {
  // Set by the main thread to ask for the totals; `done` is the answer. The totals may be read
  // once `done` is true.
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};
  std::atomic<std::int64_t> calls{0};
  std::atomic<std::int64_t> unbounded{0};
  std::atomic<std::int64_t> releases{0};
  // The baseline, a plain field because only `call` touches it. The difference means something
  // only while every call comes from the same thread.
  TestSupport::ThreadAllocations first;

  void call() {
    // Later frames leave the finished totals alone until the probe is detached.
    if (done.load()) return;
    const auto now = TestSupport::ThreadAllocations::current();
    // `fetch_add` returns the count before the addition, so only the first call sees 0 and sets
    // the baseline.
    if (calls.fetch_add(1) == 0) first = now;
    if (!stop.load()) return;
    unbounded.store(now.since(first).unbounded());
    releases.store(now.since(first).releases);
    // Stored last, so a thread that sees `done` also sees both totals complete.
    done.store(true);
  }
};

// Processor time used by the calling thread, which stands still while the thread sleeps. Both
// readings of a difference must therefore be taken on the same thread.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A church's studio at 1080p30 through the rig, the real renderer ticking, with four live
// monitors (Live, Next and two scenes) in a window, Qt's loop running for 60 s.
void BM_FourMonitors(benchmark::State& state) {
  for (auto _ : state) {
    TestSupport::TemporaryFolder folder;
    QovVovividir::QtMainQueue main;
    const Studio::Folders folders{folder / "Tessary", folder / "Recordings"};
    SetupStore::Defaults defaults{folder / "defaults.json"};
    auto lock = std::make_shared<Studio::VolunteerLock>(Studio::SecretStore::memory(), defaults);
    auto maker = std::make_shared<RigFixtures::ScriptedInputMaker>();
    std::unique_ptr<Studio::Rig> rig = Studio::Rig::open(
        "Monitor benchmarks", "St Anne's", folders, lock, RigFixtures::churchInputs(),
        [maker](std::shared_ptr<SoundKit::SoundEngine>) { return maker; }, defaults,
        Studio::SecretStore::memory(), false, StreamBase::CanvasSize::hd, main,
        [](const Telemetry::TelemetryEvent&) {});

    QWidget screen;
    screen.resize(1940, 560);
    std::vector<MonitorView*> monitors;
    std::vector<StreamBase::RenderTarget> targets{StreamBase::RenderTarget::live(),
                                                  StreamBase::RenderTarget::next()};
    for (const SceneCore::Scene& scene : rig->scenes()) {
      // Stops at four targets, which is also the length of `names` below. A show with fewer than
      // two scenes gets fewer monitors.
      if (targets.size() == 4) break;
      targets.push_back(StreamBase::RenderTarget::scene(scene.id));
    }
    for (std::size_t index = 0; index < targets.size(); ++index) {
      auto* monitor = new MonitorView(main, *rig, targets[index], QovVovividir::Theme::red(),
                                      "monitor", &screen);
      // Two columns and two rows: index 3 lands at x 970, y 280.
      monitor->setGeometry(static_cast<int>(index % 2) * 970, static_cast<int>(index / 2) * 280,
                           480, 270);
      monitors.push_back(monitor);
    }
    screen.show();
    QApplication::processEvents();

    DrawingThreadProbe probe;
    // The callback holds a reference to `probe`, so it has to be detached before `probe` goes out
    // of scope.
    const int token = rig->monitors().attach(
        StreamBase::RenderTarget::live(), [&probe](const StreamBase::VideoFrame&) { probe.call(); });
    const RenderKit::RenderStats before = rig->engine().renderer().stats();
    std::vector<std::int64_t> shownBefore;
    // Pictures shown while the window was opening are subtracted through these, so the rates cover
    // the measured minute.
    for (MonitorView* monitor : monitors) shownBefore.push_back(monitor->liveCounts().shown);
    const double busyBefore = threadSeconds();
    const auto start = Clock::now();
    QEventLoop loop;
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    // Read before the probe is stopped, so the busy wait for its answer does not count as main
    // thread work.
    const double busy = threadSeconds() - busyBefore;
    // The probe answers on the next live frame after this, and the loop keeps handling events
    // until then.
    probe.stop.store(true);
    while (!probe.done.load()) QApplication::processEvents();
    rig->monitors().detach(token);
    const RenderKit::RenderStats after = rig->engine().renderer().stats();

    state.counters["live_frames"] = static_cast<double>(after.frames - before.frames);
    state.counters["late"] = static_cast<double>(after.late - before.late);
    state.counters["repeated"] = static_cast<double>(after.repeated - before.repeated);
    state.counters["late_or_repeated"] =
        static_cast<double>(after.lateOrRepeated - before.lateOrRepeated);
    const char* names[] = {"live", "next", "scene1", "scene2"};
    for (std::size_t index = 0; index < monitors.size(); ++index) {
      const MonitorView::LiveCounts counts = monitors[index]->liveCounts();
      state.counters[std::string(names[index]) + "_per_s"] =
          static_cast<double>(counts.shown - shownBefore[index]) / wall;
      // Unlike the rate above, the dropped and received counts run from the monitor's creation,
      // with nothing subtracted.
      state.counters[std::string(names[index]) + "_dropped"] = static_cast<double>(counts.dropped);
      // What the engine delivered: a scene's still preview comes only when it is drawn again.
      state.counters[std::string(names[index]) + "_received"] = static_cast<double>(counts.received);
    }
    state.counters["render_allocations"] = static_cast<double>(probe.unbounded.load());
    state.counters["render_releases"] = static_cast<double>(probe.releases.load());
    // Processor seconds over wall seconds: 6 s busy in a 60 s run gives 0.1.
    state.counters["main_busy_share"] = busy / wall;

    // The monitors were built on the rig, so they go before it shuts down. Deleting a child also
    // removes it from `screen`, which will not delete it again.
    for (MonitorView* monitor : monitors) delete monitor;
    rig->shutdown();
  }
}
// One iteration, since each builds a studio and runs for a minute.
BENCHMARK(BM_FourMonitors)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
