#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <pthread.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Link/ScriptedLinkPublisher.h"
#include "OutputKit/OutputRecords.h"
#include "OutputKit/Stream/StreamOutput.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/RealTime/RealTimeSection.h"
#include "Support/Allocations/ThreadAllocations.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

namespace OutputKit {
namespace {

using Platform::MediaTime;
using StreamBase::CanvasSize;

// Encoders whose answers the test scripts: each picture is answered at once with a packet (a
// key frame when asked for one), or held until the test lets them go; sizes may fail to make.
class ScriptedPictureEncoders {
 public:
  struct Made {
    CanvasSize size;
    std::int64_t bitRate;
  };

  PictureEncoders encoders() {
    return [this](CanvasSize size, std::int64_t bitRate, bool, VideoEncoder::Output output)
               -> tl::expected<std::unique_ptr<PictureEncoder>, VideoEncoder::Failure> {
      std::lock_guard hold(mutex_);
      made_.push_back({size, bitRate});
      return std::make_unique<Encoder>(*this, size, hardware_, std::move(output));
    };
  }

  void holdAnswers(std::int64_t height) {
    std::lock_guard hold(mutex_);
    holding_ = height;
  }
  void setHardware(bool hardware) {
    std::lock_guard hold(mutex_);
    hardware_ = hardware;
  }
  // Waits until the encoders have taken so many pictures in all.
  bool waitForPictures(int count) {
    std::unique_lock hold(mutex_);
    return changed_.wait_for(hold, std::chrono::seconds(10), [&] { return taken_ >= count; });
  }
  std::vector<Made> made() {
    std::lock_guard hold(mutex_);
    return made_;
  }

 private:
  class Encoder final : public PictureEncoder {
   public:
    Encoder(ScriptedPictureEncoders& owner, CanvasSize size, bool hardware,
            VideoEncoder::Output output)
        : owner_(owner), size_(size), output_(std::move(output)), hardware_(hardware) {}
    void encode(const StreamBase::VideoFrame& frame, bool keyframe) override {
      bool held = false;
      {
        std::lock_guard hold(owner_.mutex_);
        held = owner_.holding_ == size_.height;
      }
      if (held) {
        held_.push_back(frame.time);
      } else {
        output_(StreamPacket{StreamPacket::Kind::video(keyframe || first_),
                             shareBytes({0, 0, 0, 1, 0x65}), frame.time},
                first_ ? shareBytes({1, 0x64}) : nullptr);
        first_ = false;
      }
      std::lock_guard hold(owner_.mutex_);
      ++owner_.taken_;
      owner_.changed_.notify_all();
    }
    void complete() override {
      for (const MediaTime& time : held_) {
        output_(StreamPacket{StreamPacket::Kind::video(false), shareBytes({0}), time}, nullptr);
      }
      held_.clear();
    }
    bool usesHardware() const override { return hardware_; }
    bool broken() const override { return false; }

   private:
    ScriptedPictureEncoders& owner_;
    CanvasSize size_;
    VideoEncoder::Output output_;
    bool hardware_;
    bool first_ = true;
    std::vector<MediaTime> held_;
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Made> made_;
  std::optional<std::int64_t> holding_;
  bool hardware_ = false;
  int taken_ = 0;
};

StreamService destination(const std::string& id, OutputSize largest = OutputSize::p2160) {
  StreamService service(id, "Dest " + id, "rtmp://127.0.0.1:1/live", std::nullopt, false);
  service.largestSize = largest;
  return service;
}

class StreamOutputTests : public ::testing::Test {
 public:
  ~StreamOutputTests() override { output.reset(); }

  void make(StreamOutput::Settings settings = StreamOutput::Settings(StreamQuality::standard)) {
    auto opened =
        SupportKit::ServiceLog::open(temporary.path() / "Logs", "Evening", 10'000'000, 10);
    ASSERT_TRUE(opened.has_value());
    log = *opened;
    StreamOutput::Wiring wiring;
    wiring.encoders = encoders.encoders();
    // The links ask for attempts from their own queues.
    wiring.publishers = [this, inner = attempts.publishers()](const PublisherRequest& request,
                                                              Platform::TaskQueue& queue,
                                                              RTMPPublisher::EventHandler onEvent) {
      std::lock_guard hold(attemptsLock);
      return inner(request, queue, std::move(onEvent));
    };
    wiring.monitors = {};
    output = std::make_unique<StreamOutput>(
        std::move(settings), StreamKeys::memory({{"a", "ka"}, {"b", "kb"}}), log, wiring);
  }

  void start(std::vector<StreamService> services, CanvasSize canvas = CanvasSize(1920, 1080),
             std::map<std::string, OutputSize> ceilings = {}) {
    auto started = output->start(services, ceilings, canvas);
    ASSERT_TRUE(started.has_value()) << started.error().sentence;
  }

  static StreamBase::VideoFrame frame(double seconds, int width = 1920, int height = 1080) {
    static const auto pixels =
        Platform::PixelBuffer::make(1920, 1080, StreamBase::VideoFrame::pictureFormat);
    static const auto small =
        Platform::PixelBuffer::make(1280, 720, StreamBase::VideoFrame::pictureFormat);
    return {width == 1920 && height == 1080 ? pixels : small,
            MediaTime::make(static_cast<std::int64_t>(seconds * 600), 600)};
  }
  static StreamBase::AudioBlock block(double seconds) {
    return StreamBase::AudioBlock(
        StreamBase::AudioBlock::Samples{},
        MediaTime::make(static_cast<std::int64_t>(seconds * 48000), 48000));
  }

