#include "QovVovividir/Plumbing/TerminationSignals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <csignal>

namespace {

using QovVovividir::TerminationSignals;

// The handler the test puts in place before the object, to see it come back.
volatile std::sig_atomic_t earlierCalls = 0;
void earlier(int) { earlierCalls = earlierCalls + 1; }

struct EarlierHandler {
  EarlierHandler(int signal) : signal_(signal) {
    struct sigaction action {};
    action.sa_handler = &earlier;
    sigemptyset(&action.sa_mask);
    sigaction(signal_, &action, &saved_);
    earlierCalls = 0;
  }
  ~EarlierHandler() { sigaction(signal_, &saved_, nullptr); }

  int signal_;
  struct sigaction saved_ {};
};

// Either signal: the handler runs once on the main thread however many come, and never
// inside the signal; once the object is gone the earlier handler is back.
TEST(TerminationSignals, EachSignalRunsTheHandlerOnceAndTheEarlierHandlerReturns) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    EarlierHandler before(signal);
    int calls = 0;
    {
      TerminationSignals handling([&calls] { ++calls; });
      ASSERT_EQ(std::raise(signal), 0);
      EXPECT_EQ(calls, 0) << "not from the signal handler";
      EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }));
      ASSERT_EQ(std::raise(signal), 0);
      ASSERT_EQ(std::raise(signal == SIGTERM ? SIGINT : SIGTERM), 0);
      for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
      EXPECT_EQ(calls, 1);
      EXPECT_EQ(earlierCalls, 0);
    }
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_EQ(earlierCalls, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
  }
}

// A second object inside the first takes the signals while it lives, then hands them back.
TEST(TerminationSignals, NestedObjectsHandBackInTurn) {
  EarlierHandler before(SIGTERM);
  int outer = 0, inner = 0;
  TerminationSignals outerSignals([&outer] { ++outer; });
  {
    TerminationSignals innerSignals([&inner] { ++inner; });
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return inner > 0; }));
  }
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return outer > 0; }));
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(earlierCalls, 0);
}

}  // namespace
