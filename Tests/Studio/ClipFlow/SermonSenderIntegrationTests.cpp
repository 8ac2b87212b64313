// The sermon sender over the real uploader and the test's TLS clip service, on the loop main
// queue: a resume straight after a stop, and the computer kept from idling into sleep for the
// job against a fake login manager on a private bus.
#include "Studio/After/SermonSender.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "ClipServiceRig.h"
#include "FakeInhibitServices.h"
#include "Support/DBus/PrivateBusDaemon.h"

namespace {

using Pellora::ClipService;
using Phase = Studio::SermonSender::Phase;

struct SenderOnTheClipService : ::testing::Test, ClipFlowTests::ClipServiceRig {
  bool stepped(const std::string& step) {
    const auto steps = rig.service.steps();
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  }
};

// The stopped job's second part is stored but its answer held when the operator stops and
// carries on at once: the new job begins only once the stopped one has ended, so the parts are
// sent in order once each after the first, which was confirmed and is never sent again.
TEST_F(SenderOnTheClipService, AResumeRightAfterAStopRunsOneUploadAtATime) {
  ASSERT_TRUE(rig.pending.save(rig.upload()));
  const auto sender = makeSender([](std::string_view) { return std::make_shared<int>(0); });
  std::vector<Phase> phases;
  const auto watch = sender->phase.observe([&](const Phase& now) { phases.push_back(now); });
  rig.service.fail("put 2", ClipService::Fault{.answerHeld = true});
  sender->resume();
  ASSERT_TRUE(until([&] { return stepped("put 2"); }));
  phases.clear();
  main.async([&] {
    sender->stop();
    sender->resume();
  });
  ASSERT_TRUE(until([&] { return sender->phase.get().which == Phase::Case::sent; }));
  EXPECT_EQ(phases, (std::vector<Phase>{Phase::choosing(), Phase::uploading(),
                                        Phase::sent(sender->phase.get().sermonID)}));
  EXPECT_EQ(sender->problem.get(), std::nullopt);
  EXPECT_EQ(rig.puts(), (std::vector<std::int64_t>{1, 2, 2, 3, 4, 5}));
  std::optional<std::string> joined;
  for (const auto& step : rig.service.steps()) {
    if (step.rfind("reserve ", 0) == 0) joined = rig.service.session(step.substr(8))->joined;
  }
  EXPECT_EQ(joined, rig.cut);
  EXPECT_EQ(rig.pending.read(), std::nullopt);
}

// The storage has taken the stopped job's second part, and the job is about to save that, when
// the operator stops and carries on at once: what is carried on is read only once the stopped
// job has ended, so the part it saved last is not sent again and none is left out.
TEST_F(SenderOnTheClipService, AResumeCarriesOnFromWhatTheStoppedJobSavedLast) {
  ASSERT_TRUE(rig.pending.save(rig.upload()));
  const auto sender = makeSender([](std::string_view) { return std::make_shared<int>(0); });
  std::promise<void> carriedOn;
  auto asked = carriedOn.get_future();
  bool held = false;  // the upload queue's alone
  rig.http->answered = [&](const Platform::HttpRequest& request) {
    if (held || request.method != "PUT" || request.url.find("/2?") == std::string::npos) return;
    held = true;
    main.async([&] {
      sender->stop();
      sender->resume();
      carriedOn.set_value();
    });
    EXPECT_EQ(asked.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  };
  sender->resume();
  ASSERT_TRUE(until([&] { return sender->phase.get().which == Phase::Case::sent; }));
  EXPECT_TRUE(held);
  EXPECT_EQ(sender->problem.get(), std::nullopt);
  EXPECT_EQ(rig.puts(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  const auto steps = rig.service.steps();
  ASSERT_FALSE(steps.empty());
  const auto session = rig.service.session(steps.front().substr(8));
  ASSERT_TRUE(session && session->joined);
  EXPECT_EQ(*session->joined, rig.cut);
  EXPECT_EQ(rig.pending.read(), std::nullopt);
}

TEST_F(SenderOnTheClipService, TheJobKeepsTheComputerFromIdlingIntoSleepUntilItEnds) {
  TestSupport::PrivateBusDaemon bus;
  if (!bus.failure().empty()) GTEST_SKIP() << bus.failure();
  const TestSupport::BusAddresses addresses(bus.address(), bus.address());
  const OutputKitTests::FakeInhibitServices services(bus.address());
  ASSERT_EQ(services.failure(), "");
  ASSERT_TRUE(rig.pending.save(rig.upload()));
  const auto sender = makeSender({});  // the real activity
  rig.service.fail("put 2", ClipService::Fault{.answerHeld = true});
  sender->resume();
  ASSERT_TRUE(until([&] { return stepped("put 2"); }));
  const auto inhibitors = services.inhibitors();
  ASSERT_EQ(inhibitors.size(), 1u);
  EXPECT_EQ(inhibitors[0].what, "idle");
  EXPECT_EQ(inhibitors[0].who, "Tessary");
  EXPECT_EQ(inhibitors[0].why, "Sending the sermon to Pellora");
  EXPECT_TRUE(services.held(0));
  EXPECT_TRUE(services.inhibitions().empty());  // the display may blank
  sender->stop();
  bool ended = false;
  sender->finished([&] { ended = true; });
  ASSERT_TRUE(until([&] { return ended; }));
  EXPECT_FALSE(services.held(0, true));
}

}  // namespace
