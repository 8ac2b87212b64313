// These run on the real host clock. They assert only what holds however late the machine runs
// the ticker thread: orders, lower bounds and frames computed from the observed times.
#include "StreamBase/HostTicker.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Time/AbsoluteSleep.h"
#include "Platform/Time/HostClock.h"

namespace {

using Platform::HostClock;
using Platform::MediaTime;
using StreamBase::FrameCadence;
using StreamBase::HostTicker;

struct Call {
  std::int64_t frame;
  MediaTime time;
  MediaTime calledAt;
};

// Records the calls of one handler and lets the test wait for them.
class Calls {
 public:
  StreamBase::Ticker::Handler handler(
      std::function<void(std::int64_t, const MediaTime&)> body = {}) {
    return [this, body](std::int64_t frame, const MediaTime& time) {
      const MediaTime calledAt = HostClock::now();
      if (body) body(frame, time);
      std::lock_guard lock(mutex_);
      calls_.push_back({frame, time, calledAt});
      changed_.notify_all();
    };
  }

  // Waits for at least `count` calls; fails the test after a generous time.
  std::vector<Call> waitFor(std::size_t count) {
    std::unique_lock lock(mutex_);
    const bool arrived =
        changed_.wait_for(lock, std::chrono::seconds(20), [&] { return calls_.size() >= count; });
    EXPECT_TRUE(arrived) << "only " << calls_.size() << " of " << count << " calls";
    return calls_;
  }

  std::vector<Call> all() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Call> calls_;
};

TEST(HostTicker, CallsWithStrictlyRisingFramesNeverBeforeTheyBegin) {
  for (const bool realTime : {false, true}) {
    SCOPED_TRACE(realTime ? "real time" : "normal");
    Calls calls;  // before the ticker, which must end first
    HostTicker ticker(realTime);
    const FrameCadence cadence(100, 1);
    const MediaTime before = HostClock::now();
    ticker.start(cadence, calls.handler());
    const MediaTime after = HostClock::now();
    calls.waitFor(20);
    ticker.stop();
    ticker.join();
    const std::vector<Call> seen = calls.all();
    for (std::size_t i = 0; i < seen.size(); ++i) {
      const Call& call = seen[i];
      if (i > 0) {
        EXPECT_GT(call.frame, seen[i - 1].frame);
      }
      // The epoch was read inside start, between `before` and `after`.
      EXPECT_GE(call.time, cadence.time(call.frame, before));
      EXPECT_LE(call.time, cadence.time(call.frame, after));
      EXPECT_GE(call.calledAt, call.time);
    }
    // The ticker has ended: nothing more arrives after join.
    EXPECT_EQ(calls.all().size(), seen.size());
    EXPECT_EQ(ticker.realTimeOutcome().has_value(), realTime);
    if (realTime) {
      EXPECT_EQ(ticker.realTimeOutcome()->priority, 20);
    }
  }
}

TEST(HostTicker, SkipsTheFramesThatPassedDuringAnOverrunningCall) {
  Calls calls;
  std::int64_t overrun = -1;  // the first frame from 4 on; touched on the ticker thread only
  HostTicker ticker(false);
  const MediaTime before = HostClock::now();
  ticker.start(FrameCadence::fps30, calls.handler([&](std::int64_t frame, const MediaTime& time) {
    if (overrun < 0 && frame >= 4) {
      overrun = frame;
      Platform::sleepUntil(time.advanced(0.110));
    }
  }));
  std::vector<Call> seen;
  std::size_t overrunAt = 0;
  for (std::size_t wanted = 5;; ++wanted) {
    seen = calls.waitFor(wanted);
    if (seen.size() < wanted) return;
    const auto found =
        std::find_if(seen.begin(), seen.end(), [](const Call& call) { return call.frame >= 4; });
    if (found != seen.end() && seen.end() - found >= 3) {
      overrunAt = static_cast<std::size_t>(found - seen.begin());
      break;
    }
  }
  ticker.stop();
  ticker.join();
  const Call& late = seen[overrunAt];
  const Call& next = seen[overrunAt + 1];
  // 110 ms cover frames late+1 to late+3 beginning; the two frames that began during the call
  // are skipped, and the one current when the thread looks comes at once with its own time.
  EXPECT_GE(next.frame, late.frame + 3);
  EXPECT_LE(next.frame, FrameCadence::fps30.frame(next.calledAt, before));
  EXPECT_GE(next.time, late.time.advanced(0.1));
  EXPECT_GT(seen[overrunAt + 2].frame, next.frame);
  EXPECT_GE(seen[overrunAt + 2].calledAt, seen[overrunAt + 2].time);
}

TEST(HostTicker, StopWhileSleepingEndsWithoutAnotherCall) {
  Calls calls;
  HostTicker ticker(false);
  const FrameCadence cadence(4, 1);
  ticker.start(cadence, calls.handler());
  const Call first = calls.waitFor(1).front();
  // Halfway to the next frame the thread is asleep, waiting for it.
  Platform::sleepUntil(first.time.advanced(0.125));
  ticker.stop();
  const MediaTime stopped = HostClock::now();
  ticker.join();
  // A thread that slept toward a frame beginning after the stop sees the stop when it wakes
  // and ends without calling; on a machine slow enough to wake the test late, earlier frames
  // may have been delivered meanwhile.
  for (const Call& call : calls.all()) EXPECT_LT(call.time, stopped) << call.frame;
  EXPECT_GE(calls.all().size(), 1u);
}

TEST(HostTicker, RestartNumbersFromZeroAtANewEpochOnANewThread) {
  Calls old;
  Calls renewed;
  pthread_t oldThread{};
  pthread_t newThread{};
  HostTicker ticker(false);
  ticker.start(FrameCadence(100, 1),
               old.handler([&](std::int64_t, const MediaTime&) { oldThread = pthread_self(); }));
  old.waitFor(5);
  const MediaTime restart = HostClock::now();
  ticker.start(FrameCadence(4, 1), renewed.handler([&](std::int64_t, const MediaTime&) {
    newThread = pthread_self();
  }));
  const MediaTime restarted = HostClock::now();
  const std::size_t oldCallsAtRestart = old.all().size();
  const std::vector<Call> fresh = renewed.waitFor(2);
  ticker.stop();
  ticker.join();
  // The old thread may have passed its check just before the restart: one call at most.
  EXPECT_LE(old.all().size(), oldCallsAtRestart + 1);
  // Frames are counted at the new cadence from a new epoch, read inside the second start.
  for (const Call& call : fresh) {
    EXPECT_GE(call.time, FrameCadence(4, 1).time(call.frame, restart));
    EXPECT_LE(call.time, FrameCadence(4, 1).time(call.frame, restarted));
  }
  EXPECT_GT(fresh[1].frame, fresh[0].frame);
  // Frame 0 comes first unless the new thread starts more than a frame (250 ms) late, which
  // only an overloaded machine does; the old ticker's calls show how late threads run now.
  double lateness = 0;
  for (const Call& call : old.all())
    lateness = std::max(lateness, call.calledAt.seconds(call.time));
  if (lateness < 0.05) {
    EXPECT_EQ(fresh[0].frame, 0);
  }
  EXPECT_FALSE(pthread_equal(oldThread, newThread));
  EXPECT_EQ(ticker.generation(), 3);
}

TEST(HostTicker, CountsEveryStartAndStopInItsGeneration) {
  HostTicker ticker(false);
  EXPECT_EQ(ticker.generation(), 0);
  ticker.stop();  // idle: only the count changes
  EXPECT_EQ(ticker.generation(), 1);
  ticker.start(FrameCadence(100, 1), [](std::int64_t, const MediaTime&) {});
  ticker.start(FrameCadence(100, 1), [](std::int64_t, const MediaTime&) {});
  ticker.stop();
  EXPECT_EQ(ticker.generation(), 4);
  EXPECT_FALSE(ticker.realTime());
}

// An owner that keeps a ticker and whose handler holds it weakly, as the compositor does.
class Owner : public std::enable_shared_from_this<Owner> {
 public:
  explicit Owner(std::function<void()> onDestroyed) : onDestroyed_(std::move(onDestroyed)) {}
  ~Owner() { onDestroyed_(); }

