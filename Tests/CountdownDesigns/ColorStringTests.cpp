#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountdownDesigns/ColorString.h"

namespace {

using CountdownDesigns::colorFromString;

TEST(ColorString, ReadsEveryWrittenFormByOneRule) {
  struct Case {
    std::string text;
    double red, green, blue, alpha;  // red, green and blue in 255ths
  };
  const std::vector<Case> cases = {
      {"#ff8800", 255, 136, 0, 1},
      {"#f80", 255, 136, 0, 1},  // short forms are written doubled
      {"#F80", 255, 136, 0, 1},
      {"#f80c", 255, 136, 0, 0xcc / 255.0},  // doubled to eight characters: with alpha
      {"#ff880080", 255, 136, 0, 128 / 255.0},
      {"#abcde", 0xcc, 0xdd, 0xee, 1},  // aabbccddee: the last six digits count
      {"#abcdef1", 0xbc, 0xde, 0xf1, 1},
      {"#12", 0, 0x11, 0x22, 1},  // shorter results are padded on the left
      {"#zzzzzz", 0, 0, 0, 1},    // unreadable digits count as 0...
      {"#zzzzzzzz", 0, 0, 0, 0},  // ...alpha too when there are eight
      {"#zzzz", 0, 0, 0, 0},
      {"#", 0, 0, 0, 1},
      {"#11223344556677889", 0, 0, 0, 1},  // more than 64 bits does not read
      {"rgb(255, 136, 0)", 255, 136, 0, 1},
      {"rgba(255, 136, 0, 0.5)", 255, 136, 0, 0.5},
      {"anything(255,136)", 255, 136, 0, 1},  // the word before "(" is not looked at
      {"rgb(10, x, 30)", 10, 30, 0, 1},       // pieces that do not read are skipped
      {"rgb(\t10 ,, 20 , 30 )", 10, 20, 30, 1},
      {"rgba(1, 2, 3, 0.25, 99)", 1, 2, 3, 0.25},
      {"rgb(", 0, 0, 0, 1},
      {"red", 0, 0, 0, 1},
      {"", 0, 0, 0, 1},
      {"rgb(510, -255, 0, 2)", 510, -255, 0, 2},  // components are not clamped
  };
  for (const Case& c : cases) {
    const Platform::Color color = colorFromString(c.text);
    EXPECT_DOUBLE_EQ(color.red, c.red / 255) << c.text;
    EXPECT_DOUBLE_EQ(color.green, c.green / 255) << c.text;
    EXPECT_DOUBLE_EQ(color.blue, c.blue / 255) << c.text;
    EXPECT_DOUBLE_EQ(color.alpha, c.alpha) << c.text;
  }
}

}  // namespace
