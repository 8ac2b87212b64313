// The render thread's real-time scheduling when the system refuses it: RealtimeKit, scripted
// on a private bus, is asked on the thread's behalf, a later tick finds the grant, the log
// says it once and the scheduling book notes it.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Dispatch/ThreadName.h"
#include "Platform/Time/ThreadScheduling.h"
#include "RendererTestSupport.h"
#include "Support/DBus/FakeRealtimeKit.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/LogCapture.h"

namespace {

using Platform::ThreadScheduling;
using RendererTesting::FakeScheduler;
using RendererTesting::Studio;

const std::string label = "Tessary rt test";

bool bookSaysGranted() {
  for (const ThreadScheduling& each : Platform::SchedulingBook::all()) {
    if (each.thread == label) return each.granted == ThreadScheduling::Granted::realTime;
  }
  return false;
}

TEST(RenderThreadRealtimeKit, ARefusedRenderThreadIsGivenRealTimeOnItsBehalf) {
  if (geteuid() != 0) GTEST_SKIP() << "the scripted RealtimeKit grants only as root";
  TestSupport::PrivateBusDaemon bus;
  if (!bus.failure().empty()) GTEST_SKIP() << bus.failure();
  const TestSupport::BusAddresses addresses(bus.address(), bus.address());
  const TestSupport::FakeRealtimeKit kit(bus.address(), {});
  ASSERT_EQ(kit.failure(), "");
  rlimit before{};
  getrlimit(RLIMIT_RTTIME, &before);
  const TestSupport::LogCapture capture;

  struct Seen {
    bool beforeAnswer = true;
    bool afterAnswer = false;
    int systemRequests = 0;
    int policy = 0;
    pid_t thread = 0;
  };
  // The render thread here is a thread of the test's own, so the test's thread keeps its
  // scheduling.
  const Seen seen = std::async(std::launch::async, [] {
                      Platform::nameCurrentThread(label);
                      RenderKit::Renderer::Settings settings = Studio::quiet();
                      settings.realTime = true;
                      Studio studio(settings);  // its scheduler refuses
                      studio.start();
                      studio.tick();
                      Seen looked;
                      looked.thread = gettid();
                      looked.beforeAnswer = studio.renderer.stats().realTime;
                      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                      while (!bookSaysGranted() && std::chrono::steady_clock::now() < until) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                      }
                      // The answer is kept just after the book is written; a few ticks, well
                      // within the second before the system is asked again.
                      for (int tick = 0; tick < 20 && !looked.afterAnswer; ++tick) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        studio.tick();
                        looked.afterAnswer = studio.renderer.stats().realTime;
                      }
                      looked.systemRequests = FakeScheduler::requests;
                      looked.policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
                      return looked;
                    }).get();
  setrlimit(RLIMIT_RTTIME, &before);

  EXPECT_FALSE(seen.beforeAnswer);
  EXPECT_TRUE(seen.afterAnswer);
  EXPECT_EQ(seen.systemRequests, 1);
  EXPECT_EQ(seen.policy, SCHED_RR);
  const std::vector<TestSupport::FakeRealtimeKit::Call> calls = kit.calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "MakeThreadRealtime");
  EXPECT_EQ(calls[0].thread, static_cast<std::uint64_t>(seen.thread));
  EXPECT_EQ(calls[0].priority, 15);
  EXPECT_EQ(calls[0].refused, "");

  std::vector<std::string> lines;
  for (const Platform::LogRecord& record : capture.records()) {
    if (record.message.find("real-time") != std::string::npos) lines.push_back(record.message);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "the render thread could not be given real-time scheduling: Operation "
                       "not permitted",
                       "the render thread has real-time scheduling now"}));
}

}  // namespace
