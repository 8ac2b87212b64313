// Short turns for a thread in ordinary scheduling, asked of the kernel without privilege.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

#include "Platform/Time/SchedulingAttributes.h"
#include "Platform/Time/ShortTurns.h"

namespace {

// The calling thread's scheduling as the kernel reports it.
Platform::SchedulingAttributes scheduling() {
  Platform::SchedulingAttributes attributes;
  EXPECT_EQ(syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0), 0);
  return attributes;
}

int niceValue() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

// Asked on a thread of its own with a nice value of 3 (raising it needs no privilege): the
// thread keeps its policy and its nice value, and a kernel with custom turns reports the turn.
TEST(ShortTurns, AThreadKeepsItsPolicyAndNiceValueAndTakesTheTurn) {
  Platform::SchedulingAttributes before;
  Platform::SchedulingAttributes after;
  bool niceGiven = false;
  bool taken = false;
  int nice = 0;
  std::thread([&] {
    niceGiven = setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 3) == 0;
    before = scheduling();
    taken = Platform::askShortTurns(0.001);
    after = scheduling();
    nice = niceValue();
  }).join();
  ASSERT_TRUE(niceGiven);
  ASSERT_TRUE(taken);
  EXPECT_EQ(after.policy, before.policy);
  EXPECT_EQ(nice, 3) << "sched_setattr would have set the nice value to 0";
  EXPECT_EQ(after.nice, 3);
  if (after.runtime == 0) GTEST_SKIP() << "this kernel keeps no custom turns";
  EXPECT_EQ(after.runtime, 1'000'000U);
}

}  // namespace
