#include "Platform/Time/RealTimePolicy.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <cerrno>
#include <future>

namespace {

using Platform::RealTimeOutcome;
using Platform::RealTimePolicy;

// Stands in for a system that refuses, which a privileged test run never sees.
int refusingScheduler(int, int) { return EPERM; }

TEST(RealTimePolicy, GivesNearerDeadlinesHigherPriorities) {
  struct Case {
    double period;
    int priority;
  };
  const Case cases[] = {{0.005, 20}, {0.01, 20}, {0.0125, 20}, {1.0 / 30, 15},
                        {0.05, 15},  {0.1, 10},  {2, 10}};
  for (const Case& c : cases) EXPECT_EQ(RealTimePolicy::priority(c.period), c.priority) << c.period;
}

TEST(RealTimePolicy, GrantsOrKeepsTheThreadAtNormalPriority) {
  // Whether the system grants it depends on the privileges of the run; both ways must hold.
  const auto [outcome, policy, priority] =
      std::async(std::launch::async, [] {
        const RealTimeOutcome asked = RealTimePolicy::request(0.01);
        sched_param parameters{};
        sched_getparam(0, &parameters);
        return std::tuple(asked, sched_getscheduler(0), parameters.sched_priority);
      }).get();
  EXPECT_EQ(outcome.priority, 20);
  if (outcome.granted) {
    EXPECT_EQ(outcome.error, 0);
    EXPECT_EQ(policy & ~SCHED_RESET_ON_FORK, SCHED_FIFO);
    EXPECT_EQ(priority, 20);
    EXPECT_EQ(outcome.sentence(), "Real-time scheduling at priority 20 was granted.");
  } else {
    EXPECT_NE(outcome.error, 0);
    EXPECT_EQ(policy, SCHED_OTHER);
  }
  // The thread that runs the tests is never changed.
  EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
}

TEST(RealTimePolicy, ReportsARefusalWithTheSystemsReason) {
  const RealTimeOutcome outcome = RealTimePolicy::request(1.0 / 30, refusingScheduler);
  EXPECT_EQ(outcome, (RealTimeOutcome{false, 15, EPERM}));
  EXPECT_EQ(outcome.sentence(),
            "Real-time scheduling was refused (Operation not permitted); the thread runs at "
            "normal priority.");
  EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
}

}  // namespace