  // Stops and waits for the completion, which tells on which queue it ran.
  void stop() {
    std::promise<std::string> done;
    output->stop([&done] { done.set_value(threadName()); });
    auto future = done.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(future.get(), "Tessary stream ");
  }

  static std::string threadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
  }

  std::vector<nlohmann::json> records() const { return OutputKitTests::outputRecords(*log); }
  // The stream output's own records, without its links'.
  std::vector<std::string> texts() const {
    std::vector<std::string> said;
    for (const auto& each : records()) {
      if (!each.contains("destination")) said.push_back(each.value("stream", ""));
    }
    return said;
  }

  TestSupport::TemporaryFolder temporary;
  std::shared_ptr<SupportKit::ServiceLog> log;
  ScriptedPictureEncoders encoders;
  std::mutex attemptsLock;
  ScriptedAttempts attempts;
  std::unique_ptr<StreamOutput> output;
};

TEST_F(StreamOutputTests, RefusedStartsMakeNothingAndWriteNoRecord) {
  make();
  StreamService bad("b", "Bad", "http://nowhere", std::nullopt, false);
  StreamService worse("c", "Worse", "ftp://nowhere", std::nullopt, false);
  ASSERT_TRUE(bad.problem().has_value());
  ASSERT_TRUE(worse.problem().has_value());
  struct Case {
    std::vector<StreamService> services;
    std::string sentence;
  };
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
  EXPECT_EQ(output->status(), StreamOutput::Status());
  EXPECT_TRUE(texts().empty());
}

TEST_F(StreamOutputTests, ASecondStartIsRefusedAndLeavesTheStreamAsItWas) {
  make();
  start({destination("a")});
  output->video(frame(1.0));
  ASSERT_TRUE(encoders.waitForPictures(1));
  const auto before = output->status();
  auto again = output->start({destination("b")}, {}, CanvasSize(1920, 1080));
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().sentence, "Already streaming.");
  EXPECT_EQ(output->status().destinations.size(), 1u);
  EXPECT_EQ(output->status().destinations[0].id, "a");
  EXPECT_EQ(output->status().encoderSessions, before.encoderSessions);
  stop();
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
  for (const Case& each : std::vector<Case>{{3'000'000, 0.5}, {std::nullopt, 1}, {0, 1}, {-5, 1}}) {
    StreamOutput::Settings settings(StreamQuality::standard);
    settings.videoBitRate = each.videoBitRate;
    make(settings);
    start({destination("a"), destination("b"), destination("c", OutputSize::p720)});
    const auto status = output->status();
    EXPECT_TRUE(status.live);
    EXPECT_EQ(status.encoderSessions, 2);
    ASSERT_EQ(status.destinations.size(), 3u);
    const auto top = static_cast<std::int64_t>(OutputSize::p1080.bitRate() * each.scale);
    EXPECT_EQ(status.destinations[0].videoBitRate, top);
    EXPECT_EQ(status.destinations[1].videoBitRate, top);
    EXPECT_EQ(status.destinations[1].size, OutputSize::p1080);
    EXPECT_EQ(status.destinations[2].size, OutputSize::p720);
    EXPECT_EQ(status.videoBitRate, top);
    stop();
    EXPECT_FALSE(output->status().live);
    EXPECT_EQ(output->status().destinations.size(), 3u);
  }
}

TEST_F(StreamOutputTests, PicturesAndSoundOutsideALiveStreamChangeNothing) {
  make();
  output->video(frame(1.0));
  output->audio(block(1.0));
  start({destination("a")});
  stop();
  output->video(frame(2.0));
  output->audio(block(2.0));
  stop();
  const auto status = output->status();
  EXPECT_EQ(status.encodedPictures, 0);
  EXPECT_EQ(status.soundPackets, 0);
  EXPECT_TRUE(encoders.made().empty());
}

TEST_F(StreamOutputTests, TheFourthWaitingPictureIsDroppedAtTheBusySessionOnly) {
  make();
  start({destination("a"), destination("b", OutputSize::p720)});
  encoders.holdAnswers(1080);
  for (int n = 0; n < 3; ++n) output->video(frame(1.0 + n / 30.0));
  ASSERT_TRUE(encoders.waitForPictures(6));
  output->video(frame(1.1));
  ASSERT_TRUE(encoders.waitForPictures(7));
  EXPECT_EQ(output->status().droppedBeforeEncoder, 1);
  stop();
  // The held pictures still came out when the encoders were drained; each time once.
  EXPECT_EQ(output->status().encodedPictures, 4);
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
  output->stop([&] { done.set_value(output->status().encodedPictures); });
  auto future = done.get_future();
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

  encoders.setHardware(true);
  start({destination("a")});
  output->video(frame(2.0));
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
  const auto before = TestSupport::ThreadAllocations::current();
  {
    const Platform::RealTimeSection section("stream output intake test");
    for (int n = 0; n < 300; ++n) {
      output->video(frames[n]);
      for (int k = 0; k < 3; ++k) output->audio(blocks[3 * n + k]);
    }
  }
  const auto during = TestSupport::ThreadAllocations::current().since(before);
  EXPECT_EQ(during.allocations, 0);
  EXPECT_EQ(during.releases, 0);
  stop();
  EXPECT_GT(output->status().encodedPictures, 0);
}

TEST_F(StreamOutputTests, ANeverStartedOutputCompletesItsStopOnTheControlQueue) {
  make();
  stop();
}

}  // namespace
}  // namespace OutputKit
