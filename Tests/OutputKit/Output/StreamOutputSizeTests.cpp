// The stream output's seconds: ladders fed from the links, sizes switched at key frames, bit
// rates, holds and sizes whose encoder cannot be made. The seconds are run by hand.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "OutputKit/Output/StreamOutputFixture.h"

namespace OutputKit {
namespace {

using Pictures = std::vector<std::pair<std::uint32_t, std::uint8_t>>;

constexpr std::uint8_t at720 = 720 / 8;
constexpr std::uint8_t at1080 = 1080 / 8;

StreamService changing(const std::string& id) {
  StreamService service = destination(id);
  service.changesSize = true;
  return service;
}

class StreamOutputSizeTests : public StreamOutputTests {
 public:
  // Sends a picture and waits until every session in use has taken it.
  void picture(double seconds, int sessions) {
    output->video(frame(seconds));
    taken += sessions;
    ASSERT_TRUE(encoders.waitForPictures(taken));
  }
  // The destination's link has so many bytes waiting and has handed so many in all.
  void fill(std::size_t attempt, std::int64_t waiting, std::int64_t handed) {
    onLink(attempt, [&](ScriptedAttempt& each) {
      each.waiting = waiting;
      each.handed = handed;
    });
  }
  // A second whose readings are what the links' ticks of the second before left: the links
  // have done all they were given first.
  void secondAfterTicks(std::size_t links) {
    for (std::size_t n = 0; n < links; ++n) onLink(n, [](ScriptedAttempt&) {});
    output->everySecond();
  }
  std::vector<std::int64_t> bitRateRecords(const std::string& size) const {
    std::vector<std::int64_t> said;
    for (const auto& each : recordsOf("picture bit rate changed")) {
      if (each.value("size", "") == size) said.push_back(each["bitRate"].get<std::int64_t>());
    }
    return said;
  }

  // Two destinations at 1080p, both publishing, and the first picture.
  void startTwo() {
    makeByHand();
    start({destination("a"), destination("b")});
    publish(of("ka"));
    publish(of("kb"));
    picture(1.0, 1);
  }

  // One destination at 1080p with its first picture, at 19.9 s, then held at 720p, whose
  // session has made its encoder.
  void startHeldAt720() {
    makeByHand();
    start({destination("a")});
    publish(of("ka"));
    picture(19.9, 1);
    output->hold("a", OutputSize::p720);
    output->follow();
    waitUntilReady("720p");
  }

