/*
 * Checks the three UTC texts made from a date, which counts seconds from the start of 2001. One
 * table runs through all three functions, including fractions and dates before that point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SupportKit/DateText.h"

namespace {

using Platform::Date;
namespace DateText = SupportKit::DateText;

TEST(DateText, WritesUtcTextsInThreeForms) {
  struct Case {
    Date date;
    std::string milliseconds;
    std::string seconds;
    std::string basic;
  };
  // The forms treat fractions differently: 30.9996 seconds rounds up to 31.000 with milliseconds,
  // but stays 30 in the other two. Before the reference date the whole seconds go down, not
  // towards zero, so -0.5 falls in the last second of 2000.
  const std::vector<Case> cases = {
      {Date{0}, "2001-01-01T00:00:00.000Z", "2001-01-01T00:00:00Z", "20010101T000000Z"},
      {Date{726'315'300}, "2024-01-07T10:15:00.000Z", "2024-01-07T10:15:00Z", "20240107T101500Z"},
      {Date{757'764'930.25}, "2025-01-05T10:15:30.250Z", "2025-01-05T10:15:30Z",
       "20250105T101530Z"},
      {Date{757'764'930.9996}, "2025-01-05T10:15:31.000Z", "2025-01-05T10:15:30Z",
       "20250105T101530Z"},
      {Date{-0.5}, "2000-12-31T23:59:59.500Z", "2000-12-31T23:59:59Z", "20001231T235959Z"},
      {Date::fromUnixSeconds(0), "1970-01-01T00:00:00.000Z", "1970-01-01T00:00:00Z",
       "19700101T000000Z"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(DateText::withMilliseconds(each.date), each.milliseconds);
    EXPECT_EQ(DateText::withMilliseconds(each.date).size(), 24u);
    EXPECT_EQ(DateText::seconds(each.date), each.seconds);
    EXPECT_EQ(DateText::basic(each.date), each.basic);
  }
}

}  // namespace
