/*
 * Pins the text a countdown shows for a format and a number of seconds, and the label that goes
 * with it. Both switch at 6000 seconds, so digits and labels have to change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountdownDesigns/NumberText.h"

namespace {

using CountdownDesigns::numberText;
using CountdownDesigns::shownLabel;

TEST(NumberText, WritesEachFormat) {
  struct Case {
    const char* format;
    std::int64_t seconds;
    const char* text;
  };
  // At 5999 "mm" and "ss" are minutes and seconds, 99 and 59. From 6000, which is 1:40:00, they
  // are hours and minutes, 01 and 40. A format that is not known, such as "MM", gives the plain
  // seconds without padding.
  const std::vector<Case> cases = {
      {"mm", 125, "02"},
      {"ss", 125, "05"},
      {"mm", 0, "00"},
      {"ss", 0, "00"},
      {"mm", 5999, "99"},
      {"ss", 5999, "59"},
      {"mm", 6000, "01"},
      {"ss", 6000, "40"},
      {"mm", 43200, "12"},
      {"ss", 43200, "00"},
      {"mm", 360000, "100"},
      {"ss", 7199, "59"},
      {"sec", 5, "05"},
      {"sec", 125, "125"},
      {"sec", 0, "00"},
      {"clock", 0, "0"},
      {"clock", 59, "59"},
      {"clock", 60, "1:00"},
      {"clock", 599, "9:59"},
      {"clock", 3599, "59:59"},
      {"clock", 3600, "1:00:00"},
      {"clock", 86399, "23:59:59"},
      {"clock", 360000, "100:00:00"},
      {"MM", 125, "125"},
      {"", 7, "7"},
      {"minutes", 0, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(numberText(c.format, c.seconds), c.text) << c.format << " at " << c.seconds;
  }
}

TEST(NumberText, LabelsSwitchToHoursWithTheNumbers) {
  struct Case {
    const char* label;
    std::int64_t seconds;
    const char* shown;
  };
  // Only the whole words "minutes" and "seconds" switch, in any case; a trailing space is enough
  // to keep a label as written.
  const std::vector<Case> cases = {
      {"minutes", 5999, "minutes"}, {"minutes", 6000, "Hours"},
      {"MINUTES", 6000, "Hours"},   {"MiNuTeS", 7200, "Hours"},
      {"seconds", 6000, "Minutes"}, {"Seconds", 5999, "Seconds"},
      {"minute", 6000, "minute"},   {"minutes ", 6000, "minutes "},
      {"hours", 6000, "hours"},     {"", 6000, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shownLabel(c.label, c.seconds), c.shown) << c.label << " at " << c.seconds;
  }
}

}  // namespace