  int taken = 0;
};

TEST_F(StreamOutputSizeTests, AnEncoderBehindByMoreThanThreePicturesStepsItsDestinationsDown) {
  struct Case {
    std::vector<int> droppedEachSecond;
    int sessions;
  };
  // The count covers one second: 3 and then 1 more is not behind.
  for (const Case& each : std::vector<Case>{{{3}, 1}, {{3, 1}, 1}, {{4}, 2}}) {
    makeByHand();
    start({changing("a")});
    encoders.holdAnswers(1080);
    double seconds = 1.0;
    for (int n = 0; n < StreamOutput::backlog; ++n) picture(seconds += 0.04, 1);
    for (int dropped : each.droppedEachSecond) {
      for (int n = 0; n < dropped; ++n) output->video(frame(seconds += 0.04));
      output->everySecond();
    }
    EXPECT_EQ(output->status().encoderSessions, each.sessions) << each.droppedEachSecond.size();
    encoders.holdAnswers(std::nullopt);
    stop();
  }
}

TEST_F(StreamOutputSizeTests, LaddersReadTheRowsOfRunningLinksOnlyAndFollowSetsTheLowestRate) {
  startTwo();
  // More than half a second waits on both; b sent less in the last second than a.
  fill(of("ka"), 1'000'000, 2'000'000);
  fill(of("kb"), 1'000'000, 1'636'500);
  output->everySecond();
  secondAfterTicks(2);
  // a backs off to three quarters of 6,000,000; b to what it sent, less the sound.
  EXPECT_EQ(bitRateRecords("1080p"), std::vector<std::int64_t>{4'200'200});
  EXPECT_EQ(output->status().videoBitRate, 4'200'200);
  // The same queue a second later, with nothing more sent, changes nothing.
  secondAfterTicks(2);
  EXPECT_EQ(bitRateRecords("1080p"), std::vector<std::int64_t>{4'200'200});
  stop();
  ASSERT_EQ(encoders.rates().size(), 1u);
  EXPECT_EQ(encoders.rates()[0].bitRate, 4'200'200);
}

TEST_F(StreamOutputSizeTests, AReconnectingLinkReadsNothingWaitingOrSent) {
  makeByHand();
  start({destination("a")});
  publish(of("ka"));
  fill(of("ka"), 1'000'000, 1'000'000);
  output->everySecond();
  secondAfterTicks(1);
  ASSERT_EQ(bitRateRecords("1080p"), std::vector<std::int64_t>{3'000'000});
  onLink(of("ka"),
         [](ScriptedAttempt& attempt) { attempt.end(RTMPPublisher::End::dropped(false)); });
  ASSERT_EQ(output->status().destinations[0].state.kind(), OutputState::Case::reconnecting);
  // Its row still says a megabyte waits; the ladder reads a clear line and climbs by a tenth.
  for (int n = 0; n < BitRateController::clearBeforeClimb; ++n) output->everySecond();
  EXPECT_EQ(bitRateRecords("1080p"), (std::vector<std::int64_t>{3'000'000, 3'600'000}));
  stop();
}

TEST_F(StreamOutputSizeTests, WithoutRealTimeTheLinksTickButNoLadderMoves) {
  Settings settings(StreamQuality::standard);
  settings.realTime = false;
  makeByHand(settings);
  start({destination("a")});
  publish(of("ka"));
  fill(of("ka"), 1'000'000, 1'500'000);
  output->everySecond();
  output->follow();
  onLink(of("ka"), [](ScriptedAttempt&) {});
  const auto status = output->status();
  EXPECT_EQ(status.destinations[0].waitingBytes, 1'000'000);
  EXPECT_EQ(status.destinations[0].sentLastSecond, 500'000);
  EXPECT_EQ(status.videoBitRate, OutputSize::p1080.bitRate());
  EXPECT_TRUE(bitRateRecords("1080p").empty());
  stop();
}

TEST_F(StreamOutputSizeTests, ADestinationSwitchesAtTheNewSizesKeyFramePictureByPicture) {
  startHeldAt720();
  EXPECT_EQ(output->status().encoderSessions, 2);
  // The 720p answers wait, so that the 1080p picture at the switch point comes out first.
  encoders.holdAnswers(720);
  picture(20.0, 2);
  EXPECT_EQ(pictures(of("ka")), (Pictures{{1000, at1080}}));
  EXPECT_EQ(output->status().destinations[0].size, OutputSize::p1080);
  encoders.release(720);
  encoders.holdAnswers(std::nullopt);
  EXPECT_EQ(output->status().destinations[0].size, OutputSize::p720);
  const auto changed = recordsOf("stream size changed");
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0]["destination"], "Dest a");
  EXPECT_EQ(changed[0]["size"], "720p");
  // Nobody uses 1080p any more: its session ends and its encoder is drained.
  output->follow();
  EXPECT_EQ(output->status().encoderSessions, 1);
  EXPECT_TRUE(eventually([&] { return encoders.completed(1080) == 1; }));
  picture(20.1, 1);
  EXPECT_EQ(pictures(of("ka")), (Pictures{{1000, at1080}, {1100, at720}, {1200, at720}}));
  stop();
}

TEST_F(StreamOutputSizeTests, ALostOrPlainSwitchPictureChoosesAnotherSwitchPoint) {
  for (const bool lost : {false, true}) {
    startHeldAt720();
    if (lost) {
      encoders.dropAt(720, time(20.0));
    } else {
      encoders.plainAt(720, time(20.0));
    }
    encoders.holdAnswers(720);
    picture(20.0, 2);
    encoders.release(720);
    encoders.holdAnswers(std::nullopt);
    EXPECT_EQ(output->status().destinations[0].size, OutputSize::p1080) << lost;
    // 20.0 went to neither: the old size stopped at the switch point that did not come.
    picture(20.1, 2);
    EXPECT_EQ(pictures(of("ka")), (Pictures{{1000, at1080}, {1200, at720}})) << lost;
    EXPECT_EQ(output->status().destinations[0].size, OutputSize::p720);
    stop();
  }
}

TEST_F(StreamOutputSizeTests, ASharedSessionEndsOnlyWhenItsLastDestinationHasSwitched) {
  startTwo();
  output->hold("a", OutputSize::p720);
  output->follow();
  waitUntilReady("720p");
  picture(1.1, 2);
  output->follow();
  EXPECT_EQ(output->status().destinations[0].size, OutputSize::p720);
  EXPECT_EQ(output->status().destinations[1].size, OutputSize::p1080);
  EXPECT_EQ(output->status().encoderSessions, 2);
  // b wants 720p too: 1080p still feeds it until it has switched.
  output->hold("b", OutputSize::p720);
  output->follow();
  EXPECT_EQ(output->status().encoderSessions, 2);
  picture(1.2, 2);
  output->follow();
  EXPECT_EQ(output->status().destinations[1].size, OutputSize::p720);
  EXPECT_EQ(output->status().encoderSessions, 1);
  EXPECT_TRUE(eventually([&] { return encoders.completed(1080) == 1; }));
  EXPECT_EQ(pictures(of("kb")), (Pictures{{1000, at1080}, {1100, at1080}, {1200, at720}}));
  stop();
}

TEST_F(StreamOutputSizeTests, HoldsStayUnderTheCeilingAndReleaseToTheLadder) {
  makeByHand();
  start({destination("a")}, StreamBase::CanvasSize(1920, 1080));
  struct Step {
    std::string id;
    std::optional<OutputSize> size;
    int sessions;
  };
  const std::vector<Step> steps{
      // 4K over a 1080p ceiling holds at 1080p, where it is.
      {"a", OutputSize::p2160, 1},
      {"a", OutputSize::p720, 2},
      {"nobody", OutputSize::p720, 2},
      // Let go before the switch: the ladder's 1080p again, and 720p ends unused.
      {"a", std::nullopt, 1},
  };
  for (const Step& step : steps) {
    output->hold(step.id, step.size);
    output->follow();
    EXPECT_EQ(output->status().encoderSessions, step.sessions) << step.id;
    EXPECT_EQ(output->status().destinations[0].size, OutputSize::p1080);
  }
  stop();
}

TEST_F(StreamOutputSizeTests, ASizeWithoutAnEncoderIsRefusedOnceAndTheLadderWaits) {
  makeByHand();
  StreamService service = changing("a");
  start({service}, StreamBase::CanvasSize(2560, 1440), {{"a", OutputSize::p1440}});
  publish(of("ka"));
  picture(1.0, 1);
  output->hold("a", OutputSize::p1080);
  output->follow();
  waitUntilReady("1080p");
  picture(1.1, 2);
  output->follow();
  ASSERT_EQ(output->status().destinations[0].size, OutputSize::p1080);
  ASSERT_EQ(output->status().encoderSessions, 1);
  // Let go: the ladder leads back to 2K, whose encoder cannot be made now.
  encoders.refuse(1440);
  output->hold("a", std::nullopt);
  output->follow();
  const auto refusedOnce = [&] {
    return recordsOf("stream size change refused: no encoder").size() == 1;
  };
  ASSERT_TRUE(eventually(refusedOnce));
  const auto refused = recordsOf("stream size change refused: no encoder");
  EXPECT_EQ(refused[0]["destination"], "Dest a");
  EXPECT_EQ(refused[0]["size"], "2K");
  output->follow();
  EXPECT_EQ(output->status().encoderSessions, 1);
  EXPECT_EQ(output->status().destinations[0].size, OutputSize::p1080);
  EXPECT_FALSE(output->status().encoderProblem.has_value());
  // The ladder tries 2K again only at its 300th second after the refusal.
  for (int n = 1; n < Ladder::refusedSeconds; ++n) output->everySecond();
  EXPECT_EQ(output->status().encoderSessions, 1);
  EXPECT_TRUE(refusedOnce());
  output->everySecond();
  EXPECT_TRUE(
      eventually([&] { return recordsOf("stream size change refused: no encoder").size() == 2; }));
  stop();
}

TEST_F(StreamOutputSizeTests, ABrokenEncoderIsReplacedAtTheNextPictureAndCounted) {
  makeByHand();
  start({destination("a")});
  picture(1.0, 1);
  encoders.breakNext(1080);
  picture(1.1, 1);
  picture(1.2, 1);
  EXPECT_EQ(output->status().encoderRestarts, 1);
  EXPECT_EQ(encoders.made().size(), 2u);
  EXPECT_EQ(output->status().encodedPictures, 3);
  stop();
  const auto restarted = recordsOf("stream encoder restarted");
  ASSERT_EQ(restarted.size(), 1u);
  // A record with nothing but what happened has no other key.
  EXPECT_EQ(restarted[0], (nlohmann::json{{"stream", "stream encoder restarted"}}));
}

TEST_F(StreamOutputSizeTests, AHotComputerStepsADestinationAbove1080pDown) {
  for (const bool hot : {false, true}) {
    makeByHand();
    start({changing("a")}, StreamBase::CanvasSize(2560, 1440), {{"a", OutputSize::p1440}});
    output->setHot(hot);
    output->everySecond();
    EXPECT_EQ(output->status().encoderSessions, hot ? 2 : 1) << hot;
    stop();
  }
}

}  // namespace
}  // namespace OutputKit
