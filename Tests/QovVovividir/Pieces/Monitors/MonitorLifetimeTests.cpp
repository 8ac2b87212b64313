#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Pieces/Monitors/MonitorStill.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Pieces/Monitors/ScriptedFeed.h"

namespace {

using namespace MonitorTests;
using QovVovividir::MonitorView;

// Monitors made, resized, hidden, shown and destroyed on the main thread while the feed's
// thread hands frames to their sinks without pause and their couriers convert and wake them:
// every sink the feed still calls must find its box alive, and every wake a widget still
// there. Meaningful under the thread sanitizer, which sees each of those hand-overs.
TEST(MonitorLifetime, MonitorsComeAndGoWhileFramesArrive) {
  Platform::ManualMainQueue main;
  ScriptedFeed feed;
  QWidget screen;
  screen.resize(640, 360);
  screen.show();
  feed.run(nv12(640, 360, {126, 110, 150}));

  std::vector<std::unique_ptr<MonitorView>> monitors;
  for (int round = 0; round < 40; ++round) {
    auto monitor = std::make_unique<MonitorView>(main, feed.feed(), Qt::white, "monitor", &screen);
    if (round % 5 == 0) monitor->setProperty(QovVovividir::monitorStillProperty, true);
    monitor->setGeometry(0, 0, 160 + 8 * round, 90 + round);
    monitor->show();
    monitors.push_back(std::move(monitor));
    QApplication::processEvents();
    main.advance(0.25);
    if (round % 3 == 0) monitors.front()->resize(200, 100);
    if (round % 4 == 1) monitors.back()->hide();
    if (round % 4 == 2) monitors.back()->show();
    // Most go soon, some stay for a while.
    if (monitors.size() > 3) monitors.erase(monitors.begin() + (round % 3));
  }
  // Frames reached the live ones meanwhile.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return std::any_of(monitors.begin(), monitors.end(),
                       [](const auto& each) { return each->liveCounts().shown > 0; });
  }));
  monitors.clear();
  feed.stop();
  QApplication::processEvents();

  std::vector<int> attached = feed.attached();
  std::vector<int> detached = feed.detached();
  std::sort(detached.begin(), detached.end());
  EXPECT_EQ(detached, attached) << "each token detached once";
  EXPECT_EQ(feed.sinkCount(), 0U);
}

}  // namespace
