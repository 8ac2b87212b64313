// Waiting for connection-test answers off the main queue, on a main queue whose work the test
// runs by hand and answers it gives through promises: each answer is handed over as it comes,
// whatever the order the waits began in, and letting go of the waits waits for none of them.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "OutputKit/Service/ProbeResult.h"
#include "Studio/Session/ProbeWaits.h"
#include "Support/Eventually.h"
#include "Support/HeldWork.h"

namespace {

using OutputKit::ProbeAnswer;
using OutputKit::ProbeResult;
using Studio::ProbeWaits;

class ProbeWaitsTest : public ::testing::Test {
 protected:
  // Starts a wait for a new answer and gives its promise; what the wait hands over is noted in
  // `heard`. The callback keeps `alive` held for as long as anything may still call it.
  std::promise<ProbeAnswer>& await(int number) {
    promises.push_back(std::make_unique<std::promise<ProbeAnswer>>());
    waits->wait(promises.back()->get_future(),
                [this, number, holding = alive](const ProbeAnswer& answer) {
                  heard.emplace_back(number, answer.result);
                });
    return *promises.back();
  }
  // Runs on the main queue whatever was handed to it, in the order it came.
  void runMain() {
    while (main.count() > 0) main.run(0);
  }
  bool handedOver(std::size_t count) {
    return TestSupport::eventually([&] { return main.count() == count; });
  }

  TestSupport::HeldWork main;
  std::optional<ProbeWaits> waits{std::in_place, main};
  std::vector<std::unique_ptr<std::promise<ProbeAnswer>>> promises;
  std::vector<std::pair<int, ProbeResult>> heard;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

TEST_F(ProbeWaitsTest, AnswersAreHandedOverAsTheyComeWhileAnOlderOneIsStillAwaited) {
  std::promise<ProbeAnswer>& silent = await(1);
  std::promise<ProbeAnswer>& second = await(2);
  std::promise<ProbeAnswer>& third = await(3);

  third.set_value(ProbeResult::keyRefused);
  ASSERT_TRUE(handedOver(1));
  runMain();
  second.set_value(ProbeResult::ready);
  ASSERT_TRUE(handedOver(1));
  runMain();

  EXPECT_EQ(heard, (std::vector<std::pair<int, ProbeResult>>{{3, ProbeResult::keyRefused},
                                                             {2, ProbeResult::ready}}));
  silent.set_value(ProbeResult::noAnswer);
  ASSERT_TRUE(handedOver(1));
  runMain();
  EXPECT_EQ(heard.back(), std::make_pair(1, ProbeResult::noAnswer));
}

// Letting go with one answer awaited and one already handed to the main queue: neither reaches
// its callback, and the one that comes afterwards is not handed over at all.
TEST_F(ProbeWaitsTest, LettingGoWaitsForNoAnswerAndDropsWhatComesAfter) {
  std::promise<ProbeAnswer>& silent = await(1);
  std::promise<ProbeAnswer>& quick = await(2);
  quick.set_value(ProbeResult::ready);
  ASSERT_TRUE(handedOver(1));

  waits.reset();
  runMain();
  EXPECT_TRUE(heard.empty()) << "an answer handed over before the waits went is dropped";

  silent.set_value(ProbeResult::noAnswer);
  const std::weak_ptr<int> held = alive;
  alive.reset();
  ASSERT_TRUE(TestSupport::eventually([&] { return held.expired(); }))
      << "the waiting thread ends once its answer came";
  EXPECT_EQ(main.count(), 0U) << "nothing was handed to the main queue after the waits went";
  EXPECT_TRUE(heard.empty());
}

}  // namespace
