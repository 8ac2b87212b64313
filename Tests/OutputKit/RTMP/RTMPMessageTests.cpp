#include <gtest/gtest.h>

#include <vector>

#include "OutputKit/RTMP/WireBytes.h"
#include "OutputKit/Stream/RTMPHandshake.h"
#include "OutputKit/Stream/RTMPMessage.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace OutputKit {
namespace {

using WireBytes::bytes;
using WireBytes::join;

Bytes filled(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

TEST(RTMPMessageTests, ACommandOf300BytesInChunksOf128Is314BytesWithTwoContinuations) {
  const Bytes payload = [] {
    Bytes values(300);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::uint8_t>(i);
    return values;
  }();
  const RTMPMessage message(RTMPMessage::Kind::command, 0, 0, payload);
  const Bytes wire = message.chunks(128);
  ASSERT_EQ(wire.size(), 314u);
  const Bytes header = bytes({0x03, 0, 0, 0, 0x00, 0x01, 0x2C, 20, 0, 0, 0, 0});
  EXPECT_EQ(wire, join({header, Bytes(payload.begin(), payload.begin() + 128), bytes({0xC3}),
                        Bytes(payload.begin() + 128, payload.begin() + 256), bytes({0xC3}),
                        Bytes(payload.begin() + 256, payload.end())}));
}

TEST(RTMPMessageTests, TimestampsFrom16777215AreExtendedOnEveryChunk) {
  const RTMPMessage below(RTMPMessage::Kind::video, 1, 16'777'214, filled(5, 0xAA));
  EXPECT_EQ(below.chunks(4096),
            join({bytes({0x06, 0xFF, 0xFF, 0xFE, 0, 0, 5, 9, 1, 0, 0, 0}), filled(5, 0xAA)}));

  const RTMPMessage at(RTMPMessage::Kind::video, 1, 16'777'215, filled(5, 0xAA));
  const Bytes extended = bytes({0x00, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(at.chunks(2), join({bytes({0x06, 0xFF, 0xFF, 0xFF, 0, 0, 5, 9, 1, 0, 0, 0}), extended,
                                filled(2, 0xAA), bytes({0xC6}), extended, filled(2, 0xAA),
                                bytes({0xC6}), extended, filled(1, 0xAA)}));
  EXPECT_EQ(RTMPMessage(RTMPMessage::Kind::audio, 1, 16'777'215, {}).chunks(4096).size(), 16u);
  EXPECT_EQ(RTMPMessage(RTMPMessage::Kind::audio, 1, 7, {}).chunks(4096).size(), 12u);
}

TEST(RTMPMessageTests, EachKindTravelsOnItsChunkStream) {
  struct Case {
    std::uint8_t type;
    std::uint32_t stream;
    std::uint8_t chunkStream;
  };
  const std::vector<Case> cases = {
      {18, 1, 5}, {18, 0, 3}, {20, 0, 3}, {20, 7, 5}, {8, 1, 4}, {9, 1, 6},  {1, 0, 2},
      {2, 0, 2},  {3, 0, 2},  {4, 0, 2},  {5, 0, 2},  {6, 0, 2}, {17, 0, 2}, {17, 1, 2},
  };
  for (const Case& c : cases) {
    const RTMPMessage message(c.type, c.stream, 0, {});
    EXPECT_EQ(message.chunkStream(), c.chunkStream) << "type " << int(c.type);
    EXPECT_EQ(message.chunks(4096)[0], c.chunkStream) << "type " << int(c.type);
  }
}

TEST(RTMPMessageTests, TheMessageStreamIsLittleEndianAndControlValuesBigEndian) {
  const Bytes wire = RTMPMessage(RTMPMessage::Kind::data, 1, 0, {}).chunks(4096);
  EXPECT_EQ(Bytes(wire.begin() + 8, wire.end()), bytes({0x01, 0x00, 0x00, 0x00}));
  EXPECT_EQ(RTMPMessage(RTMPMessage::Kind::data, 0x01020304, 0, {}).chunks(4096)[8], 0x04);

  EXPECT_EQ(RTMPMessage::control(RTMPMessage::Kind::peerBandwidth, 2'500'000).payload,
            bytes({0x00, 0x26, 0x25, 0xA0, 0x02}));
  const RTMPMessage size = RTMPMessage::control(RTMPMessage::Kind::setChunkSize, 4096);
  EXPECT_EQ(size, RTMPMessage(1, 0, 0, bytes({0x00, 0x00, 0x10, 0x00})));
  EXPECT_EQ(RTMPMessage::control(RTMPMessage::Kind::acknowledgement, 7).payload,
            bytes({0, 0, 0, 7}));
}

TEST(RTMPMessageTests, KnownTypesHaveAKindAndOthersNone) {
  for (int type = 0; type < 256; ++type) {
    const RTMPMessage message(static_cast<std::uint8_t>(type), 0, 0, {});
    const bool known =
        (type >= 1 && type <= 6) || type == 8 || type == 9 || type == 18 || type == 20;
    EXPECT_EQ(message.kind().has_value(), known) << type;
    if (known) {
      EXPECT_EQ(static_cast<int>(*message.kind()), type);
    }
  }
}

TEST(RTMPMessageTests, ACommandIsItsValuesInAMF0OnTheGivenStream) {
  const std::vector values = {AMF0::string("live"), AMF0::number(1), AMF0::null()};
  const RTMPMessage command = RTMPMessage::command(values, 1);
  EXPECT_EQ(command, RTMPMessage(RTMPMessage::Kind::command, 1, 0, AMF0::encode(values)));
}

TEST(RTMPMessageTests, EveryHandshakeBlockStartsWithEightZeroBytesAndIsFresh) {
  const Bytes first = RTMPHandshake::block();
  const Bytes second = RTMPHandshake::block();
  ASSERT_EQ(first.size(), 1536u);
  ASSERT_EQ(second.size(), 1536u);
  EXPECT_EQ(Bytes(first.begin(), first.begin() + 8), Bytes(8, 0));
  EXPECT_EQ(Bytes(second.begin(), second.begin() + 8), Bytes(8, 0));
  EXPECT_NE(first, second);
  EXPECT_EQ(RTMPHandshake::answer, 3073u);
}

TEST(RTMPMessageTests, BigEndianHelpersReadAndWriteMostSignificantFirst) {
  Bytes written;
  appendBigEndian24(written, 0x12345678);
  EXPECT_EQ(written, bytes({0x34, 0x56, 0x78}));
  EXPECT_EQ(bigEndian(bytes({0x12, 0x34, 0x56, 0x78})), 0x12345678u);
  EXPECT_EQ(bigEndian(Bytes{}), 0u);
}

TEST(RTMPMessageTests, ChunkingAPictureAllocatesOnce) {
  const RTMPMessage picture(RTMPMessage::Kind::video, 1, 16'777'215, Bytes(100'000, 0x5A));
  for (const std::size_t size : {std::size_t{4096}, std::size_t{128}, std::size_t{1}}) {
    const auto before = TestSupport::ThreadAllocations::current();
    const Bytes wire = picture.chunks(size);
    EXPECT_EQ(TestSupport::ThreadAllocations::current().since(before).allocations, 1) << size;
    EXPECT_LE(wire.size(), wire.capacity());
    EXPECT_EQ(wire.size(), 16 + 100'000 + (100'000 + size - 1) / size * 5 - 5) << size;
  }
}

}  // namespace
}  // namespace OutputKit
