/*
 * Checks the values that describe an encoded stream: when two configurations are equal, which bits
 * the fixed sound configuration holds, and that the packet kinds differ from one another.
 * Everything here is plain comparison, with no encoder running.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "OutputKit/Encoder/StreamConfiguration.h"
#include "OutputKit/Encoder/StreamPacket.h"

namespace {

using OutputKit::shareBytes;
using OutputKit::StreamConfiguration;
using Kind = OutputKit::StreamPacket::Kind;

const StreamBase::CanvasSize hd{1920, 1080};
const StreamBase::CanvasSize p720{1280, 720};

TEST(StreamConfigurationTests, EqualOnlyWithEqualSizesAndEqualRecordBytes) {
  // The first two records hold the same bytes in separate buffers, which tells a comparison of
  // contents from one of pointers.
  const auto record = shareBytes({0x01, 0x64, 0x00, 0x28});
  const auto sameBytes = shareBytes({0x01, 0x64, 0x00, 0x28});
  const auto otherBytes = shareBytes({0x01, 0x64, 0x00, 0x1F});
  const auto empty = shareBytes({});
  struct Case {
    StreamConfiguration a;
    StreamConfiguration b;
    bool equal;
  };
  const std::vector<Case> cases = {
      {{nullptr, p720}, {nullptr, p720}, true},    {{nullptr, p720}, {record, p720}, false},
      {{nullptr, p720}, {empty, p720}, false},  // an empty record is still a record
      {{nullptr, hd}, {record, p720}, false},      {{record, p720}, {record, p720}, true},
      {{record, p720}, {sameBytes, p720}, true},  // bytes, not buffers, are compared
      {{record, p720}, {otherBytes, p720}, false}, {{record, hd}, {record, p720}, false},
      {{nullptr, hd}, {nullptr, p720}, false},
  };
  // The loop variable has to be a reference: its address minus the start of the vector gives the
  // index of a failing case.
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << &c - cases.data();
    EXPECT_EQ(c.b == c.a, c.equal) << &c - cases.data();
  }
}

TEST(StreamConfigurationTests, SoundConfigurationIsAacLowComplexityAt48kHzStereo) {
  // Object type 2 (5 bits), frequency index 3 (4 bits), channel configuration 2 (4 bits).
  ASSERT_EQ(StreamConfiguration::audio.size(), 2u);
  EXPECT_EQ(StreamConfiguration::audio[0], 0x11);
  EXPECT_EQ(StreamConfiguration::audio[1], 0x90);
  // Joined, the bytes are 0x1190. Shifted right by 11 that leaves 2, by 7 it gives 0x23 with low
  // four bits 3, and by 3 it gives 0x232 with low four bits 2.
  const unsigned bits = (StreamConfiguration::audio[0] << 8) | StreamConfiguration::audio[1];
  EXPECT_EQ(bits >> 11, 2u);
  EXPECT_EQ((bits >> 7) & 0xF, 3u);
  EXPECT_EQ((bits >> 3) & 0xF, 2u);
}

TEST(StreamConfigurationTests, PacketKindsAreThreeDistinctValues) {
  const std::vector<Kind> kinds = {Kind::video(true), Kind::video(false), Kind::audio()};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    // Each kind meets itself and both others, in either order, so equality is expected only on the
    // diagonal.
    for (std::size_t j = 0; j < kinds.size(); ++j) EXPECT_EQ(kinds[i] == kinds[j], i == j);
  }
  EXPECT_TRUE(Kind::video(true).keyframe());
  EXPECT_FALSE(Kind::audio().keyframe());
  EXPECT_TRUE(Kind::audio().isAudio());
}

}  // namespace
