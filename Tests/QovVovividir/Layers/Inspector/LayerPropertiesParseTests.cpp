/*
 * Checks parseWhole against a table of short texts and against runs of a megabyte: a signed
 * decimal that fits 64 bits reads as its value, and the other texts give no value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "QovVovividir/Layers/Inspector/WholeNumber.h"

namespace {

using QovVovividir::parseWhole;

TEST(LayerPropertiesParse, OnlyASignedRunOfASCIIDigitsInRangeReads) {
  struct Case {
    // A std::string rather than a char pointer, so the last case keeps its embedded NUL: the
    // length of 3 covers the 1, the NUL and the 2, where a C string would end after the 1.
    std::string text;
    std::optional<std::int64_t> read;
  };
  const Case cases[] = {
      {"30", 30},
      {"+30", 30},
      {"007", 7},
      {"-12", -12},
      {"-0", 0},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"12.5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"abc", std::nullopt},
      {"12px", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"--3", std::nullopt},
      {"+-3", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"\xef\xbc\x95", std::nullopt},  // a full-width 5
      {"\xd9\xa5", std::nullopt},      // an Arabic-Indic 5
      {std::string("1\0" "2", 3), std::nullopt},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(parseWhole(each.text), each.read) << '"' << each.text << '"';
  }
}

TEST(LayerPropertiesParse, AMegabyteOfDigitsIsOutOfRangeNotACrash) {
  // The largest 64-bit value has 19 digits, so 1,048,576 sevens overflow it long before the text
  // ends.
  EXPECT_EQ(parseWhole(std::string(1 << 20, '7')), std::nullopt);
  EXPECT_EQ(parseWhole("+" + std::string(1 << 20, '0') + "42"), 42) << "leading zeros are no limit";
}

}  // namespace
