/*
 * Exercises a queue that runs closures one after another on a thread of its own: their order, the
 * thread's name and nice value, delayed and repeating work, cancelling and destruction. Closures
 * write to variables of the test by reference. Where those are not atomic, a sync, a cancel or the
 * queue's destructor comes before the test reads or frees them, and that order must be kept.
 */
#include "Platform/Dispatch/SerialQueue.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Dispatch/ThreadName.h"

namespace {

using Platform::QualityOfService;
using Platform::SerialQueue;

std::string currentThreadName() {
  // Linux thread names take up to fifteen bytes and a NUL; pthread_getname_np fails with a smaller
  // buffer.
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return name;
}

// Linux keeps a nice value for each thread, so the thread's id is asked for; the process id would
// name the main thread.
int currentNiceValue() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

TEST(SerialQueue, RunsWorkOnItsOwnThreadInTheOrderHandedOver) {
  SerialQueue queue("Tessary test queue");
  std::vector<int> order;
  std::atomic<bool> allOnQueue = true;
  std::thread::id queueThread;
  for (int i = 0; i < 1000; ++i) {
    // The index is copied because the loop moves on before the closure runs. The other captures
    // are references, which stay valid because the sync below waits for all the closures.
    queue.async([&, i] {
      // Relies on the order under test: closure 0 stores the id before the later ones compare with
      // it.
      if (i == 0) queueThread = std::this_thread::get_id();
      allOnQueue = allOnQueue && queue.isCurrent() && queueThread == std::this_thread::get_id();
      order.push_back(i);
    });
  }
  // sync runs after everything handed over before it and hands back its result.
  const std::size_t seen = queue.sync([&] { return order.size(); });
  EXPECT_EQ(seen, 1000u);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
  EXPECT_TRUE(allOnQueue);
  EXPECT_NE(queueThread, std::this_thread::get_id());
  EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueue, KeepsItsWholeLabelAndGivesTheSystemAFifteenByteName) {
  struct Case {
    std::string label;
    std::string threadName;
  };
  // The first label is cut after fifteen bytes. In "Tessary résumés" the second "é" fills bytes 15
  // and 16, so the name ends at byte 14; in "Tessary caféééé" the second "é" ends at byte 15 and
  // stays.
  const Case cases[] = {
      {"Tessary crash journal", "Tessary crash j"},
      {"input.camera.3", "input.camera.3"},
      {"Tessary service", "Tessary service"},
      // "é" takes two bytes; a cut through it would leave half a character.
      {"Tessary résumés", "Tessary résum"},
      {"Tessary caféééé", "Tessary caféé"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Platform::threadName(c.label), c.threadName) << c.label;
    SerialQueue queue(c.label);
    EXPECT_EQ(queue.label(), c.label);
    // Runs on the queue's thread, so this is the name the system holds, compared with the same
    // text that threadName gave.
    EXPECT_EQ(queue.sync(currentThreadName), c.threadName) << c.label;
  }
}

TEST(SerialQueue, GivesItsThreadAloneTheNiceValueOfItsQuality) {
  const int before = currentNiceValue();
  // Lowering a thread's priority is always permitted, so these hold for every user.
  SerialQueue utility("Tessary utility", QualityOfService::utility);
  SerialQueue background("Tessary background", QualityOfService::background);
  EXPECT_EQ(utility.sync(currentNiceValue), 5);
  EXPECT_EQ(background.sync(currentNiceValue), 10);
  // The caller's own value must not move when queues of lower quality are made.
  EXPECT_EQ(currentNiceValue(), before);
}

TEST(SerialQueue, RunsTimedWorkInDueOrderAndNeverCancelledWork) {
  SerialQueue queue("Tessary timers");
  std::vector<std::string> order;
  std::promise<void> finished;
  // Handed over against the due order, so running the work as it was handed over would put "last"
  // first. It has the longest delay, so waiting for its promise also covers the rest.
  queue.after(0.06, [&] {
    order.push_back("last");
    finished.set_value();
  });
  queue.after(0.02, [&] { order.push_back("second"); });
  Platform::ScheduledWork cancelled = queue.after(0.01, [&] { order.push_back("cancelled"); });
  queue.after(0, [&] { order.push_back("first"); });
  cancelled.cancel();
  ASSERT_EQ(finished.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(queue.sync([&] { return order; }),
            (std::vector<std::string>{"first", "second", "last"}));
}

TEST(SerialQueue, RepeatsUntilCancelledOrLetGo) {
  SerialQueue queue("Tessary repeats");
  std::atomic<int> cancelledTicks = 0;
  std::atomic<int> droppedTicks = 0;
  std::promise<void> enough;
  Platform::RepeatingTimer cancelled = queue.repeating(0.002, [&] {
    // Equal to 3, not at least 3: a promise can be set once, and a fourth tick setting it again
    // would throw.
    if (++cancelledTicks == 3) enough.set_value();
  });
  {
    // The handle dies at the closing brace, which stops the timer; no tick is expected in that
    // short span.
    Platform::RepeatingTimer dropped = queue.repeating(0.001, [&] { ++droppedTicks; });
  }
  ASSERT_EQ(enough.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  cancelled.cancel();
  // Cancelling waits for a tick in progress, so this count is final.
  const int ticksAtCancel = cancelledTicks;
  // Both timers would have run several times more within this span.
  std::promise<void> later;
  queue.after(0.03, [&] { later.set_value(); });
  ASSERT_EQ(later.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(cancelledTicks, ticksAtCancel);
  EXPECT_EQ(droppedTicks, 0);
}

TEST(SerialQueue, CancellingWaitsForATickInProgress) {
  // What the timer uses is freed right after cancel returns; a tick still running would touch
  // freed memory, which the address sanitizer reports.
  SerialQueue queue("Tessary cancel");
  // Repeated because a cancel meets a running tick only by chance; the 200 passes make each tick
  // long enough for that to be likely.
  for (int round = 0; round < 20; ++round) {
    auto used = std::make_unique<std::vector<int>>(64, 0);
    std::atomic<int> ticks = 0;
    // The closure holds a bare pointer and does not own the vector, so the reset below frees it
    // even if the closure still exists.
    Platform::RepeatingTimer timer = queue.repeating(0.0005, [&, data = used.get()] {
      for (int pass = 0; pass < 200; ++pass) {
        for (int& value : *data) value += 1;
      }
      ++ticks;
    });
    while (ticks < 2) std::this_thread::yield();
    timer.cancel();
    used.reset();
  }
}

TEST(SerialQueue, FinishesHandedOverWorkAndDropsTimersWhenDestroyed) {
  std::vector<int> done;
  auto captured = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = captured;
  // Both handles are declared outside the block so that they outlive the queue.
  Platform::ScheduledWork never;
  Platform::RepeatingTimer repeating;
  {
    SerialQueue queue("Tessary ending");
    queue.async([&] {
      // Keeps the queue busy for a moment, so that destruction most likely begins while the
      // rest still waits; the outcome is the same either way.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done.push_back(1);
      // Handed over from the queue's own thread, possibly once destruction has begun, and still
      // run. It follows 2, which is handed over during the sleep.
      queue.async([&] { done.push_back(3); });
    });
    queue.async([&] { done.push_back(2); });
    // Due in 60 seconds, far beyond the test, so a -1 or -2 in the result would mean that timers
    // were run early instead of dropped. Once the test resets its own pointer, the two timer
    // closures are the last owners of the captured value.
    never = queue.after(60, [&, captured] { done.push_back(-1); });
    repeating = queue.repeating(60, [&, captured] { done.push_back(-2); });
    captured.reset();
  }
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
  // Dropped work releases what it captured although its handles still exist.
  EXPECT_TRUE(watch.expired());
}

// The inner sync would wait for a closure that cannot start until the outer one ends, so the
// process stops with a message instead of hanging. Each death statement runs in a child process,
// which leaves the test itself alive.
TEST(SerialQueueDeathTest, RefusesToWaitForItself) {
  EXPECT_DEATH(
      {
        SerialQueue queue("Tessary self");
        queue.sync([&] { queue.sync([] {}); });
      },
      "sync is not called on the queue's own thread");
  EXPECT_DEATH(SerialQueue("Tessary bad times").after(-1, [] {}),
               "a delay is finite and not negative");
  // Zero is refused here although it is a valid delay: the timer test above calls after with 0.
  EXPECT_DEATH((void)SerialQueue("Tessary bad times").repeating(0, [] {}),
               "an interval is finite and above 0");
}

}  // namespace
