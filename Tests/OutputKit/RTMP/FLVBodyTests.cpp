#include <gtest/gtest.h>

#include <vector>

#include "OutputKit/RTMP/WireBytes.h"
#include "OutputKit/Stream/AMF0.h"
#include "OutputKit/Stream/FLVBody.h"
#include "OutputKit/Stream/RTMPMetadata.h"

namespace OutputKit {
namespace {

using WireBytes::bytes;
using WireBytes::join;

TEST(FLVBodyTests, BodiesPutTheirTagHeaderBeforeTheData) {
  const Bytes data = bytes({0x00, 0x00, 0x00, 0x01, 0x41});
  EXPECT_EQ(FLVBody::video(data, false), join({bytes({0x27, 0x01, 0, 0, 0}), data}));
  EXPECT_EQ(FLVBody::video(data, true), join({bytes({0x17, 0x01, 0, 0, 0}), data}));
  EXPECT_EQ(FLVBody::videoConfiguration(data), join({bytes({0x17, 0x00, 0, 0, 0}), data}));
  EXPECT_EQ(FLVBody::audioConfiguration(bytes({0x11, 0x90})), bytes({0xAF, 0x00, 0x11, 0x90}));
  EXPECT_EQ(FLVBody::audio(bytes({0x21})), bytes({0xAF, 0x01, 0x21}));
}

TEST(FLVBodyTests, KeyframesAndSequenceHeadersAreTold) {
  struct Case {
    Bytes body;
    bool keyframe;
    bool configuration;
  };
  const std::vector<Case> cases = {
      {{}, false, false},
      {bytes({0x17}), true, false},
      {FLVBody::videoConfiguration(bytes({1})), true, true},
      {FLVBody::video(bytes({1}), true), true, false},
      {FLVBody::video(bytes({1}), false), false, false},
      {FLVBody::audioConfiguration(bytes({0x11, 0x90})), false, true},
      {FLVBody::audio(bytes({1})), false, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(FLVBody::isKeyframe(cases[i].body), cases[i].keyframe) << i;
    EXPECT_EQ(FLVBody::isConfiguration(cases[i].body), cases[i].configuration) << i;
  }
}

TEST(FLVBodyTests, TheMetadataAnnouncesTheStreamWithItsKeysInOrder) {
  const RTMPDescription description{1920, 1080, 6'000'000, 128'000, true};
  const Bytes payload = metadataPayload(description);
  const auto values = AMF0::decode(payload);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].string(), "@setDataFrame");
  EXPECT_EQ(values[1].string(), "onMetaData");
  const AMF0 expected = AMF0::array({
      {"width", AMF0::number(1920)},
      {"height", AMF0::number(1080)},
      {"framerate", AMF0::number(30)},
      {"videocodecid", AMF0::number(7)},
      {"videodatarate", AMF0::number(6000)},
      {"audiocodecid", AMF0::number(10)},
      {"audiodatarate", AMF0::number(128)},
      {"audiosamplerate", AMF0::number(48000)},
      {"audiosamplesize", AMF0::number(16)},
      {"stereo", AMF0::boolean(true)},
      {"encoder", AMF0::string("Tessary")},
  });
  EXPECT_EQ(values[2], expected);
  EXPECT_EQ(AMF0::decode(metadataPayload({1280, 720, 2'500'500, 96'000, true}))[2]["videodatarate"]
                ->number(),
            2500.5);

  // The array's count, then its keys in byte order.
  const std::size_t array = 16 + 13;
  ASSERT_EQ(payload[array], 0x08);
  EXPECT_EQ(Bytes(payload.begin() + array + 1, payload.begin() + array + 5), bytes({0, 0, 0, 11}));
  std::vector<std::string> keys;
  std::size_t at = array + 5;
  while (payload[at] != 0 || payload[at + 1] != 0) {
    const std::size_t length = payload[at] << 8 | payload[at + 1];
    keys.emplace_back(payload.begin() + static_cast<std::ptrdiff_t>(at + 2),
                      payload.begin() + static_cast<std::ptrdiff_t>(at + 2 + length));
    const std::uint8_t marker = payload[at + 2 + length];
    at += 2 + length + (marker == 0x00 ? 9 : marker == 0x01 ? 2 : 3 + payload[at + 4 + length]);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"audiocodecid", "audiodatarate", "audiosamplerate",
                                            "audiosamplesize", "encoder", "framerate", "height",
                                            "stereo", "videocodecid", "videodatarate", "width"}));
}

}  // namespace
}  // namespace OutputKit
