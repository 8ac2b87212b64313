/*
 * Runs a main queue's loop on the test's own thread against the real clock, and checks the order
 * of work, wake-ups, quitting, timers and release. Handing work over only queues it; it runs
 * inside run or runFor, which return on a quit or, for runFor, when the time is up. Generous upper
 * bounds on the time taken leave room for a slow machine.
 */
#include "Platform/Dispatch/LoopMainQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Platform::LoopMainQueue;

TEST(LoopMainQueue, RunsWorkInOrderOnTheLoopThreadAndTimedWorkInDueOrder) {
  LoopMainQueue queue;
  std::vector<std::string> ran;
  std::vector<bool> onLoop;
  const auto record = [&](std::string what) {
    return [&, what] {
      ran.push_back(what);
      onLoop.push_back(queue.isCurrent());
    };
  };
  queue.after(0.03, record("after 0.03"));
  queue.after(0.01, record("after 0.01"));
  queue.async(record("first"));
  queue.async([&] {
    record("second")();
    // Work queued from within work goes behind what is already due and still comes before the
    // timed work, whose earliest deadline is 10 ms away.
    queue.async(record("handed over by work"));
  });
  queue.after(0.04, [&] { queue.quit(); });
  const auto begun = std::chrono::steady_clock::now();
  queue.run();
  EXPECT_GE(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(40));
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "handed over by work", "after 0.01",
                                           "after 0.03"}));
  EXPECT_EQ(onLoop, std::vector<bool>(5, true));
  // The same thread asks, but outside run, so being current depends on the loop running and not
  // just on the thread.
  EXPECT_FALSE(queue.isCurrent());
}

TEST(LoopMainQueue, WorkFromAnotherThreadWakesASleepingLoop) {
  LoopMainQueue queue;
  std::thread::id ranOn;
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.async([&] {
      ranOn = std::this_thread::get_id();
      queue.quit();
    });
  });
  // Nothing else is due: without the wake-up the loop would sleep for the whole minute.
  const auto begun = std::chrono::steady_clock::now();
  queue.runFor(60);
  other.join();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(30));
}

TEST(LoopMainQueue, QuitFromAnotherThreadEndsRunAndAQuitBeforeARunEndsItAtOnce) {
  LoopMainQueue queue;
  std::thread other([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queue.quit();
  });
  queue.run();
  other.join();

  // The quit is remembered until a run takes it: run returns before touching the queued work, and
  // the runFor(0) after it finds no quit left and runs what is already due.
  queue.quit();
  bool ran = false;
  queue.async([&] { ran = true; });
  queue.run();
  EXPECT_FALSE(ran) << "the quit came first";
  queue.runFor(0);
  EXPECT_TRUE(ran) << "work waits for the next run";
}

TEST(LoopMainQueue, RunForReturnsWhenItsTimeIsUpAndLeavesLaterWorkWaiting) {
  LoopMainQueue queue;
  bool late = false;
  queue.after(30, [&] { late = true; });
  const auto begun = std::chrono::steady_clock::now();
  queue.runFor(0.05);
  const auto took = std::chrono::steady_clock::now() - begun;
  EXPECT_GE(took, std::chrono::milliseconds(50));
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_FALSE(late);
}

TEST(LoopMainQueue, ARepeatingTimerStopsWhenCancelledFromItsOwnWorkOrLetGo) {
  LoopMainQueue queue;
  int ticks = 0;
  // The timer exists before its work because the work captures it by reference to cancel it; the
  // assignment fills it before the loop can run the first tick.
  Platform::RepeatingTimer timer;
  timer = queue.repeating(0.005, [&] {
    if (++ticks == 3) timer.cancel();
  });
  int others = 0;
  {
    const Platform::RepeatingTimer other = queue.repeating(0.005, [&] { ++others; });
  }
  queue.runFor(0.1);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(others, 0);
}

TEST(LoopMainQueue, ALoopKeptBusyRunsARepeatingTimerOnceNotOncePerMissedDeadline) {
  LoopMainQueue queue;
  std::vector<std::chrono::steady_clock::time_point> ticks;
  Platform::RepeatingTimer timer = queue.repeating(0.01, [&] {
    ticks.push_back(std::chrono::steady_clock::now());
    if (ticks.size() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(120));
    if (ticks.size() == 4) queue.quit();
  });
  queue.runFor(30);
  ASSERT_EQ(ticks.size(), 4u);
  // Eleven deadlines passed while the first tick ran; a burst would run them back to back.
  // Two runs can be close (a late one just before the next deadline), three cannot.
  EXPECT_GE(ticks[3] - ticks[1], std::chrono::milliseconds(9));
}

TEST(LoopMainQueue, DestroyingTheQueueReleasesWhatWaitingWorkHolds) {
  auto held = std::make_shared<int>(0);
  {
    LoopMainQueue queue;
    queue.async([held] {});
    queue.after(10, [held] {});
    Platform::ScheduledWork scheduled = queue.after(20, [held] {});
    // One count is the test's own pointer and three belong to the waiting lambdas. The scheduled
    // handle is destroyed before the queue, being declared after it.
    EXPECT_EQ(held.use_count(), 4);
  }
  EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
