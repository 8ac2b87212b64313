/*
 * Runs QtMainQueue on the real Qt event loop of the thread the tests run on. Queued work waits
 * until QTest::qWaitFor or processEvents turns that loop, so a test can hand work over first and
 * then choose when it runs. The callbacks write to the test's locals without a lock because they
 * run on that same thread.
 */
#include "QovVovividir/Plumbing/QtMainQueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

namespace {

using QovVovividir::QtMainQueue;

// Waiting here is for the loop to run what it was given: each wait ends as soon as the
// condition holds, and its limit only bounds a failure.
constexpr int failureLimitMs = 5000;

TEST(QtMainQueue, WorkFromAnotherThreadRunsOnTheLoopInTheOrderItCame) {
  QtMainQueue queue;
  std::vector<int> order;
  std::vector<bool> onLoop;
  std::thread sender([&] {
    for (int each = 0; each < 50; ++each) {
      // The number is captured by value: the loop variable has moved on, or is gone, by the time
      // the work runs.
      queue.async([&, each] {
        order.push_back(each);
        onLoop.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
      });
    }
  });
  sender.join();
  ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 50; }, failureLimitMs));
  for (int each = 0; each < 50; ++each) EXPECT_EQ(order[each], each);
  EXPECT_EQ(std::count(onLoop.begin(), onLoop.end(), false), 0);
}

TEST(QtMainQueue, TimedWorkRunsNoEarlierThanDueAndCancelledWorkNever) {
  QtMainQueue queue;
  const auto start = queue.now();
  Platform::MediaTime ranAt{};
  bool ran = false;
  bool cancelledRan = false;
  // Due at 0.01 s, ahead of the 0.05 s work awaited below, so its time has passed when the flag is
  // checked.
  Platform::ScheduledWork cancelled = queue.after(0.01, [&] { cancelledRan = true; });
  cancelled.cancel();
  // Handed over from another thread, as a worker's timeout is.
  std::thread([&] {
    (void)queue.after(0.05, [&] {
      ranAt = queue.now();
      ran = true;
    });
  }).join();
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, failureLimitMs));
  EXPECT_GE(ranAt.seconds() - start.seconds(), 0.05);
  EXPECT_FALSE(cancelledRan);
}

TEST(QtMainQueue, RepeatingWorkStopsWhenItsTimerGoes) {
  QtMainQueue queue;
  int runs = 0;
  // Held by pointer so that the test can destroy the timer at a chosen moment.
  auto timer = std::make_unique<Platform::RepeatingTimer>(queue.repeating(0.005, [&] { ++runs; }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs >= 3; }, failureLimitMs));
  timer.reset();
  const int atEnd = runs;
  // The marker comes 0.05 s later, ten periods of 0.005 s, which gives a timer still alive time to
  // raise the count.
  bool later = false;
  (void)queue.after(0.05, [&] { later = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, failureLimitMs));
  EXPECT_EQ(runs, atEnd);
}

TEST(QtMainQueue, WorkNotRunWhenTheQueueEndsIsDropped) {
  bool ran = false;
  {
    QtMainQueue queue;
    queue.async([&] { ran = true; });
    (void)queue.after(0, [&] { ran = true; });
  }
  // The loop has not turned since the work was queued, so anything that outlived the queue would
  // run here.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(ran);
}

}  // namespace
