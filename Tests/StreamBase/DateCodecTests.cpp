/*
 * Pins the JSON text of a Date to one shape, whole seconds in UTC ending in a capital Z. The first
 * test runs one table in both directions, so writing and reading have to agree on its rows. The
 * second feeds the reader texts that depart from the shape or name no real day or time, and
 * expects one and the same message for them.
 */
#include "StreamBase/Coding/DateCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "StreamBase/Coding/EncodingError.h"
#include "Support/Decoding.h"

namespace {

using Platform::Date;
using StreamBase::decodeJson;
using StreamBase::DecodingError;
using StreamBase::encodeJsonText;

TEST(DateCodec, WritesIsoTextInUtcWithWholeSeconds) {
  struct Case {
    Date date;
    std::string text;
  };
  const std::vector<Case> cases = {
      {Date{0}, R"("2001-01-01T00:00:00Z")"},
      {Date{757'765'230.75}, R"("2025-01-05T10:20:30Z")"},  // the fraction is cut off
      {Date{-0.25}, R"("2000-12-31T23:59:59Z")"},           // toward the past
      {Date::fromUnixSeconds(0), R"("1970-01-01T00:00:00Z")"},
      {Date::fromUnixSeconds(951'782'400), R"("2000-02-29T00:00:00Z")"},
      {Date::fromUnixSeconds(-62'135'596'800), R"("0001-01-01T00:00:00Z")"},
      {Date::fromUnixSeconds(253'402'300'799.5), R"("9999-12-31T23:59:59Z")"},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(encodeJsonText(item.date), item.text) << item.date.secondsSinceReferenceDate;
    // Reading can't bring back the cut fraction, so the expected date is floored: -0.25 becomes
    // -1, one second before the reference date, which is the 23:59:59 in the table.
    const Date whole{std::floor(item.date.secondsSinceReferenceDate)};
    EXPECT_EQ(decodeJson<Date>(item.text), whole) << item.text;
  }
  // The last two values lie one second outside the years 0001 to 9999.
  for (const double notWritable :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300,
        -1e300, Date::fromUnixSeconds(253'402'300'800).secondsSinceReferenceDate,
        Date::fromUnixSeconds(-62'135'596'801).secondsSinceReferenceDate}) {
    EXPECT_THROW(encodeJsonText(Date{notWritable}), StreamBase::EncodingError) << notWritable;
  }
}

TEST(DateCodec, ReadsOnlyThatForm) {
  for (const char* text :
       {R"("2025-01-05T10:20:30.250Z")", R"("2025-01-05T10:20:30+01:00")",
        R"("2025-01-05 10:20:30Z")", R"("2025-1-05T10:20:30Z")", R"("2025-02-30T10:20:30Z")",
        R"("2025-01-05T24:00:00Z")", R"("2025-01-05T23:59:60Z")", R"("0000-01-01T00:00:00Z")",
        R"("2025-01-05T10:20:30z")", R"("")"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<Date>(text, DecodingError::Kind::dataCorrupted,
                                                   "Expected date string to be ISO8601-formatted."))
        << text;
  }
  // An unquoted number fails on its type, before any look at the date.
  EXPECT_TRUE(TestSupport::refusesToDecode<Date>("757765230", DecodingError::Kind::typeMismatch));
}

}  // namespace
