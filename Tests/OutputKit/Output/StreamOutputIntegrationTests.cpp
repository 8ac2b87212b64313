// The stream output with libx264 and AAC: two destinations published to nginx-rtmp on loopback,
// each recording checked by ffprobe; and one destination held at a smaller size midway, whose
// pictures, as its link sent them, are decoded by libavcodec.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Encoder/StreamDecoding.h"
#include "OutputKit/Output/StreamOutputFixture.h"
#include "OutputKit/RecordingChecks.h"
#include "OutputKit/Stream/FLVBody.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace OutputKit {
namespace {

class StreamOutputIntegrationTests : public StreamOutputTests {
 public:
  StreamOutputIntegrationTests() { realEncoders = true; }

  // Pictures at 30 a second and sound at 100 blocks a second, from `from` to `to` seconds.
  void play(double from, double to, int width, int height) {
    if (moving.empty()) moving = OutputKitTests::movingPictures(30, width, height);
    for (int picture = static_cast<int>(std::lround(from * 30));
         picture < static_cast<int>(std::lround(to * 30)); ++picture) {
      output->video({moving[static_cast<std::size_t>(picture % 30)], at(picture / 30.0)});
      // A second at a time, so that sound does not run far ahead of the pictures, as it
      // would not on air.
      if (picture % 30 == 29) {
        ASSERT_TRUE(eventually([&] { return output->status().encodedPictures >= picture + 1; }));
      }
      for (; blocks * 0.01 < (picture + 1) / 30.0; ++blocks) {
        const std::vector<float> tone = OutputKitTests::tone(blocks * 480);
        StreamBase::AudioBlock::Samples samples{};
        std::copy(tone.begin(), tone.end(), samples.begin());
        output->audio(StreamBase::AudioBlock(samples, at(blocks * 0.01)));
      }
    }
  }
  static Platform::MediaTime at(double seconds) { return OutputKitTests::hostTime(seconds); }

  // Whether the links have recorded the event so many times.
  bool linksSaid(const std::string& event, std::size_t count) {
    return eventually([&] {
      std::size_t said = 0;
      for (const auto& each : records()) {
        if (each.contains("destination") && each.value("stream", "") == event) ++said;
      }
      return said >= count;
    });
  }

  std::vector<Platform::PixelBuffer::Ref> moving;
  std::int64_t blocks = 0;
};

void expectRecorded(const std::filesystem::path& recording, std::size_t pictures) {
  const nlohmann::json probed = OutputKitTests::probe(recording, true);
  const auto times = OutputKitTests::expectPublished(probed, 1280);
  for (const auto& [index, each] : times) {
    EXPECT_TRUE(std::adjacent_find(each.begin(), each.end(), std::greater_equal<>()) == each.end())
        << "stream " << index << " of " << recording;
  }
  const int video = OutputKitTests::stream(probed, "video").value("index", 0);
  EXPECT_GE(times.count(video) ? times.at(video).size() : 0, pictures) << recording;
}

TEST_F(StreamOutputIntegrationTests, TwoDestinationsAreRecordedByNginxAndReconnectAfterACut) {
  TestSupport::NginxRtmpServer first(temporary.path() / "first", "ka");
  TestSupport::NginxRtmpServer second(temporary.path() / "second", "kb");
  realLinks = true;
  Settings settings(StreamQuality::standard);
  // Not real time: the program is fed faster than it plays, and all of it should go out.
  settings.realTime = false;
  settings.retryScale = 0.01;
  make(settings);
  const auto at = [](const std::string& id, const TestSupport::NginxRtmpServer& nginx) {
    StreamService service(id, "Dest " + id,
                          "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live",
                          std::nullopt, false);
    service.largestSize = OutputSize::p720;
    return service;
  };
  start({at("a", first), at("b", second)}, StreamBase::CanvasSize(1280, 720));
  ASSERT_TRUE(linksSaid("stream connected", 2));
  play(0, 10, 1280, 720);
  output->cutConnections();
  ASSERT_TRUE(linksSaid("stream reconnected", 2));
  play(10, 20, 1280, 720);
  stop();
  EXPECT_EQ(output->status().encoderSessions, 1);
  // Each recording is the publication after the reconnect: the last ten seconds, less what was
  // waiting for a key frame.
  expectRecorded(first.recording(), 250);
  expectRecorded(second.recording(), 250);
}

TEST_F(StreamOutputIntegrationTests, HeldMidwayADestinationsPicturesDecodeAtEachSizeInTurn) {
  Settings settings(StreamQuality::standard);
  settings.realTime = false;
  makeByHand(settings);
  start({destination("a")});
  publish(of("ka"));
  play(0, 1, 1920, 1080);
  output->hold("a", OutputSize::p720);
  output->follow();
  waitUntilReady("720p");
  play(1, 3, 1920, 1080);
  stop();
  ASSERT_EQ(output->status().destinations[0].size, OutputSize::p720);

  // Each size comes with its own sequence header, with which a receiver starts over.
  std::vector<std::unique_ptr<OutputKitTests::StreamDecoder>> decoders;
  std::vector<std::uint32_t> times;
  onLink(of("ka"), [&](ScriptedAttempt& attempt) {
    for (const auto& sent : attempt.sent) {
      if (sent.kind != RTMPMessage::Kind::video) continue;
      const std::span<const std::uint8_t> body(sent.body);
      ASSERT_GT(body.size(), 5u);
      if (FLVBody::isConfiguration(body)) {
        decoders.push_back(OutputKitTests::StreamDecoder::h264(body.subspan(5)));
        ASSERT_TRUE(decoders.back());
        continue;
      }
      ASSERT_FALSE(decoders.empty());
      ASSERT_TRUE(decoders.back()->decode(body.subspan(5))) << sent.timestamp;
      times.push_back(sent.timestamp);
    }
  });
  ASSERT_EQ(decoders.size(), 2u);
  std::size_t decoded = 0;
  for (std::size_t n = 0; n < decoders.size(); ++n) {
    ASSERT_TRUE(decoders[n]->drain());
    const auto& pictures = decoders[n]->pictures();
    ASSERT_FALSE(pictures.empty());
    // A size begins at a key frame.
    EXPECT_TRUE(pictures.front().key) << n;
    for (const auto& picture : pictures) {
      EXPECT_EQ(picture.width, n == 0 ? 1920 : 1280);
      EXPECT_EQ(picture.height, n == 0 ? 1080 : 720);
    }
    decoded += pictures.size();
  }
  // Every picture once, none missing at the switch, in time order.
  EXPECT_EQ(decoded, 90u);
  EXPECT_EQ(times.size(), 90u);
  EXPECT_TRUE(std::adjacent_find(times.begin(), times.end(), std::greater_equal<>()) ==
              times.end());
}

}  // namespace
}  // namespace OutputKit
