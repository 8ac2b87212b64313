// A stream link publishing real H.264 and AAC, made by the stream encoders from synthetic
// program pictures and sound, to nginx-rtmp on loopback, which records what it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OutputKit/Encoder/SoundEncoder.h"
#include "OutputKit/Encoder/StreamDecoding.h"
#include "OutputKit/Encoder/VideoEncoder.h"
#include "OutputKit/Eventually.h"
#include "OutputKit/Link/ThrottlingProxy.h"
#include "OutputKit/RecordingChecks.h"
#include "OutputKit/Stream/StreamLink.h"
#include "Platform/Time/HostClock.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/TemporaryFolder.h"

namespace OutputKit {
namespace {

using Platform::MediaTime;

const std::string key = "sunday-link-key";

// The link's records, waited for with a bound.
class Records {
 public:
  void add(const StreamLink::Record& record) {
    std::lock_guard lock(mutex_);
    events_.push_back(record.event);
    changed_.notify_all();
  }
  // Whether the event has been recorded `count` times within 20 s.
  bool reached(const std::string& event, int count = 1) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] {
      return std::count(events_.begin(), events_.end(), event) >= count;
    });
  }
  std::vector<std::string> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

// Synthetic program pictures and sound, encoded and offered to the link in time order.
class Program {
 public:
  Program(StreamLink& link, MediaTime zero)
      : link_(link),
        zero_(zero),
        pictures_(OutputKitTests::movingPictures(30, 1280, 720)),
        sound_(SoundEncoder::make(128'000)) {
    auto made = VideoEncoder::make(StreamBase::CanvasSize(1280, 720), 2'500'000,
                                   [this](std::optional<StreamPacket> packet, SharedBytes record) {
                                     if (record) configuration_ = record;
                                     if (packet) link_.offer(*packet, configuration_);
                                   });
    if (made) video_ = std::move(*made);
  }
  bool ready() const { return video_ && sound_; }

  // The next `seconds` of program: 30 pictures and 100 sound blocks a second.
  void play(double seconds) {
    const int pictures = static_cast<int>(std::lround(seconds * 30));
    for (int n = 0; n < pictures; ++n) {
      picture();
      soundUntil(static_cast<double>(picture_) / 30);
    }
  }
  // The next `seconds` of sound alone, which the pictures then catch up with.
  void soundAhead(double seconds) { soundUntil(static_cast<double>(block_) * 0.01 + seconds); }
  void picturesUpToTheSound() {
    while (static_cast<double>(picture_) / 30 < static_cast<double>(block_) * 0.01) picture();
  }
  // The key frame the link asks for comes with the next picture.
  void keyframeNext() { picture_ += 60 - picture_ % 60; }

 private:
  MediaTime at(double seconds) const { return zero_.advanced(seconds); }

  void picture() {
    video_->encode({pictures_[static_cast<std::size_t>(picture_ % 30)], at(picture_ / 30.0)},
                   picture_ % 60 == 0);
    ++picture_;
  }
  // Sound blocks up to the time, seconds from the zero.
  void soundUntil(double seconds) {
    for (; static_cast<double>(block_) * 0.01 < seconds; ++block_) {
      StreamBase::AudioBlock::Samples samples{};
      for (std::size_t i = 0; i < samples.size(); i += 2) {
        const double t = (block_ * 480 + static_cast<double>(i / 2)) / 48000;
        samples[i] = samples[i + 1] = static_cast<float>(0.2 * std::sin(2 * M_PI * 440 * t));
      }
      for (const StreamPacket& packet : sound_->encode({samples, at(block_ * 0.01)})) {
        link_.offer(packet, nullptr);
      }
    }
  }

  StreamLink& link_;
  MediaTime zero_;
  std::vector<Platform::PixelBuffer::Ref> pictures_;
  std::unique_ptr<VideoEncoder> video_;
  std::unique_ptr<SoundEncoder> sound_;
  SharedBytes configuration_;
  std::int64_t picture_ = 0;
  std::int64_t block_ = 0;
};

// A link to nginx whose records go to `records`. Not real-time: the program is fed faster than
// it plays, and all of it should reach the recording.
std::unique_ptr<StreamLink> nginxFedLink(const TestSupport::NginxRtmpServer& nginx,
                                         Records& records, MediaTime zero) {
  StreamLink::Hooks hooks{[zero] { return std::optional(zero); },
                          [] {
                            return StreamConfiguration{nullptr, StreamBase::CanvasSize(1280, 720)};
                          },
                          [] { return std::int64_t{2'500'000}; }, [] {},
                          [&records](const StreamLink::Record& record) { records.add(record); }};
  return std::make_unique<StreamLink>(
      StreamService("main", "Main",
                    "rtmp://127.0.0.1:" + std::to_string(nginx.rtmpPort()) + "/live", std::nullopt,
                    false),
      StreamKeys::memory({{"main", key}}), hooks, StreamLink::Settings{false, 0.1, true},
      StreamLink::Wiring{nullptr, rtmpPublishers(), Platform::netlinkPathMonitor});
}

// Stops the link and gives whether it finished within 10 s.
bool linkStopped(StreamLink& link) {
  std::promise<void> done;
  link.stop([&] { done.set_value(); });
  return done.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
}

TEST(StreamLinkWithNginx, PublishesH264AndAacAndReconnectsAfterTheServerDropsIt) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::NginxRtmpServer nginx(folder.path(), key);
  Records records;
  const MediaTime zero = MediaTime::make(1'000'000'000'000, MediaTime::nanosecondTimescale);
  const std::unique_ptr<StreamLink> link = nginxFedLink(nginx, records, zero);
  Program program(*link, zero);
  ASSERT_TRUE(program.ready());
  link->start();
  ASSERT_TRUE(records.reached("stream connected"));
  program.play(3);

