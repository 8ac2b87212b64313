// Real-time scheduling and a higher priority for a thread the system refuses, asked of a
// scripted RealtimeKit on a private message bus, and with no bus. The asking threads give up
// the privilege to raise scheduling, so a run as root meets a desktop user's refusals.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/RealTimePolicy.h"
#include "Platform/Time/ThreadScheduling.h"
#include "Support/DBus/FakeRealtimeKit.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/NicePrivilege.h"
#include "Support/TemporaryFolder.h"

namespace {

using Platform::ThreadScheduling;
using TestSupport::FakeRealtimeKit;
using Granted = ThreadScheduling::Granted;
using By = ThreadScheduling::By;

const std::string systemRefused = "The system refused (Operation not permitted).";
const std::string systemRefusedNice = "The system refused (Permission denied).";
const std::string kitRefused = "RealtimeKit refused: org.freedesktop.DBus.Error.AccessDenied.";

// What a thread of its own got, as it said and as the system then shows it.
struct Seen {
  ThreadScheduling got;
  pid_t thread = 0;
  int policy = 0;
  int priority = 0;
  int nice = 0;
};

// Asks on a thread of its own without the privilege, so the test's thread keeps its scheduling
// and a refusal by the system is certain.
Seen askedOnAThread(const std::function<ThreadScheduling()>& ask) {
  return std::async(std::launch::async, [&ask] {
           const TestSupport::WithoutNicePrivilege unprivileged;
           Seen seen{ask(), gettid()};
           sched_param parameters{};
           sched_getparam(0, &parameters);
           seen.policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
           seen.priority = parameters.sched_priority;
           seen.nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
           return seen;
         }).get();
}

ThreadScheduling realTimeRefusedBySystem(const std::string& thread) {
  return Platform::completeRealTime(gettid(), thread,
                                    Platform::RealTimePolicy::request(0.01));
}

bool inBook(const ThreadScheduling& scheduling) {
  const std::vector<ThreadScheduling> book = Platform::SchedulingBook::all();
  return std::find(book.begin(), book.end(), scheduling) != book.end();
}

class RealtimeKitOnABus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!bus_.failure().empty()) GTEST_SKIP() << bus_.failure();
    // The scripted service applies what it grants, which takes the privilege.
    if (geteuid() != 0) GTEST_SKIP() << "the scripted RealtimeKit grants only as root";
    addresses_.emplace(bus_.address(), bus_.address());
    getrlimit(RLIMIT_RTTIME, &before_);
  }
  // Asking lowers the process's RLIMIT_RTTIME; the other tests' threads get it back.
  void TearDown() override {
    if (geteuid() == 0) setrlimit(RLIMIT_RTTIME, &before_);
  }

  TestSupport::PrivateBusDaemon bus_;
  std::optional<TestSupport::BusAddresses> addresses_;
  rlimit before_{};
};

TEST_F(RealtimeKitOnABus, GrantsRealTimeWithinItsLimitsOnceTheRealTimeLimitIsLowered) {
  const FakeRealtimeKit kit(bus_.address(), {15, -15, 150'000});
  ASSERT_EQ(kit.failure(), "");
  const Seen seen = askedOnAThread([] { return realTimeRefusedBySystem("Tessary test mix"); });

  // Priority 20 was asked; the service's highest is 15.
  EXPECT_EQ(seen.got, (ThreadScheduling{"Tessary test mix", Granted::realTime, 15, By::realtimeKit}));
  EXPECT_EQ(seen.policy, SCHED_RR);
  EXPECT_EQ(seen.priority, 15);
  const std::vector<FakeRealtimeKit::Call> calls = kit.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "MakeThreadRealtime");
  EXPECT_EQ(calls[0].thread, static_cast<std::uint64_t>(seen.thread));
  EXPECT_EQ(calls[0].priority, 15);
  EXPECT_EQ(calls[0].caller, getpid());
  EXPECT_EQ(calls[0].refused, "");
  rlimit limits{};
  getrlimit(RLIMIT_RTTIME, &limits);
  EXPECT_EQ(limits.rlim_max, 150'000u);
  EXPECT_LE(limits.rlim_cur, 150'000u);
  EXPECT_TRUE(inBook(seen.got));
}

TEST_F(RealtimeKitOnABus, GivesAHigherPriorityNoLowerThanItsLowestNiceLevel) {
  const FakeRealtimeKit kit(bus_.address(), {20, -3, 200'000});
  ASSERT_EQ(kit.failure(), "");
  const Seen seen = askedOnAThread([] { return Platform::askHighPriority("Tessary test enc", -5); });

  EXPECT_EQ(seen.got,
            (ThreadScheduling{"Tessary test enc", Granted::highPriority, -3, By::realtimeKit}));
  EXPECT_EQ(seen.nice, -3);
  EXPECT_EQ(seen.policy, SCHED_OTHER);
  const std::vector<FakeRealtimeKit::Call> calls = kit.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "MakeThreadHighPriority");
  EXPECT_EQ(calls[0].thread, static_cast<std::uint64_t>(seen.thread));
  EXPECT_EQ(calls[0].priority, -3);
}

TEST_F(RealtimeKitOnABus, WhenItRefusesTooTheThreadRunsAsOrdinaryWorkWithBothReasons) {
  const FakeRealtimeKit kit(bus_.address(), {}, true);
  ASSERT_EQ(kit.failure(), "");
  const Seen realTime = askedOnAThread([] { return realTimeRefusedBySystem("Tessary test mix"); });
  const Seen high = askedOnAThread([] { return Platform::askHighPriority("Tessary test enc", -5); });

  EXPECT_EQ(realTime.got, (ThreadScheduling{"Tessary test mix", Granted::ordinary, 0, By::nobody,
                                            {systemRefused, kitRefused}}));
  EXPECT_EQ(realTime.policy, SCHED_OTHER);
  EXPECT_EQ(high.got, (ThreadScheduling{"Tessary test enc", Granted::ordinary, 0, By::nobody,
                                        {systemRefusedNice, kitRefused}}));
  EXPECT_EQ(high.nice, 0);
  EXPECT_EQ(kit.calls().size(), 2u);
  // The book holds each thread's latest outcome.
  EXPECT_TRUE(inBook(realTime.got));
  EXPECT_TRUE(inBook(high.got));
}

TEST(RealtimeKit, WithoutABusTheThreadRunsAsOrdinaryWorkAndSaysWhy) {
  const TestSupport::TemporaryFolder folder;
  const std::string nowhere = "unix:path=" + (folder / "no-bus").string();
  const TestSupport::BusAddresses addresses(nowhere, nowhere);
  const Seen seen = askedOnAThread([] { return realTimeRefusedBySystem("Tessary test nobus"); });
  ASSERT_EQ(seen.got.granted, Granted::ordinary);
  ASSERT_EQ(seen.got.refusals.size(), 2u);
  EXPECT_EQ(seen.got.refusals[0], systemRefused);
  EXPECT_EQ(seen.got.refusals[1], "There is no system bus.");
  EXPECT_EQ(seen.policy, SCHED_OTHER);
}

}  // namespace
