#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../../../fuzz/OutputKit/WireChecks.h"
#include "OutputKit/RTMP/WireBytes.h"
#include "OutputKit/Stream/AMF0.h"

namespace OutputKit {
namespace {

using WireBytes::amfString;
using WireBytes::bytes;
using WireBytes::join;
using WireBytes::text;

Bytes encoded(const AMF0& value) { return AMF0::encode(std::vector{value}); }

TEST(AMF0Tests, EachValueIsWrittenByteForByte) {
  struct Case {
    const char* what;
    AMF0 value;
    Bytes wire;
  };
  const std::vector<Case> cases = {
      {"number 1", AMF0::number(1), bytes({0x00, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0})},
      {"true", AMF0::boolean(true), bytes({0x01, 0x01})},
      {"false", AMF0::boolean(false), bytes({0x01, 0x00})},
      {"null", AMF0::null(), bytes({0x05})},
      {"live", AMF0::string("live"), bytes({0x02, 0x00, 0x04, 0x6C, 0x69, 0x76, 0x65})},
      {"empty string", AMF0::string(""), bytes({0x02, 0x00, 0x00})},
      {"object in key order", AMF0::object({{"b", AMF0::null()}, {"a", AMF0::boolean(true)}}),
       bytes({0x03, 0x00, 0x01, 0x61, 0x01, 0x01, 0x00, 0x01, 0x62, 0x05, 0x00, 0x00, 0x09})},
      {"empty object", AMF0::object({}), bytes({0x03, 0x00, 0x00, 0x09})},
      {"empty array", AMF0::array({}), bytes({0x08, 0, 0, 0, 0, 0x00, 0x00, 0x09})},
      {"array", AMF0::array({{"x", AMF0::number(0)}}),
       bytes({0x08, 0, 0, 0, 1, 0x00, 0x01, 0x78, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x09})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encoded(c.value), c.wire) << c.what;
    EXPECT_EQ(AMF0::decode(c.wire), std::vector{c.value}) << c.what;
  }
}

TEST(AMF0Tests, LongTextsAreCutAt65535BytesOnACharacterBoundary) {
  const Bytes letters = encoded(AMF0::string(std::string(70'000, 'a')));
  EXPECT_EQ(Bytes(letters.begin(), letters.begin() + 3), bytes({0x02, 0xFF, 0xFF}));
  EXPECT_EQ(letters.size(), 3u + 65'535u);

  // "é" is two bytes: 65,534 letters then "é" would end one byte past the limit.
  const std::string accented = std::string(65'534, 'a') + "\xC3\xA9";
  const Bytes cut = encoded(AMF0::string(accented));
  EXPECT_EQ(Bytes(cut.begin(), cut.begin() + 3), bytes({0x02, 0xFF, 0xFE}));
  EXPECT_EQ(AMF0::decode(cut)[0], AMF0::string(std::string(65'534, 'a')));

  const Bytes key = encoded(AMF0::object({{std::string(70'000, 'k'), AMF0::null()}}));
  EXPECT_EQ(Bytes(key.begin(), key.begin() + 3), bytes({0x03, 0xFF, 0xFF}));
}

TEST(AMF0Tests, ACommandReplyReadsAsItsValues) {
  const Bytes reply = join({amfString("_result"), bytes({0x00, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}),
                            bytes({0x05}), bytes({0x03}), bytes({0x00, 0x04}), text("code"),
                            amfString("first"), bytes({0x00, 0x04}), text("code"),
                            amfString("NetConnection.Connect.Success"), bytes({0x00, 0x00, 0x09})});
  const auto values = AMF0::decode(reply);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].string(), "_result");
  EXPECT_EQ(values[1].number(), 1.0);
  EXPECT_TRUE(values[2].isNull());
  ASSERT_NE(values[3]["code"], nullptr);
  EXPECT_EQ(values[3]["code"]->string(), "NetConnection.Connect.Success");
  EXPECT_EQ(values[3]["level"], nullptr);
  EXPECT_EQ(values[0]["code"], nullptr);
  EXPECT_FALSE(values[0].number());
  EXPECT_FALSE(values[1].string());
}

TEST(AMF0Tests, ReadingStopsAtTheFirstValueThatCannotBeRead) {
  struct Case {
    const char* what;
    Bytes wire;
    std::vector<AMF0> values;
  };
  const std::vector<Case> cases = {
      {"unknown marker", join({amfString("a"), bytes({0x11})}), {AMF0::string("a")}},
      {"object without end",
       join({amfString("a"), bytes({0x03, 0x00, 0x01, 0x62, 0x05})}),
       {AMF0::string("a")}},
      {"object with a wrong end", bytes({0x03, 0x00, 0x00, 0x08}), {}},
      {"short number", bytes({0x00, 1, 2, 3, 4, 5, 6, 7}), {}},
      {"short string", bytes({0x02, 0x00, 0x05, 0x61}), {}},
      {"bool without its byte", bytes({0x01}), {}},
      {"array without its count", bytes({0x08, 0, 0}), {}},
      {"long string past the end", bytes({0x0C, 0xFF, 0xFF, 0xFF, 0xFF, 0x61}), {}},
      {"strict array count past the end", bytes({0x0A, 0x7F, 0xFF, 0xFF, 0xFF, 0x05}), {}},
      {"reference", bytes({0x07, 0x00, 0x01}), {}},
      {"duplicate key keeps the second",
       join({bytes({0x03, 0x00, 0x04}), text("code"), amfString("one"), bytes({0x00, 0x04}),
             text("code"), amfString("two"), bytes({0x00, 0x00, 0x09})}),
       {AMF0::object({{"code", AMF0::string("two")}})}},
      {"strict array reads as null",
       join({bytes({0x0A, 0, 0, 0, 2, 0x00, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}), amfString("a"),
             bytes({0x01, 0x07})}),
       {AMF0::null(), AMF0::boolean(true)}},
      {"undefined reads as null", bytes({0x06, 0x05}), {AMF0::null(), AMF0::null()}},
      {"long string", join({bytes({0x0C, 0, 0, 0, 2}), text("hi")}), {AMF0::string("hi")}},
      {"invalid UTF-8 is replaced",
       bytes({0x02, 0x00, 0x03, 0x61, 0xFF, 0xC3}),
       {AMF0::string("a\xEF\xBF\xBD\xEF\xBF\xBD")}},
  };
  for (const Case& c : cases) EXPECT_EQ(AMF0::decode(c.wire), c.values) << c.what;
}

TEST(AMF0Tests, ValuesNestedInsideThirtyTwoContainersAreRefused) {
  const auto nested = [](int depth) {
    AMF0 value = AMF0::number(1);
    for (int i = 0; i < depth; ++i) {
      value = i % 2 == 0 ? AMF0::object({{"o", value}}) : AMF0::array({{"a", value}});
    }
    return value;
  };
  const AMF0 within = nested(31);
  EXPECT_EQ(AMF0::decode(encoded(within)), std::vector{within});
  EXPECT_TRUE(AMF0::decode(join({encoded(nested(32)), bytes({0x05})})).empty());

  // Strict arrays count too.
  Bytes strict;
  for (int i = 0; i < 32; ++i) strict.insert(strict.end(), {0x0A, 0, 0, 0, 1});
  strict.push_back(0x05);
  EXPECT_TRUE(AMF0::decode(strict).empty());
  EXPECT_EQ(AMF0::decode(Bytes(strict.begin() + 5, strict.end())).size(), 1u);
}

TEST(AMF0Tests, AnyBytesDecodeWithoutFailingAndReadBack) {
  std::mt19937 random(20261219);
  const Bytes valid = join({amfString("_result"), bytes({0x00, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}),
                            encoded(AMF0::object({{"level", AMF0::string("status")},
                                                  {"n", AMF0::array({{"d", AMF0::null()}})}})),
                            bytes({0x0A, 0, 0, 0, 1, 0x01, 0x01, 0x0C, 0, 0, 0, 1, 0x61})});
  for (int n = 0; n < 20'000; ++n) {
    Bytes input = valid;
    if (n % 2 == 0) {
      input.resize(random() % 120);
      for (auto& byte : input) byte = static_cast<std::uint8_t>(random() % 16);
    } else {
      for (int flips = 0; flips < 3; ++flips) {
        input[random() % input.size()] = static_cast<std::uint8_t>(random());
      }
    }
    const auto fault = WireChecks::decodeCheck(input);
    ASSERT_FALSE(fault) << *fault << " at input " << n;
  }
}

}  // namespace
}  // namespace OutputKit
