/*
 * Times the two legs of a web page picture's way to the screen and reports each as a median and a
 * 99th percentile. The conversion is timed first, on a buffer filled here. Then a real browser
 * page runs in a bench studio: the loop waits for the host's converted count to rise and times
 * from there until its shown count rises. Nothing moves by itself, so the code must turn both the
 * studio's queue and Qt's events. The benchmark's own time includes the wait for each picture, so
 * the counters hold the figures to read.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BenchStudio.h"
#include "InputKit/Adapters/Page/PageBrowsers.h"
#include "InputKit/Adapters/Page/WebPageInput.h"
#include "QovVovividir/Kit/Pictures/PictureImage.h"
#include "QovVovividir/Layers/Browse/PageHost.h"
#include "Studio/Support/InputActionsFixture.h"
#include "Support/Web/PageServer.h"

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Takes its own copy of the times, since it sorts them. With 120 times the median is the one at
// index 60 and the 99th percentile the one at index 118. An empty list adds no counters.
void report(benchmark::State& state, const char* name, std::vector<double> times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters[std::string(name) + "_median_ms"] = times[times.size() / 2];
  state.counters[std::string(name) + "_p99_ms"] =
      times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

// A page that changes at every frame, so that its browser sends a picture each time.
const char* moving = R"(<!doctype html><html><body style="margin:0;background:#246">
<div id="bar" style="position:absolute;top:300px;height:120px;background:#fc6;width:10px"></div>
<script>
let width = 10;
function step() { width = (width + 7) % 1200; bar.style.width = width + 'px'; requestAnimationFrame(step); }
requestAnimationFrame(step);
</script></body></html>)";

// A 1280 × 720 picture of the page, as the studio receives it in Chromium, from the browse
// watcher to the end of the host's paint at 1180 × 664: the courier's conversion, and the main
// thread's share (the wake the conversion posts to the end of the paint).
void BM_BrowsePicture(benchmark::State& state) {
  // The conversion alone, on this thread: what the courier does with each picture.
  const auto page = Platform::PixelBuffer::make(1280, 720, Platform::PixelFormat::bgra);
  const Platform::PixelPlane& plane = page->plane(0);
  // The rows are filled one by one because bytesPerRow may be larger than the 1280 × 4 = 5120
  // bytes of pixels in a row.
  for (std::int64_t row = 0; row < plane.rows; ++row) {
    std::memset(plane.data + row * static_cast<std::int64_t>(plane.bytesPerRow), 0x60,
                static_cast<std::size_t>(plane.width * 4));
  }
  // Made once, outside the timed loop, so that setting up the target image does not count as
  // conversion.
  QImage into(1180, 664, QImage::Format_ARGB32_Premultiplied);
  std::vector<double> conversions;
  for (int each = 0; each < 200; ++each) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(QovVovividir::PictureImage::convert(*page, into));
    conversions.push_back(milliseconds(Clock::now() - start));
  }

  // Declared before the studio, so the server is still there while the studio and its browser are
  // taken down.
  TestSupport::PageServer server;
  server.add("/", {moving});
  using InputActionsFixtures::record;
  using InputActionsFixtures::withUrl;
  Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
  inputs.push_back(withUrl(record("page", "Page", RigFixtures::Kind::webPage), server.url("/")));
  auto studio = std::make_unique<ViewBenchmarks::BenchStudio>(LiveKeysFixtures::keyShow(2), inputs);
  studio->maker->real = [&](const StreamBase::InputKey& key, const InputKit::InputConfig& config)
      -> std::shared_ptr<InputKit::Input> {
    const auto* shown = config.as<InputKit::WebPageConfig>();
    // Only the page gets a real input from here; for the church's other inputs this returns null.
    if (shown == nullptr) return nullptr;
    // The resolver rule makes every host name but the loopback address fail, so the page cannot
    // reach the network and the timing does not depend on it.
    return InputKit::WebPageInput::make(
        key, *shown, StreamBase::CanvasSize::hd,
        {nullptr, nullptr,
         InputKit::chromiumPages({}, {"--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"}),
         &studio->main});
  };
  // The same id as the record added to the inputs above; it ties the host to that page.
  const StreamBase::SourceID source("page");
  studio->rig->inputs().keepBrowsing(source);
  QWidget window;
  window.resize(1180, 664);
  auto* host = new QovVovividir::PageHost(*studio->rig, source, &window);
  host->setGeometry(window.rect());
  window.show();
  // The studio's queue turned in step with the clock, as the app's loop turns it.
  auto last = Clock::now();
  const auto turn = [&] {
    const auto now = Clock::now();
    // One turn advances the queue by at most 20 ms. After a gap of 50 ms it advances 20 and the
    // other 30 are dropped, because last is set to now.
    studio->main.advance(std::min(std::chrono::duration<double>(now - last).count(), 0.02));
    last = now;
  };
  const auto until = [&](const std::function<bool()>& done) {
    const auto start = Clock::now();
    // Gives up after 30 seconds; the condition is then asked once more for the answer.
    while (!done() && Clock::now() - start < std::chrono::seconds(30)) {
      turn();
      QApplication::processEvents();
      host->setPart(QRectF(0, 0, 1, 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  };
  // At least four pictures must have been shown, which keeps the browser's start out of the
  // timings.
  if (!until([&] { return host->pictureCounts().shown > 3; })) {
    state.SkipWithError("the page sent no pictures");
    return;
  }

  std::vector<double> mainThread;
  for (auto _ : state) {
    const auto before = host->pictureCounts();
    // Qt's events are left alone in this wait, so the wake posted by the conversion is still
    // pending when the clock starts.
    while (host->pictureCounts().converted == before.converted) {
      turn();
      std::this_thread::yield();
    }
    const auto start = Clock::now();
    while (host->pictureCounts().shown == before.shown) QCoreApplication::sendPostedEvents();
    // Holds the delivery of posted events up to the rise of the shown count, without the wait for
    // the page's next frame.
    mainThread.push_back(milliseconds(Clock::now() - start));
  }
  report(state, "main", std::move(mainThread));
  report(state, "conversion", std::move(conversions));
  delete host;
  studio->rig->inputs().keepBrowsing(std::nullopt);
  until([&] { return studio->maker->realInputsEnded(); });
}
BENCHMARK(BM_BrowsePicture)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
