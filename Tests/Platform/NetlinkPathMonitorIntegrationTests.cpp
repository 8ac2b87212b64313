#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Net/PathMonitor.h"

namespace Platform {
namespace {

// The updates of one monitor, waited for with a bound.
class Updates {
 public:
  void add(bool satisfied) {
    std::lock_guard lock(mutex_);
    seen_.push_back(satisfied);
    changed_.notify_all();
  }
  // Whether the last update is `satisfied` within 10 s.
  bool reaches(bool satisfied) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10),
                             [&] { return !seen_.empty() && seen_.back() == satisfied; });
  }
  std::vector<bool> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> seen_;
};

// Runs the work on a thread of its own in a network namespace of its own (the namespace is the
// thread's, so the rest of the test program keeps the machine's); false when the kernel or the
// test's rights allow no new namespace.
bool inOwnNetwork(const std::function<void()>& work) {
  bool made = false;
  std::thread([&] {
    if (::unshare(CLONE_NEWNET) != 0) return;
    made = true;
    work();
  }).join();
  return made;
}

TEST(NetlinkPathMonitor, FollowsTheDefaultRouteOfItsNetwork) {
  const bool made = inOwnNetwork([] {
    Updates updates;
    SerialQueue queue("Tessary path test");
    auto monitor = netlinkPathMonitor();
    monitor->start(queue, [&](bool satisfied) { updates.add(satisfied); });
    // A new network has a loopback link, down, and no routes.
    ASSERT_TRUE(updates.reaches(false));
    ASSERT_EQ(std::system("ip link set lo up && ip route add default dev lo"), 0);
    EXPECT_TRUE(updates.reaches(true));
    ASSERT_EQ(std::system("ip route del default dev lo"), 0);
    EXPECT_TRUE(updates.reaches(false));
    ASSERT_EQ(std::system("ip -6 route add default dev lo metric 1"), 0);
    EXPECT_TRUE(updates.reaches(true));
    ASSERT_EQ(std::system("ip link set lo down"), 0);
    EXPECT_TRUE(updates.reaches(false));
    monitor->cancel();
    const auto before = updates.seen();
    ASSERT_EQ(std::system("ip link set lo up && ip route add default dev lo"), 0);
    queue.sync([] {});
    EXPECT_EQ(updates.seen(), before);
    // Only changes are told.
    for (std::size_t i = 1; i < before.size(); ++i) EXPECT_NE(before[i], before[i - 1]);
  });
  if (!made) GTEST_SKIP() << "no network namespace can be made here";
}

}  // namespace
}  // namespace Platform
