#include "StreamBase/Coding/Base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Platform/Base/Base64.h"
#include "StreamBase/Coding/Decoder.h"
#include "Support/Decoding.h"

namespace {

using Platform::base64Decoded;
using Platform::base64Encoded;

TEST(Base64, WritesAndReadsTheStandardForm) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  // RFC 4648's examples, and the two characters that differ from the URL-safe alphabet.
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff\xbf", "+/+/"},
      {std::string("\0\0\0\0", 4), "AAAAAA=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(base64Encoded(c.bytes), c.text);
    EXPECT_EQ(base64Decoded(c.text), c.bytes);
  }
  std::string everyByte;
  for (int value = 0; value < 256; ++value) everyByte += static_cast<char>(value);
  for (std::size_t length = 0; length <= everyByte.size(); length += 37) {
    const std::string bytes = everyByte.substr(0, length);
    EXPECT_EQ(base64Decoded(base64Encoded(bytes)), bytes);
  }
}

TEST(Base64, RefusesEveryOtherForm) {
  const char* const texts[] = {
      "Zg",           // padding left out
      "Zg=",          // too little padding
      "Zg===",        // too much
      "Z===",         // one character cannot make a byte
      "====",         // padding alone
      "Zg==Zg==",     // padding inside
      "Zm=v",         // padding between characters
      "Zh==",         // the padding bits are not zero
      "Zm9=",         // nor here
      "Zm9v\n",       // a line break
      " Zm9v",        // blanks
      "Zm9v ",        //
      "Zm 9v",        //
      "Zm-v",         // the URL-safe alphabet
      "Zm_v",         //
      "Zm9\xc3\xa9",  // a letter outside ASCII
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(base64Decoded(text), std::nullopt);
  }
  EXPECT_EQ(base64Decoded(std::string_view("Zm\0v", 4)), std::nullopt);
}

struct Blob {
  std::string bytes;
  static Blob decode(const StreamBase::Decoder& decoder) {
    return {StreamBase::Base64Bytes::decode(decoder["bytes"])};
  }
};

TEST(Base64, AFieldThatIsNotBase64FailsAsDataCorrupted) {
  EXPECT_EQ(StreamBase::Base64Bytes::encode("foo"), StreamBase::Json("Zm9v"));
  EXPECT_EQ(StreamBase::decodeJson<Blob>(R"({"bytes": "Zm9vYg=="})").bytes, "foob");
  EXPECT_TRUE(TestSupport::refusesToDecode<Blob>(R"({"bytes": "Zm9vYg="})",
                                                 StreamBase::DecodingError::Kind::dataCorrupted,
                                                 "Encountered Data is not valid Base64."));
  EXPECT_TRUE(TestSupport::refusesToDecode<Blob>(R"({"bytes": 12})",
                                                 StreamBase::DecodingError::Kind::typeMismatch));
}

}  // namespace
