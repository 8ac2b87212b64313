#include <gtest/gtest.h>

#include <pthread.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Support/RigFixture.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace {

using QovVovividir::MonitorView;
using StreamBase::RenderTarget;

// A sink on the live target that counts what the thread calling it (the drawing thread)
// allocates from its first call to its `frames`-th.
struct DrawingThreadProbe {
  explicit DrawingThreadProbe(std::int64_t count) : frames(count) {}

  void call() {
    if (done.load()) return;
    const auto now = TestSupport::ThreadAllocations::current();
    const std::int64_t made = calls.fetch_add(1);
    if (made == 0) {
      first = now;
      pthread_getname_np(pthread_self(), thread.data(), thread.size());
    }
    if (made + 1 < frames) return;
    const auto since = now.since(first);
    unbounded.store(since.unbounded());
    done.store(true);
  }

  const std::int64_t frames;
  std::atomic<std::int64_t> calls{0};
  std::atomic<bool> done{false};
  std::atomic<std::int64_t> unbounded{0};
  std::array<char, 16> thread{};        // written before `done`, read after it
  TestSupport::ThreadAllocations first;  // the drawing thread's own
};

class MonitorsOverTheRig : public RigFixtures::RigTest {};

TEST_F(MonitorsOverTheRig, LiveAndNextFramesReachTheirMonitorsWithoutTheDrawingThreadAllocating) {
  open();
  QWidget screen;
  screen.resize(980, 280);
  auto* live = new MonitorView(main, *rig, RenderTarget::live(), QovVovividir::Theme::red(),
                               "live.monitor", &screen);
  live->setGeometry(0, 0, 480, 270);
  auto* next = new MonitorView(main, *rig, RenderTarget::next(), QovVovividir::Theme::amber(),
                               "next.monitor", &screen);
  next->setGeometry(490, 0, 480, 270);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
  EXPECT_EQ(live->pictureRect(), QRectF(0, 0, 480, 270)) << "the rig's 1080p canvas";

  // The studio's own picture, its words white on black, fills each monitor's picture area once
  // the inputs' first pictures are drawn.
  const auto showsTheWords = [](MonitorView& monitor) {
    const QImage picture = monitor.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int white = 0;
    for (int y = 100; y < 170; ++y) {
      for (int x = 100; x < 380; ++x) white += picture.pixelColor(x, y).lightness() > 240 ? 1 : 0;
    }
    return white > 100;
  };
  DrawingThreadProbe probe(90);
  const int token = rig->monitors().attach(
      RenderTarget::live(), [&probe](const StreamBase::VideoFrame&) { probe.call(); });
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        main.runUntilIdle();
        return probe.done.load() && live->liveCounts().shown >= 30 &&
               next->liveCounts().shown >= 3 && showsTheWords(*live) && showsTheWords(*next);
      },
      20000));
  rig->monitors().detach(token);

#ifndef TESSARY_THREAD_SANITIZER
  // Under the thread sanitizer the drawing thread falls far behind and its catching up is not
  // what this checks.
  EXPECT_EQ(probe.unbounded.load(), 0) << "allocations on " << probe.thread.data();
#endif
  ViewTests::saveGrab(screen, "Monitors", "live and next over the rig");
}

}  // namespace
