// A stream link over the real publisher, talking to the scripted RTMP server, which keeps what
// it receives: what reaches the wire, in which order, with which timestamps.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OutputKit/RTMP/FakeRtmpServer.h"
#include "OutputKit/Stream/FLVBody.h"
#include "OutputKit/Stream/StreamLink.h"
#include "Platform/Dispatch/ManualMainQueue.h"

namespace OutputKit {
namespace {

using Kind = RTMPMessage::Kind;
using Platform::MediaTime;

// Everything runs on one hand-driven queue, so a test is a fixed sequence: make, start, run the
// queue, grant, offer packets, then read what the server kept. The link is built by make rather
// than by the constructor because the carry-on setting differs between tests.
class StreamLinkWireTests : public ::testing::Test {
 public:
  void make(bool carryOn) {
    // The hooks read the fixture's members when they are called, so the fixture has to outlive the
    // link.
    StreamLink::Hooks hooks{[this] { return std::optional(zero); },
                            [this] {
                              return StreamConfiguration{avcC, StreamBase::CanvasSize(1280, 720)};
                            },
                            [] { return std::int64_t{2'500'000}; }, [] {},
                            [](const StreamLink::Record&) {}};
    LinkConnections connections = [this](const RTMPAddress&, const std::optional<Bytes>&,
                                         Platform::TaskQueue&) {
      // Each connection the link asks for gets a server of its own, so servers[0] holds the first
      // attempt's messages and a reconnect appends servers[1].
      servers.push_back(std::make_shared<FakeRtmpServer>(queue));
      return std::shared_ptr<Platform::Connection>(servers.back());
    };
    link = std::make_unique<StreamLink>(
        StreamService("main", "Main", "rtmp://127.0.0.1:1935/live", std::nullopt, false),
        StreamKeys::memory({{"main", "wire key"}}), hooks, StreamLink::Settings{true, 1, carryOn},
        StreamLink::Wiring{&queue, rtmpPublishers(connections), {}});
  }
  ~StreamLinkWireTests() override {
    // The link goes first, and the queue then runs whatever it left behind while the servers and
    // the queue still exist.
    link.reset();
    queue.runUntilIdle();
  }

  // The newest server answers the publisher up to the permission to publish.
  void grant() { servers.back()->grantPublishing(); }
  void offer(bool video, double seconds, bool keyframe = false) {
    // Only a key frame brings the decoder configuration along; other packets pass null. The time
    // is counted from zero, so 41.0 means 41 seconds after it.
    link->offer({video ? StreamPacket::Kind::video(keyframe) : StreamPacket::Kind::audio(),
                 shareBytes(Bytes(video ? 3000 : 300, 0x17)), zero.advanced(seconds)},
                keyframe ? avcC : nullptr);
    queue.runUntilIdle();
  }
  // The media messages the server received: kind, timestamp and body.
  std::vector<RTMPMessage> media(const FakeRtmpServer& server) const {
    // Configurations travel as audio or video messages too, so they count here: one key frame and
    // one sound packet give four entries.
    std::vector<RTMPMessage> found;
    for (const RTMPMessage& message : server.messages) {
      if (message.kind() == Kind::audio || message.kind() == Kind::video) {
        found.push_back(message);
      }
    }
    return found;
  }

  // The clock starts 1000 seconds after zero, so a timestamp taken from the clock instead of the
  // packet would be far from the expected values.
  Platform::ManualMainQueue queue{
      MediaTime::make(7'000'000'000'000, MediaTime::nanosecondTimescale)};
  const MediaTime zero = MediaTime::make(6'000'000'000'000, MediaTime::nanosecondTimescale);
  SharedBytes avcC = shareBytes({0x01, 0x64, 0x00, 0x1F, 0xFF, 0xE1});
  std::vector<std::shared_ptr<FakeRtmpServer>> servers;
  std::unique_ptr<StreamLink> link;
};

TEST_F(StreamLinkWireTests, TheConfigurationsGoFirstAndTheFirstPictureIsNearOneSecond) {
  make(false);
  link->start();
  queue.runUntilIdle();
  ASSERT_EQ(servers.size(), 1u);
  grant();
  offer(true, 41.0, true);
  offer(false, 41.01);
  offer(true, 41.033);
  const auto sent = media(*servers[0]);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].kind(), Kind::video);
  EXPECT_EQ(sent[0].payload, FLVBody::videoConfiguration(*avcC));
  // Without carry-on the first picture, offered at 41.0, goes out at 1000 ms. The same 40 seconds
  // come off what follows: 41.01 becomes 1010 and 41.033 becomes 1033.
  EXPECT_EQ(sent[0].timestamp, 1000u);
  EXPECT_EQ(sent[1].timestamp, 1000u);
  EXPECT_TRUE(FLVBody::isKeyframe(sent[1].payload));
  EXPECT_EQ(sent[2].payload, FLVBody::audioConfiguration(StreamConfiguration::audio));
  EXPECT_EQ(sent[3].timestamp, 1010u);
  EXPECT_EQ(sent[4].timestamp, 1033u);
  for (const RTMPMessage& message : sent) EXPECT_EQ(message.stream, 1u);
}

TEST_F(StreamLinkWireTests, WithCarryOnTheTimestampsAfterAReconnectGoOnFromBefore) {
  make(true);
  link->start();
  queue.runUntilIdle();
  grant();
  offer(true, 10.0, true);
  offer(false, 10.02);
  servers[0]->closeFromServer();
  queue.runUntilIdle();
  queue.advance(1);
  ASSERT_EQ(servers.size(), 2u);
  grant();
  offer(true, 12.5, true);
  offer(false, 12.51);
  const auto before = media(*servers[0]);
  const auto after = media(*servers[1]);
  ASSERT_EQ(before.size(), 4u);
  EXPECT_EQ(before[1].timestamp, 10000u);
  ASSERT_EQ(after.size(), 4u);
  // A new connection starts with the configurations again, although the first server already had
  // them.
  EXPECT_EQ(after[0].payload, FLVBody::videoConfiguration(*avcC));
  // With carry-on the time since zero is kept, so 12.5 seconds gives 12500 instead of starting
  // again near 1000.
  EXPECT_EQ(after[0].timestamp, 12500u);
  EXPECT_EQ(after[2].payload, FLVBody::audioConfiguration(StreamConfiguration::audio));
  EXPECT_EQ(after[3].timestamp, 12510u);
}

}  // namespace
}  // namespace OutputKit