  ASSERT_TRUE(nginx.dropPublisher());
  ASSERT_TRUE(records.reached("stream reconnected"));
  // nginx closes its side; when the program's bytes are still going out (a busy machine), the
  // close meets them and arrives as a reset, which is a lost connection rather than a close.
  const auto events = records.events();
  EXPECT_EQ(std::count(events.begin(), events.end(), "connection closed by the server") +
                std::count(events.begin(), events.end(), "connection lost"),
            1);
  EXPECT_EQ(link->published().reconnects, 1);
  program.keyframeNext();
  program.play(2);
  ASSERT_TRUE(linkStopped(*link));
  EXPECT_EQ(records.events().back(), "stream stopped");

  // The second recording, of the publication after the reconnect.
  const nlohmann::json probed = OutputKitTests::probe(nginx.recording(), true);
  const auto times = OutputKitTests::expectPublished(probed, 1280);
  for (const auto& [index, each] : times) {
    EXPECT_TRUE(std::is_sorted(each.begin(), each.end())) << "stream " << index;
  }
  const auto& video = times.at(OutputKitTests::stream(probed, "video").value("index", 0));
  EXPECT_GE(video.size(), 50u);
  // The two seconds played after the reconnect (nginx counts a recording from its own start, so
  // the carry-on of timestamps is held to on the scripted server instead).
  EXPECT_GE(video.back(), 1.9);
}

// Sound encoded seconds ahead of the pictures, as when a program is handed over faster than it
// plays, is recorded with them, from the first picture on: a recording without a sound track,
// or with its sound late against the pictures, is what viewers would have got.
TEST(StreamLinkWithNginx, SoundSecondsAheadOfThePicturesIsRecordedWithThem) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::NginxRtmpServer nginx(folder.path(), key);
  Records records;
  const MediaTime zero = MediaTime::make(1'000'000'000'000, MediaTime::nanosecondTimescale);
  const std::unique_ptr<StreamLink> link = nginxFedLink(nginx, records, zero);
  Program program(*link, zero);
  ASSERT_TRUE(program.ready());
  link->start();
  ASSERT_TRUE(records.reached("stream connected"));
  program.soundAhead(6);
  program.picturesUpToTheSound();
  ASSERT_TRUE(linkStopped(*link));

  // The last pictures may still be on their way to nginx's recording.
  nlohmann::json probed;
  ASSERT_TRUE(OutputKitTests::eventually([&] {
    probed = OutputKitTests::probe(nginx.recording(), true);
    return OutputKitTests::packets(probed, "video") >= 180;
  }));
  const nlohmann::json audioStream = OutputKitTests::stream(probed, "audio");
  ASSERT_FALSE(audioStream.is_null()) << "the recording has no sound track";
  const auto times = OutputKitTests::expectPublished(probed, 1280);
  const int audioIndex = audioStream.value("index", -1);
  ASSERT_EQ(times.count(audioIndex), 1u) << "the sound track has no packets";
  const auto& video = times.at(OutputKitTests::stream(probed, "video").value("index", -1));
  const auto& audio = times.at(audioIndex);
  // Six seconds of 1024-frame packets at 48 kHz, less the encoder's last unfinished one or two.
  EXPECT_GE(audio.size(), 275u);
  for (const auto& [index, each] : times) {
    EXPECT_TRUE(std::is_sorted(each.begin(), each.end())) << "stream " << index;
  }
  EXPECT_NEAR(audio.front(), video.front(), 0.05);
  EXPECT_NEAR(audio.back(), video.back(), 0.1);
}

TEST(StreamLinkWithNginx, AConnectionThatStopsTakingDataIsCutAfterFourSecondsAndReconnected) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::NginxRtmpServer nginx(folder.path(), key);
  ThrottlingProxy proxy(nginx.rtmpPort());
  Records records;
  const MediaTime zero = Platform::HostClock::now();
  StreamLink::Hooks hooks{[&] { return std::optional(zero); },
                          [] {
                            return StreamConfiguration{nullptr, StreamBase::CanvasSize(1280, 720)};
                          },
                          [] { return std::int64_t{2'500'000}; }, [] {},
                          [&](const StreamLink::Record& record) { records.add(record); }};
  StreamLink link(
      StreamService("main", "Main", "rtmp://127.0.0.1:" + std::to_string(proxy.port()) + "/live",
                    std::nullopt, false),
      StreamKeys::memory({{"main", key}}), hooks, {true, 0.1, true},
      {nullptr, rtmpPublishers(), {}});
  Program program(link, zero);
  ASSERT_TRUE(program.ready());
  link.start();
  ASSERT_TRUE(records.reached("stream connected"));
  // The program goes out at its own pace, with the once-a-second ticks of the stream output.
  const auto second = [&] {
    program.play(1);
    link.tick();
    std::this_thread::sleep_for(std::chrono::seconds(1));
  };
  second();
  proxy.stopReading();
  const auto stopped = std::chrono::steady_clock::now();
  const auto stall = [&] {
    const auto events = records.events();
    return std::count(events.begin(), events.end(), "connection stopped taking data") > 0;
  };
  while (!stall() && std::chrono::steady_clock::now() - stopped < std::chrono::seconds(30)) {
    second();
  }
  ASSERT_TRUE(stall());
  EXPECT_GT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(4));
  EXPECT_TRUE(records.reached("connection lost"));
  EXPECT_TRUE(records.reached("stream reconnected"));
  link.stop();
}

}  // namespace
}  // namespace OutputKit
