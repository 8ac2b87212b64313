#include "Platform/Dispatch/Cancellation.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

using Platform::Cancellation;

TEST(Cancellation, RunsEachRegisteredActionOnceAndLateOnesAtOnce) {
  Cancellation token;
  const Cancellation copy = token;
  int first = 0;
  int ended = 0;
  const auto kept = token.onCancel([&first] { ++first; });
  {
    const auto gone = token.onCancel([&ended] { ++ended; });
  }
  EXPECT_FALSE(copy.isCancelled());

  copy.cancel();
  copy.cancel();
  EXPECT_TRUE(token.isCancelled());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(ended, 0) << "an ended registration must not run";

  int late = 0;
  const auto registration = token.onCancel([&late] { ++late; });
  EXPECT_EQ(late, 1);
}

TEST(Cancellation, EndingARegistrationWaitsForItsActionRunningElsewhere) {
  Cancellation token;
  std::promise<void> started;
  std::promise<void> release;
  std::atomic<bool> finished{false};
  auto registration =
      std::make_unique<Cancellation::Registration>(token.onCancel([&started, &release, &finished] {
        started.set_value();
        release.get_future().wait();
        finished = true;
      }));
  std::thread canceller([&token] { token.cancel(); });
  started.get_future().wait();
  std::thread releaser([&release] { release.set_value(); });
  registration.reset();
  EXPECT_TRUE(finished.load()) << "the registration ended while its action was still running";
  canceller.join();
  releaser.join();
}

TEST(Cancellation, AnActionMayEndItsOwnRegistrationAndCancelAgain) {
  Cancellation token;
  Cancellation::Registration registration;
  int ran = 0;
  registration = token.onCancel([&registration, &ran, token] {
    ++ran;
    token.cancel();
    registration = Cancellation::Registration();
  });
  token.cancel();
  EXPECT_EQ(ran, 1);
}

}  // namespace
