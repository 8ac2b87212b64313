#include "Platform/Text/ValidText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::CutCharacter;
using Platform::validText;

const std::string fffd = "\xEF\xBF\xBD";

TEST(ValidText, ReplacesEachMaximalIllFormedPartOnce) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"", ""},
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5"},
      // Unicode's own example of maximal parts (its table 3-8).
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       "a" + fffd + fffd + fffd + "b" + fffd + "c" + fffd + fffd + "d"},
      // Overlong forms, surrogates and code points past U+10FFFF are no sequence at all.
      {"\xC0\xAF", fffd + fffd},
      {"\xED\xA0\x80", fffd + fffd + fffd},
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(validText(c.bytes), c.text) << c.bytes;
}

TEST(ValidText, ACharacterTheEndInterruptsIsReplacedOrDropped) {
  EXPECT_EQ(validText("Cam\xE2\x82"), "Cam" + fffd);
  EXPECT_EQ(validText("Cam\xE2\x82", CutCharacter::dropped), "Cam");
  // Only at the very end: an interrupted character inside the bytes is ill formed either way.
  EXPECT_EQ(validText("\xE2\x82x", CutCharacter::dropped), fffd + "x");
  EXPECT_EQ(validText("\xFF", CutCharacter::dropped), fffd);
}

}  // namespace
