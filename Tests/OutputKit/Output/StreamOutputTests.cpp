/*
 * Drives a whole stream output against scripted encoders and links and checks what comes back: its
 * status, its log records, the encoders made and the pictures a link was sent. The usual path is
 * to make the output, start it with destinations, hand over frames and blocks, and stop it.
 * Encoders take pictures in their own time, so tests wait for a count of pictures taken before
 * they read a result that depends on it. That count goes up once per session, so one frame for two
 * sizes adds two. Final totals are read once the stop has drained the encoders.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Output/StreamOutputFixture.h"
#include "Platform/RealTime/RealTimeSection.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace OutputKit {
namespace {

using Platform::MediaTime;
using StreamBase::CanvasSize;

TEST_F(StreamOutputTests, RefusedStartsMakeNothingAndWriteNoRecord) {
  make();
  StreamService bad("b", "Bad", "http://nowhere", std::nullopt, false);
  StreamService worse("c", "Worse", "ftp://nowhere", std::nullopt, false);
  // Both must have a problem, or the cases below would dereference an empty optional.
  ASSERT_TRUE(bad.problem().has_value());
  ASSERT_TRUE(worse.problem().has_value());
  struct Case {
    std::vector<StreamService> services;
    std::string sentence;
  };
  // One bad service is enough to refuse the whole start, even behind a good one. With two bad ones
  // the sentence is that of the first in the list: worse stands before bad in the third case, so
  // its problem is the one told.
  const std::vector<Case> cases{
      {{}, "Choose where to stream first."},
      {{destination("a"), bad}, *bad.problem()},
      {{worse, bad}, *worse.problem()},
  };
  for (const Case& each : cases) {
    auto started = output->start(each.services, {}, CanvasSize(1920, 1080));
    ASSERT_FALSE(started.has_value());
    EXPECT_EQ(started.error().sentence, each.sentence);
  }
  // Equal to a fresh status: a refused start leaves no destination rows, no sessions and no live
  // flag behind.
  EXPECT_EQ(output->status(), StreamOutput::Status());
  EXPECT_TRUE(texts().empty());
}

TEST_F(StreamOutputTests, ASecondStartIsRefusedAndLeavesTheStreamAsItWas) {
  make();
  start({destination("a")});
  output->video(frame(1.0));
  // The encoder has to be at work before the second start is tried, so that the refusal meets a
  // running stream and the software encoder's record is sure to be written.
  ASSERT_TRUE(encoders.waitForPictures(1));
  const auto before = output->status();
  auto again = output->start({destination("b")}, {}, CanvasSize(1920, 1080));
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().sentence, "Already streaming.");
  EXPECT_EQ(output->status().destinations.size(), 1u);
  EXPECT_EQ(output->status().destinations[0].id, "a");
  EXPECT_EQ(output->status().encoderSessions, before.encoderSessions);
  stop();
  // One "stream started" only, and its destinations are those of the first start: the refused one
  // wrote nothing.
  EXPECT_EQ(texts(), (std::vector<std::string>{"stream started", "software encoder in use"}));
  EXPECT_EQ(records()[0]["destinations"], nlohmann::json::array({"Dest a"}));
}

TEST_F(StreamOutputTests, StartSizesAreTheSmallestOfCeilingCanvasAndPlatform) {
  struct Case {
    std::optional<OutputSize> chosen;
    CanvasSize canvas;
    OutputSize platform;
    StreamQuality quality;
    OutputSize expected;
  };
  // Each row has a different limit. The 1080p canvas cuts a 4K choice; with no choice, standard
  // quality gives 1080p and slow internet 720p although canvas and platform allow 4K; and a 1080p
  // platform cuts a 2K choice on a 2K canvas.
  const std::vector<Case> cases{
      {OutputSize::p2160, CanvasSize(1920, 1080), OutputSize::p2160, StreamQuality::standard,
       OutputSize::p1080},
      {std::nullopt, CanvasSize(3840, 2160), OutputSize::p2160, StreamQuality::standard,
       OutputSize::p1080},
      {std::nullopt, CanvasSize(3840, 2160), OutputSize::p2160, StreamQuality::slowInternet,
       OutputSize::p720},
      {OutputSize::p1440, CanvasSize(2560, 1440), OutputSize::p1080, StreamQuality::standard,
       OutputSize::p1080},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(StreamOutput::startSize(destination("a", each.platform), each.chosen, each.canvas,
                                      each.quality),
              each.expected)
        << each.canvas.height;
  }
}

TEST_F(StreamOutputTests, DestinationsOfOneSizeShareASessionAtTheScaledRate) {
  struct Case {
    std::optional<std::int64_t> videoBitRate;
    double scale;
  };
  // A wanted rate is taken against the 6,000,000 of 1080p, so 3,000,000 halves it. No rate, zero
  // and a negative rate all leave the scale at 1.
  for (const Case& each : std::vector<Case>{{3'000'000, 0.5}, {std::nullopt, 1}, {0, 1}, {-5, 1}}) {
    StreamOutput::Settings settings(StreamQuality::standard);
    settings.videoBitRate = each.videoBitRate;
    make(settings);
    start({destination("a"), destination("b"), destination("c", OutputSize::p720)});
    const auto status = output->status();
    EXPECT_TRUE(status.live);
    // Three destinations but two sizes: a and b share the 1080p session, c has the 720p one.
    EXPECT_EQ(status.encoderSessions, 2);
    ASSERT_EQ(status.destinations.size(), 3u);
    const auto top = static_cast<std::int64_t>(OutputSize::p1080.bitRate() * each.scale);
    EXPECT_EQ(status.destinations[0].videoBitRate, top);
    EXPECT_EQ(status.destinations[1].videoBitRate, top);
    EXPECT_EQ(status.destinations[1].size, OutputSize::p1080);
    EXPECT_EQ(status.destinations[2].size, OutputSize::p720);
    // The stream's own rate is that of its 1080p session, not a sum over sessions or destinations.
    EXPECT_EQ(status.videoBitRate, top);
    stop();
    EXPECT_FALSE(output->status().live);
    // The rows outlive the stop, so the last stream's destinations can still be read when nothing
    // is live.
    EXPECT_EQ(output->status().destinations.size(), 3u);
  }
}

TEST_F(StreamOutputTests, PicturesAndSoundOutsideALiveStreamChangeNothing) {
  make();
  output->video(frame(1.0));
  output->audio(block(1.0));
  // No picture comes between this start and its stop. An encoder is made for a picture, not by the
  // start, so the list of encoders made stays empty.
  start({destination("a")});
  stop();
  output->video(frame(2.0));
  output->audio(block(2.0));
  // This stop finds the stream already ended and has to complete all the same.
  stop();
  const auto status = output->status();
  EXPECT_EQ(status.encodedPictures, 0);
  EXPECT_EQ(status.soundPackets, 0);
  EXPECT_TRUE(encoders.made().empty());
}

// A session rides out 0.4 s of an encoder that does not answer: twelve pictures wait, and only
// the thirteenth is dropped, at the busy session alone.
TEST_F(StreamOutputTests, TheThirteenthWaitingPictureIsDroppedAtTheBusySessionOnly) {
  make();
  start({destination("a"), destination("b", OutputSize::p720)});
  encoders.holdAnswers(1080);
  for (int n = 0; n < 12; ++n) output->video(frame(1.0 + n / 30.0));
  // Twelve pictures for each of two sessions are 24 taken. The thirteenth reaches only the 720p
  // session, which makes 25. After the drain 1080p has brought out 12 and 720p 13, but pictures of
  // the same time count once, so the total is 13.
  ASSERT_TRUE(encoders.waitForPictures(24));
  EXPECT_EQ(output->status().droppedBeforeEncoder, 0);
  output->video(frame(1.4));
  ASSERT_TRUE(encoders.waitForPictures(25));
  EXPECT_EQ(output->status().droppedBeforeEncoder, 1);
  stop();
  // The held pictures still came out when the encoders were drained; each time once.
  EXPECT_EQ(output->status().encodedPictures, 13);
}

TEST_F(StreamOutputTests, WithoutRealTimeNoPictureIsDroppedAndTheStopWaitsForTheDrain) {
  StreamOutput::Settings settings(StreamQuality::standard);
  settings.realTime = false;
  make(settings);
  start({destination("a")});
  encoders.holdAnswers(1080);
  for (int n = 0; n < 6; ++n) output->video(frame(1.0 + n / 30.0));
  ASSERT_TRUE(encoders.waitForPictures(6));
  EXPECT_EQ(output->status().encodedPictures, 0);
  // The held pictures come out only when the stop drains the encoder, before it completes.
  std::promise<std::int64_t> done;
  // The count is read inside the completion itself. Had the stop completed before the drain, it
  // would be 0 here instead of 6.
  output->stop([&] { done.set_value(output->status().encodedPictures); });
  auto future = done.get_future();
  // A limited wait, so that a stop that never completes fails the test instead of hanging it.
  ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(future.get(), 6);
  EXPECT_EQ(output->status().droppedBeforeEncoder, 0);
}

TEST_F(StreamOutputTests, EncodersAreMadeAtTheSizeOfTheFirstPictureWithinTheSession) {
  make();
  start({destination("a"), destination("b", OutputSize::p720)}, CanvasSize(1920, 1080));
  output->video(frame(1.0));
  ASSERT_TRUE(encoders.waitForPictures(2));
  stop();
  auto made = encoders.made();
  ASSERT_EQ(made.size(), 2u);
  // The two sessions may make their encoders in either order, so the list is sorted by height
  // before it is compared.
  std::sort(made.begin(), made.end(),
            [](const auto& a, const auto& b) { return a.size.height < b.size.height; });
  EXPECT_EQ(made[0].size, CanvasSize(1280, 720));
  EXPECT_EQ(made[1].size, CanvasSize(1920, 1080));
  EXPECT_EQ(made[1].bitRate, OutputSize::p1080.bitRate());
}

TEST_F(StreamOutputTests, ARefusedSizeShowsTheSentenceAndRecordsOnce) {
  StreamOutput::Settings settings(StreamQuality::standard);
  settings.refusedSizes = {OutputSize::p1080};
  make(settings);
  start({destination("a")});
  // Three pictures meet the refused size, yet the records below hold the failure once: later
  // pictures do not report it again.
  for (int n = 0; n < 3; ++n) output->video(frame(1.0 + n / 30.0));
  stop();
  const auto status = output->status();
  EXPECT_EQ(status.encoderProblem, std::string(StreamOutput::encoderCouldNotStartSentence));
  EXPECT_EQ(status.encodedPictures, 0);
  EXPECT_TRUE(encoders.made().empty());
  EXPECT_EQ(texts(),
            (std::vector<std::string>{"stream started", "stream encoder could not start"}));
}

TEST_F(StreamOutputTests, TheSoftwareEncoderIsNoProblemAndEachEncoderSetsTheFlag) {
  make();
  start({destination("a")});
  output->video(frame(1.0));
  ASSERT_TRUE(encoders.waitForPictures(1));
  EXPECT_EQ(output->status().usesHardwareEncoder, false);
  EXPECT_EQ(output->status().encoderProblem, std::nullopt);
  stop();
  std::vector<nlohmann::json> said;
  for (const auto& each : records()) {
    if (each.value("stream", "") == "software encoder in use") said.push_back(each);
  }
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0]["size"], "1080p");
  EXPECT_FALSE(said[0].contains("problem"));

  // Set between the streams, since the second start makes a new encoder and that one has to change
  // the flag from false to true.
  encoders.setHardware(true);
  start({destination("a")});
  output->video(frame(2.0));
  // The count of pictures taken runs on over both streams, so the second stream's first picture is
  // number two.
  ASSERT_TRUE(encoders.waitForPictures(2));
  EXPECT_EQ(output->status().usesHardwareEncoder, true);
  stop();
  EXPECT_EQ(texts().back(), "hardware encoder in use");
}

TEST_F(StreamOutputTests, SoundIsEncodedOnceForAllDestinations) {
  make();
  start({destination("a"), destination("b")});
  // 20 blocks of 480 frames make 9 packets of 1024 frames, less the encoder's priming.
  for (int n = 0; n < 20; ++n) output->audio(block(10.0 + n * 0.01));
  stop();
  // Were the sound encoded once for each of the two destinations, the count could pass 9, so the
  // upper bound is what shows the sharing.
  EXPECT_GT(output->status().soundPackets, 0);
  EXPECT_LE(output->status().soundPackets, 9);
}

TEST_F(StreamOutputTests, PicturesAndSoundAreHandedOverWithoutAllocating) {
  make();
  start({destination("a"), destination("b", OutputSize::p720)});
  // The frames and blocks are made before counting starts.
  std::vector<StreamBase::VideoFrame> frames;
  std::vector<StreamBase::AudioBlock> blocks;
  for (int n = 0; n < 300; ++n) {
    frames.push_back(frame(1.0 + n / 30.0));
    for (int k = 0; k < 3; ++k) blocks.push_back(block(1.0 + n / 30.0 + k / 100.0));
  }
  // Only the handing over lies between the two readings. The vectors hold on to their frames and
  // blocks until the test ends, so the last hold on one is not let go inside the section.
  const auto before = TestSupport::ThreadAllocations::current();
  {
    const Platform::RealTimeSection section("stream output intake test");
    for (int n = 0; n < 300; ++n) {
      output->video(frames[n]);
      // Three blocks were made along with each frame, so frame 2 goes with blocks 6, 7 and 8.
      for (int k = 0; k < 3; ++k) output->audio(blocks[3 * n + k]);
    }
  }
  const auto during = TestSupport::ThreadAllocations::current().since(before);
  EXPECT_EQ(during.allocations, 0);
  EXPECT_EQ(during.releases, 0);
  stop();
  // Shows that pictures really went through: an output that ignored its input would allocate
  // nothing either.
  EXPECT_GT(output->status().encodedPictures, 0);
}

// The render and mix threads take the gate's lock for every picture and block, so every other
// holder copies only words under it: the test program ends at once, naming the lock, when one of
// the calls below allocates or frees while it holds it.
TEST_F(StreamOutputTests, TheControlSideAllocatesAndFreesNothingUnderTheGatesLock) {
  makeByHand();
  start({destination("a"), destination("b", OutputSize::p720)});
  publish(of("ka"));
  output->setHot(true);
  EXPECT_TRUE(output->isHot());
  output->stallPictures(0.01);
  for (int n = 0; n < 10; ++n) {
    output->video(frame(1.0 + n / 30.0));
    output->audio(block(1.0 + n / 30.0));
  }
  ASSERT_TRUE(encoders.waitForPictures(2));
  output->restart("b");
  // An id that no destination has takes the same path and must be harmless to the stream.
  output->restart("nobody");
  output->hold("a", OutputSize::p720);
  output->follow();
  output->everySecond();
  output->cutConnections();
  output->setLog(log);
  const StreamOutput::Status status = output->status();
  ASSERT_EQ(status.destinations.size(), 2u);
  // Held at 720p, a still shows 1080p, because a destination switches at a picture and none has
  // been handed over since the hold. The sessions stay at two, as b already had one at 720p.
  EXPECT_EQ(status.destinations[0].size, OutputSize::p1080);
  EXPECT_EQ(status.destinations[1].size, OutputSize::p720);
  EXPECT_EQ(status.encoderSessions, 2);
  stop();
  EXPECT_FALSE(output->status().live);
  // Started again, the gate lets go of the first start's links, members and sessions.
  start({destination("a")});
  stop();
}

TEST_F(StreamOutputTests, TheTimeZeroIsOneSecondBeforeTheFirstSoundOrPicture) {
  struct Case {
    bool soundFirst;
    std::uint32_t timestamp;
  };
  int taken = 0;
  // Sound at 10.0 s puts zero at 9.0 s, so the picture at 12.0 s is sent at 3000 ms. With the
  // picture first, zero is at 11.0 s and it is sent at 1000 ms.
  for (const Case& each : std::vector<Case>{{true, 3000}, {false, 1000}}) {
    make();
    start({destination("a")});
    const std::size_t attempt = of("ka");
    publish(attempt);
    if (each.soundFirst) output->audio(block(10.0));
    output->video(frame(12.0));
    ASSERT_TRUE(encoders.waitForPictures(++taken));
    const auto sent = pictures(attempt);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, each.timestamp) << each.soundFirst;
    stop();
  }
}

TEST_F(StreamOutputTests, ATallerCanvasIsScaledIntoTheSizeWithItsShapeKept) {
  make();
  start({destination("a")}, CanvasSize(1920, 1200));
  output->video(frame(1.0, 1920, 1200));
  ASSERT_TRUE(encoders.waitForPictures(1));
  stop();
  ASSERT_EQ(encoders.made().size(), 1u);
  // 1200 lines come down to 1080, a factor of 0.9, and 1920 times 0.9 is 1728.
  EXPECT_EQ(encoders.made()[0].size, CanvasSize(1728, 1080));
}

TEST_F(StreamOutputTests, TheStopCompletesOnceEveryLinkHasClosed) {
  make();
  start({destination("a"), destination("b")});
  publish(of("ka"));
  publish(of("kb"));
  stop();
  for (std::size_t n = 0; n < 2; ++n) {
    // Read straight after the stop with no further wait, so a stop that completed before its links
    // had closed would fail here.
    onLink(n, [](ScriptedAttempt& attempt) { EXPECT_TRUE(attempt.closed); });
  }
}

TEST_F(StreamOutputTests, AStopWaitsNoLongerThanAskedForALinkThatDoesNotClose) {
  // Longer than both waits below together.
  closeTakes = std::chrono::milliseconds(11'000);
  make();
  start({destination("a")});
  publish(of("ka"));
  const auto before = std::chrono::steady_clock::now();
  output->stopAndWait(5.0);
  // Five seconds were asked for. The bound leaves 1.5 s for a slow machine and is still far below
  // the 11 s the link takes to close.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(6'500));
  EXPECT_FALSE(output->status().live);
  // The output goes, and its own wait runs out, while that stop is still under way: the stop's
  // later stages, which come once the link has closed, find nothing of it.
  output.reset();
}

TEST_F(StreamOutputTests, ANeverStartedOutputCompletesItsStopOnTheControlQueue) {
  make();
  // There is no link to close and no encoder to drain, but the completion must still come.
  stop();
}

}  // namespace
}  // namespace OutputKit
