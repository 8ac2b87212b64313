/*
 * Feeds hand-made and generated chunk bytes to RTMPReader and compares the messages that come out.
 * Some tests cut whole messages with chunks(); others join headers and bodies byte by byte to
 * reach forms that need an exact layout. A reader keeps state between calls (chunk size, last
 * header of each chunk stream, partly assembled bodies), so a test that needs a clean start makes
 * a new one. The last tests check the bounds, the memory set aside and mutated input.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../../../fuzz/OutputKit/WireChecks.h"
#include "OutputKit/RTMP/WireBytes.h"
#include "OutputKit/Stream/RTMPReader.h"
#include "Support/Allocations/ThreadAllocations.h"

namespace OutputKit {
namespace {

using WireBytes::bytes;
using WireBytes::join;

// A body whose pattern repeats only after 256 bytes, as 7 and 256 share no factor. A chunk lost or
// swapped at 128 therefore shows up: index 37 holds 259 - 256 = 3.
Bytes counting(std::size_t count) {
  Bytes values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = static_cast<std::uint8_t>(i * 7);
  return values;
}

// A format 0 message header, after its basic header.
Bytes messageHeader(std::uint32_t timestamp, std::uint32_t length, std::uint8_t type,
                    std::uint32_t stream) {
  Bytes header;
  appendBigEndian24(header, timestamp);
  appendBigEndian24(header, length);
  header.push_back(type);
  // The message stream id is the one little-endian field here: stream 1 is written 01 00 00 00.
  // With 3 bytes of timestamp, 3 of length and 1 of type the header has 11 bytes.
  for (int shift = 0; shift < 32; shift += 8)
    header.push_back(static_cast<std::uint8_t>(stream >> shift));
  return header;
}

// A format 0 header on a one-byte basic header.
Bytes format0(std::uint8_t chunkStream, std::uint32_t timestamp, std::uint32_t length,
              std::uint8_t type, std::uint32_t stream) {
  // The top two bits of the basic header hold the format, 0 here, so chunkStream goes in as it is.
  // It must lie between 2 and 63, because 0 and 1 announce the longer basic headers.
  return join({bytes({chunkStream}), messageHeader(timestamp, length, type, stream)});
}

TEST(RTMPReaderTests, AMessageFedAByteAtATimeArrivesWithItsLastByte) {
  // The timestamp is above 16,777,215, the most three bytes can hold, so the extended field is
  // split across reads as well.
  const RTMPMessage sent(RTMPMessage::Kind::video, 1, 16'777'300, counting(300));
  const Bytes wire = sent.chunks(128);
  RTMPReader reader;
  for (std::size_t i = 0; i + 1 < wire.size(); ++i) {
    ASSERT_TRUE(reader.read(std::span(wire).subspan(i, 1)).empty()) << "byte " << i;
  }
  const auto messages = reader.read(std::span(wire).last(1));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], sent);
  // Counts wire bytes, headers included, not just the 300 of the body.
  EXPECT_EQ(reader.received(), wire.size());
  EXPECT_FALSE(reader.broken());
}

TEST(RTMPReaderTests, InterleavedChunkStreamsEachAssembleTheirOwnMessage) {
  const Bytes video = counting(200);
  const Bytes audio = bytes({0xAF, 0x01, 0x21});
  const Bytes wire = join({format0(6, 40, 200, 9, 1), Bytes(video.begin(), video.begin() + 128),
                           format0(4, 41, 3, 8, 1), audio, bytes({0xC6}),
                           Bytes(video.begin() + 128, video.end())});
  RTMPReader reader;
  // 0xC6 is format 3 on chunk stream 6: it continues the video with its remaining 72 bytes. The
  // audio was complete before that, so it comes out first.
  const auto messages = reader.read(wire);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], RTMPMessage(8, 1, 41, audio));
  EXPECT_EQ(messages[1], RTMPMessage(9, 1, 40, video));
}

TEST(RTMPReaderTests, HeaderFormatsOneToThreeCarryTimestampDeltas) {
  // Format 1 (delta 33, new length and type), then a new message in format 3 (the delta again),
  // then format 2 (delta 10) and a two-byte and a three-byte basic header.
  const Bytes wire = join({format0(3, 1000, 1, 20, 0), bytes({0x01}),                  // 1000
                           bytes({0x43, 0, 0, 33, 0, 0, 2, 18}), bytes({0x02, 0x03}),  // 1033
                           bytes({0xC3}), bytes({0x04, 0x05}),                         // 1066
                           bytes({0x83, 0, 0, 10}), bytes({0x06, 0x07}),               // 1076
                           bytes({0x00, 10}), messageHeader(5, 1, 8, 1), bytes({0x08}),
                           bytes({0x01, 0x00, 0x01}), messageHeader(9, 1, 9, 2), bytes({0x09})});
  RTMPReader reader;
  const auto messages = reader.read(wire);
  ASSERT_EQ(messages.size(), 6u);
  EXPECT_EQ(messages[0], RTMPMessage(20, 0, 1000, bytes({0x01})));
  // Format 1 carries no message stream, so the 0 of the first header stays in force.
  EXPECT_EQ(messages[1], RTMPMessage(18, 0, 1033, bytes({0x02, 0x03})));
  // Format 3 brings no header fields at all: length 2, type 18 and delta 33 are used again, and
  // 1033 + 33 = 1066.
  EXPECT_EQ(messages[2], RTMPMessage(18, 0, 1066, bytes({0x04, 0x05})));
  // Format 2 changes the delta alone: 1066 + 10 = 1076, with length and type kept.
  EXPECT_EQ(messages[3], RTMPMessage(18, 0, 1076, bytes({0x06, 0x07})));
  // The longer basic headers count from 64. A first byte of 0 adds the next byte, 64 + 10; a first
  // byte of 1 adds the second byte and 256 times the third.
  EXPECT_EQ(messages[4], RTMPMessage(8, 1, 5, bytes({0x08})));  // chunk stream 74
  EXPECT_EQ(messages[5], RTMPMessage(9, 2, 9, bytes({0x09})));  // chunk stream 64 + 256
}

TEST(RTMPReaderTests, ExtendedTimestampsAreReadAndSkippedOnContinuations) {
  // Too large for three bytes, so four more follow the header. The 300 bytes make three chunks,
  // and the field repeated on the last two must not end up in the body.
  const RTMPMessage sent(RTMPMessage::Kind::video, 1, 0x01234567, counting(300));
  RTMPReader reader;
  const auto messages = reader.read(sent.chunks(128));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], sent);
}

TEST(RTMPReaderTests, ThePeersChunkSizeAppliesFromTheNextChunk) {
  const RTMPMessage setSize = RTMPMessage::control(RTMPMessage::Kind::setChunkSize, 4096);
  const RTMPMessage big(RTMPMessage::Kind::video, 1, 0, counting(5000));
  RTMPReader reader;
  // Both messages come in one call, so the new size has to apply within it: the first is cut at
  // 128, the second into 4096 and 904 bytes.
  const auto messages = reader.read(join({setSize.chunks(128), big.chunks(4096)}));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], setSize);
  EXPECT_EQ(messages[1], big);

  // The top bit is cleared; what is left must not be 0.
  RTMPReader topBit;
  // 0x80001000 without its top bit is 0x1000, or 4096, which matches the cut of the message behind
  // it.
  const Bytes wrapped = RTMPMessage(1, 0, 0, bytes({0x80, 0x00, 0x10, 0x00})).chunks(128);
  EXPECT_EQ(topBit.read(join({wrapped, big.chunks(4096)})).size(), 2u);
  RTMPReader zero;
  const Bytes refused = RTMPMessage(1, 0, 0, bytes({0x80, 0, 0, 0})).chunks(128);
  // The message that sets the size is still delivered, and nothing after it.
  EXPECT_EQ(zero.read(join({refused, big.chunks(128)})).size(), 1u);
  EXPECT_TRUE(zero.broken());
  // Fewer than 4 bytes change nothing.
  RTMPReader shortSize;
  const Bytes three = RTMPMessage(1, 0, 0, bytes({0, 0, 0})).chunks(128);
  EXPECT_EQ(shortSize.read(join({three, big.chunks(128)})).size(), 2u);
}

TEST(RTMPReaderTests, UnknownTypesAndFreshFormat3ChunksAreDelivered) {
  RTMPReader reader;
  // kind() is empty for a type it has no name for, but the number itself is kept.
  const auto unknown = reader.read(RTMPMessage(17, 0, 3, bytes({0x00, 0x02})).chunks(128));
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_FALSE(unknown[0].kind());
  EXPECT_EQ(unknown[0].type, 17);

  // Format 3 on chunk stream 9, which has no earlier header to repeat. The fields count as zero,
  // so the message has no body and is complete at once.
  const auto empty = reader.read(bytes({0xC9}));
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_EQ(empty[0], RTMPMessage(0, 0, 0, {}));
}

TEST(RTMPReaderTests, InputBeyondItsBoundsBreaksTheReaderForGood) {
  struct Case {
    const char* what;
    Bytes wire;
  };
  // In the first case 128 of 300 bytes are held when a new header on the same chunk stream claims
  // a length of 100.
  std::vector<Case> cases;
  // A header that shrinks a message below the part already assembled.
  cases.push_back({"shrunk", join({format0(6, 0, 300, 9, 1), counting(128),
                                   format0(6, 0, 100, 9, 1), counting(100)})});
  // Sixty-five chunk streams remembered at once.
  Bytes many;
  // The ids give chunk streams 64 to 128. Each message gets its full 10 bytes, so it is the number
  // of remembered streams that breaks the reader, not unfinished bodies.
  for (std::uint32_t id = 0; id < 65; ++id) {
    many.push_back(0x00);
    many.push_back(static_cast<std::uint8_t>(id));
    appendBigEndian24(many, 0);
    appendBigEndian24(many, 10);
    many.insert(many.end(), {9, 1, 0, 0, 0});
    many.insert(many.end(), 10, 0xEE);
  }
  cases.push_back({"streams", many});
  // Partial messages over 16 MiB in all: three chunk streams each begin a message of nearly
  // 16 MiB with a chunk of 8 MiB.
  Bytes huge = RTMPMessage(1, 0, 0, bytes({0x00, 0x80, 0x00, 0x00})).chunks(128);
  // The chunk size was just set to 0x800000, or 8 MiB. Two such chunks make exactly 16 MiB; the
  // third goes over.
  for (std::uint8_t id : {4, 6, 7}) {
    const Bytes head = format0(id, 0, 0xFFFFFF, 9, 1);
    huge.insert(huge.end(), head.begin(), head.end());
    huge.insert(huge.end(), 0x800000, id);
  }
  cases.push_back({"assembly", huge});

  for (const Case& c : cases) {
    RTMPReader reader;
    reader.read(c.wire);
    EXPECT_TRUE(reader.broken()) << c.what;
    // A well-formed message after the break yields nothing and does not mend the reader, yet its
    // bytes still count as received.
    const Bytes fine = RTMPMessage(RTMPMessage::Kind::command, 0, 0, bytes({5})).chunks(128);
    EXPECT_TRUE(reader.read(fine).empty()) << c.what;
    EXPECT_TRUE(reader.broken()) << c.what;
    EXPECT_EQ(reader.received(), c.wire.size() + fine.size()) << c.what;
  }
}

// A header may claim any length up to the bound: the reader sets aside room for the bytes that
// came, not for the length claimed.
TEST(RTMPReaderTests, AClaimedLengthSetsAsideNoMoreRoomThanTheBytesThatCame) {
  RTMPReader reader;
  const Bytes first = join({format0(6, 0, 0xFFFFFF, 9, 1), counting(128)});
  // Taken after the input is built, so that the difference shows what reading it allocated and
  // kept on this thread.
  const auto before = TestSupport::ThreadAllocations::current();
  EXPECT_TRUE(reader.read(first).empty());
  EXPECT_LT(TestSupport::ThreadAllocations::current().since(before).heldBytes, 64 * 1024);
  EXPECT_FALSE(reader.broken());
  // The rest still makes the message, however it comes.
  RTMPReader whole;
  const Bytes message = RTMPMessage(RTMPMessage::Kind::video, 1, 0, counting(100'000)).chunks(128);
  std::vector<RTMPMessage> got;
  // Pieces of 7,000 bytes fall across chunk borders. The last one is shorter, hence the minimum: a
  // subspan must not reach past the end.
  for (std::size_t at = 0; at < message.size(); at += 7'000) {
    for (auto& one : whole.read(std::span(message).subspan(at, std::min<std::size_t>(
                                                                  7'000, message.size() - at)))) {
      got.push_back(std::move(one));
    }
  }
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].payload, counting(100'000));
}

TEST(RTMPReaderTests, AnyBytesSplitAnywhereKeepTheReadersRules) {
  // The fixed seed gives the same inputs on every run, so a reported input number can be reached
  // again by running from the start.
  std::mt19937 random(20261219);
  // A start that covers much of the format: a smaller chunk size, an extended timestamp and a
  // format 1 header. The final 0xC6 begins another 3-byte message of which one byte came, so the
  // input ends in the middle of a body.
  const Bytes valid =
      join({RTMPMessage::control(RTMPMessage::Kind::setChunkSize, 50).chunks(128),
            RTMPMessage(RTMPMessage::Kind::video, 1, 70'000'000, counting(120)).chunks(50),
            bytes({0x46, 0, 0, 33, 0, 0, 3, 8, 1, 2, 3, 0xC6, 0xC2})});
  for (int n = 0; n < 20'000; ++n) {
    Bytes input = valid;
    // Even rounds use 0 to 399 random bytes. Odd ones overwrite up to four bytes of the valid
    // input, which gets deeper into the reader than noise would.
    if (n % 2 == 0) {
      input.resize(random() % 400);
      for (auto& byte : input) byte = static_cast<std::uint8_t>(random());
    } else {
      for (int flips = 0; flips < 4; ++flips) {
        input[random() % input.size()] = static_cast<std::uint8_t>(random());
      }
    }
    // Up to four cuts, each from 0 to 39, tell the check how to split the input. Zeros and
    // repeated values can occur.
    Bytes cuts(random() % 5);
    for (auto& cut : cuts) cut = static_cast<std::uint8_t>(random() % 40);
    const auto fault = WireChecks::readerCheck(input, cuts);
    ASSERT_FALSE(fault) << *fault << " at input " << n;
  }
}

}  // namespace
}  // namespace OutputKit
