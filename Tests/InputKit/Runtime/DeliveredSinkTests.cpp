/*
 * Checks that `DeliveredSink` hands calls on from a queue of its own: waiting pictures give way to
 * newer ones, while notices all arrive in order. Delivery is asynchronous, so a test must call
 * `finish` or destroy the sink before it reads the log.
 */
#include "InputKit/Runtime/DeliveredSink.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "InputKit/Runtime/SinkLog.h"

namespace {

using InputKit::DeliveredSink;
using Platform::MediaTime;
using StreamBase::InputHealth;
using StreamBase::InputKey;
using StreamBase::SourceID;
using StreamBase::VideoFrame;

VideoFrame pictureAt(std::int64_t seconds) {
  return VideoFrame{nullptr, MediaTime::make(seconds, 1)};
}

class DeliveredSinkTest : public testing::Test {
 protected:
  // Returns once everything handed over so far was delivered.
  void finish() {
    std::promise<void> finished;
    // The callback refers to a local promise, so this function must not return before the callback
    // has run.
    sink->finish([&finished] { finished.set_value(); });
    finished.get_future().wait();
  }

  InputKey key{SourceID("ndi"), 2};
  std::shared_ptr<InputKitTests::SinkLog> log = std::make_shared<InputKitTests::SinkLog>();
  std::unique_ptr<DeliveredSink> sink =
      std::make_unique<DeliveredSink>(log, key, "input.ndi.delivery.ndi.2");
};

TEST_F(DeliveredSinkTest, DeliversOnlyTheNewestOfThePicturesThatArriveWhileItIsBusy) {
  // The first health holds the delivery queue until three pictures have been handed over.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // The hook blocks delivery inside the log. Once released, the shared future stays ready, so
  // later lines are not held up.
  log->before = [released](const std::string& line) {
    if (line.starts_with("health starting")) released.wait();
  };
  sink->health(InputHealth::starting(), key);
  sink->video(pictureAt(1), key);
  sink->video(pictureAt(2), key);
  sink->video(pictureAt(3), key);
  // Releasing any earlier could let picture 1 or 2 through before picture 3 replaces it.
  release.set_value();
  finish();
  EXPECT_EQ(log->lines(), (std::vector<std::string>{"health starting ndi.2", "video 3 ndi.2"}));

  sink->video(pictureAt(4), key);
  finish();
  EXPECT_EQ(log->lines().back(), "video 4 ndi.2");
}

TEST_F(DeliveredSinkTest, DeliversEveryNoticeOnceInTheOrderHandedOver) {
  sink->still(pictureAt(5), key);
  sink->health(InputHealth::failed("The source stopped."), key);
  // This and the later `blank(false)` must both arrive: notices are not merged even when one
  // undoes another.
  sink->blank(true, key);
  sink->still(std::nullopt, key);
  sink->blank(false, key);
  finish();
  EXPECT_EQ(log->lines(), (std::vector<std::string>{
                              "still 5 ndi.2", "health failed The source stopped. ndi.2",
                              "blank true ndi.2", "still none ndi.2", "blank false ndi.2"}));
}

TEST_F(DeliveredSinkTest, FinishesAtOnceWithNothingQueued) {
  finish();
  EXPECT_TRUE(log->lines().empty());
}

TEST_F(DeliveredSinkTest, DeliversWhatWasHandedOverBeforeItGoes) {
  sink->video(pictureAt(6), key);
  sink->health(InputHealth::receiving(), key);
  // There is no `finish` here, so the destructor itself has to wait for the delivery. The log is
  // shared and outlives the sink.
  sink.reset();
  EXPECT_EQ(log->lines(), (std::vector<std::string>{"video 6 ndi.2", "health receiving ndi.2"}));
}

}  // namespace