  void start(std::function<void(Owner&)> onFrame) {
    ticker_.start(FrameCadence(100, 1),
                  [weak = weak_from_this(), onFrame](std::int64_t, const MediaTime&) {
                    if (const std::shared_ptr<Owner> owner = weak.lock()) onFrame(*owner);
                  });
  }

 private:
  std::function<void()> onDestroyed_;
  HostTicker ticker_{false};
};

TEST(HostTicker, AnOwnerReleasedByItsOwnHandlerEndsCleanly) {
  std::mutex mutex;
  std::condition_variable changed;
  bool holding = false;
  bool released = false;
  bool destroyed = false;
  auto owner = std::make_shared<Owner>([&] {
    std::lock_guard lock(mutex);
    destroyed = true;
    changed.notify_all();
  });
  owner->start([&](Owner&) {
    std::unique_lock lock(mutex);
    holding = true;
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
  });
  std::unique_lock lock(mutex);
  ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return holding; }));
  lock.unlock();
  owner.reset();  // the handler now holds the last reference: the owner dies on the ticker thread
  lock.lock();
  released = true;
  changed.notify_all();
  EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return destroyed; }));
}

// A real-time thread that never blocks is ended by the system once it has run its real-time
// limit, so a thread whose every call overruns its frame still blocks before each call.
TEST(HostTicker, AThreadWhoseCallsAllOverrunStillBlocksOnceAFrame) {
  constexpr int frames = 8;
  std::array<std::atomic<long>, frames> switches{};
  std::atomic<int> done{0};
  HostTicker ticker(false);
  ticker.start(FrameCadence::fps30, [&](std::int64_t, const MediaTime& time) {
    const int call = done.load();
    if (call >= frames) return;
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    switches[static_cast<std::size_t>(call)] = usage.ru_nvcsw;
    // Busy, without blocking, past the next frame's start.
    while (HostClock::now() < time.advanced(0.040)) {
    }
    done = call + 1;
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (done.load() < frames && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ticker.stop();
  ticker.join();
  ASSERT_EQ(done.load(), frames);
  for (std::size_t call = 1; call < frames; ++call) {
    EXPECT_GT(switches[call], switches[call - 1]) << "no blocking before call " << call;
  }
}

TEST(HostTicker, NamesItsThreadsAsItIsTold) {
  for (const char* given : {"", "Tessary mix"}) {
    SCOPED_TRACE(given);
    const std::unique_ptr<HostTicker> ticker = *given == '\0'
                                                   ? std::make_unique<HostTicker>(false)
                                                   : std::make_unique<HostTicker>(false, given);
    std::mutex mutex;
    std::string name;
    Calls calls;
    ticker->start(FrameCadence::fps30, calls.handler([&](std::int64_t, const MediaTime&) {
      char buffer[16] = {};
      pthread_getname_np(pthread_self(), buffer, sizeof buffer);
      std::lock_guard lock(mutex);
      name = buffer;
    }));
    calls.waitFor(1);
    ticker->stop();
    ticker->join();
    EXPECT_EQ(name, *given == '\0' ? "Tessary ticker" : given);
  }
}

}  // namespace
