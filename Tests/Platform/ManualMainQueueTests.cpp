/*
 * Drives a main queue by hand with a simulated clock, so timing checks are exact and need no
 * sleeping. The fixture starts the clock at 100 s, and its recorder notes each piece of work with
 * the seconds since then. advance moves the clock from one due time to the next and runs what is
 * due at each, while runUntilIdle runs what is due without moving it.
 */
#include "Platform/Dispatch/ManualMainQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace {

using Platform::ManualMainQueue;
using Platform::MediaTime;

struct Ran {
  std::string what;
  double at;
  bool operator==(const Ran&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ran& ran) {
  return out << ran.what << "@" << ran.at;
}

class ManualMainQueueTest : public testing::Test {
 protected:
  ManualMainQueue queue{MediaTime::make(100'000'000'000, MediaTime::nanosecondTimescale)};
  std::vector<Ran> ran;

  std::function<void()> record(std::string what) {
    // The subtraction sets the start to 0: work that runs with the clock at 101.5 s is noted as
    // 1.5. The whole and half seconds used here are exact in a double, so comparing with == holds.
    return [this, what] { ran.push_back({what, queue.now().seconds() - 100}); };
  }
};

TEST_F(ManualMainQueueTest, RunsDueWorkInTimeOrderWithTheClockAtEachDueTime) {
  queue.after(3, record("after 3"));
  queue.after(1, record("after 1"));
  queue.async(record("async"));
  Platform::RepeatingTimer every2 = queue.repeating(2, record("every 2"));
  queue.after(2, record("after 2"));  // due with the timer's first tick, handed over later
  queue.advance(5);
  EXPECT_EQ(ran, (std::vector<Ran>{{"async", 0},
                                   {"after 1", 1},
                                   {"every 2", 2},
                                   {"after 2", 2},
                                   {"after 3", 3},
                                   {"every 2", 4}}));
  // The last tick was at 4, yet the clock ends at the full 5 s; the next advance then reaches the
  // tick due at 6.
  EXPECT_EQ(queue.now(), MediaTime::make(105, 1));
  ran.clear();
  queue.advance(1);
  EXPECT_EQ(ran, (std::vector<Ran>{{"every 2", 6}}));
}

TEST_F(ManualMainQueueTest, WorkHandedOverByWorkRunsInTheSameTurnWhenDue) {
  queue.after(1, [this] {
    record("outer")();
    queue.after(0, record("inner at once"));
    queue.after(0.5, record("inner later"));
    // Due at 1 + 5 = 6 on a clock that stops at 2, so it stays queued for the rest of the test.
    queue.after(5, record("inner too late"));
  });
  queue.advance(2);
  EXPECT_EQ(ran, (std::vector<Ran>{{"outer", 1}, {"inner at once", 1}, {"inner later", 1.5}}));
  ran.clear();
  // runUntilIdle runs only what is due now and leaves the clock alone.
  queue.async([this] { queue.async(record("async from async")); });
  queue.runUntilIdle();
  EXPECT_EQ(ran, (std::vector<Ran>{{"async from async", 2}}));
  EXPECT_EQ(queue.now(), MediaTime::make(102, 1));
}

TEST_F(ManualMainQueueTest, CancelledOrReleasedWorkDoesNotRun) {
  Platform::ScheduledWork cancelled = queue.after(1, record("cancelled"));
  cancelled.cancel();
  { Platform::RepeatingTimer released = queue.repeating(1, record("released")); }
  Platform::RepeatingTimer selfStopping;
  int ticks = 0;
  selfStopping = queue.repeating(1, [&] {
    if (++ticks == 2) selfStopping.cancel();
  });
  queue.advance(10);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(ticks, 2);
}

TEST_F(ManualMainQueueTest, RunsWorkFromOtherThreadsOnTheThreadThatDrivesIt) {
  std::thread::id ranOn;
  std::thread other([&] { queue.async([&] { ranOn = std::this_thread::get_id(); }); });
  other.join();
  queue.runUntilIdle();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ManualMainQueueDeathTest, RefusesTimesThatAreNotFiniteOrGoBack) {
  EXPECT_DEATH(ManualMainQueue().after(-0.5, [] {}), "a delay is finite and not negative");
  // An interval of 0 is refused although a delay of 0 is allowed, as the work handed over by work
  // above shows.
  EXPECT_DEATH((void)ManualMainQueue().repeating(0, [] {}), "an interval is finite and above 0");
  EXPECT_DEATH(ManualMainQueue().advance(-1), "a clock moves forward by a finite time");
  EXPECT_DEATH(ManualMainQueue().advance(std::nan("")), "a clock moves forward by a finite time");
}

}  // namespace
