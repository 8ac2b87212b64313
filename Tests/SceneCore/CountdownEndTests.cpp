/*
 * Checks when a countdown ends, given the moment it goes on air and a time zone. An end is either
 * a number of seconds or a time of day, and the result is empty if it is out of range or more than
 * twelve hours away. Moments are written in UTC throughout and the wanted times in the local time
 * of the zone, so the clock changes show up as shifts between the two. Zone lookup and the JSON
 * form are tested at the end.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "SceneCore/Scene/Model/Calendar.h"
#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "Support/Decoding.h"

namespace {

using Platform::Date;
using SceneCore::Calendar;
using SceneCore::CountdownEnd;

// A moment given as its UTC calendar fields.
Date utc(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm fields{};
  // The C calendar structure counts years from 1900 and months from 0, so May 2026 is stored as
  // 126 and 4.
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  // timegm reads the fields as UTC. mktime would use the zone of the machine and make the results
  // depend on where the tests run.
  return Date::fromUnixSeconds(static_cast<double>(timegm(&fields)));
}

Calendar zone(const char* name) {
  const auto calendar = Calendar::named(name);
  EXPECT_TRUE(calendar.has_value()) << name;
  // An unknown name fails the test but still yields a calendar to go on with. The fallback is
  // built on every call, even when it is not needed, so UTC itself has to be found.
  return calendar.value_or(*Calendar::named("UTC"));
}

// An empty expected value means that the countdown has no end.
struct EndCase {
  const char* what;
  CountdownEnd end;
  Date from;
  std::optional<Date> expected;
};

void expectEnds(const char* zoneName, const std::vector<EndCase>& cases) {
  const Calendar calendar = zone(zoneName);
  for (const EndCase& c : cases) {
    // The label goes into the failure message, because all cases of a table share this one line.
    EXPECT_EQ(c.end.end(c.from, calendar), c.expected) << zoneName << ": " << c.what;
  }
}

TEST(CountdownEnd, KnowsWhichEndsAreInRange) {
  for (const auto& valid : {CountdownEnd::after(1), CountdownEnd::after(CountdownEnd::longest),
                            CountdownEnd::at(23, 59), CountdownEnd::at(0, 0)}) {
    EXPECT_TRUE(valid.isValid()) << StreamBase::encodeJsonText(valid);
  }
  // These are the values just past the limits, plus negative ones: zero seconds, one second over
  // the longest, hour 24 and minute 60.
  for (const auto& invalid :
       {CountdownEnd::after(0), CountdownEnd::after(-5),
        CountdownEnd::after(CountdownEnd::longest + 1), CountdownEnd::at(24, 0),
        CountdownEnd::at(-1, 0), CountdownEnd::at(10, 60)}) {
    EXPECT_FALSE(invalid.isValid()) << StreamBase::encodeJsonText(invalid);
  }
}

TEST(CountdownEnd, EndsWithinTwelveHoursOfGoingOnAir) {
  // A time of day counts as reached during its whole minute, so 10:30 asked for at 10:30:20 ends
  // at once and not tomorrow. The limit includes twelve hours exactly: 21:00 works from 9:00, but
  // from 8:59 it is one minute too far.
  expectEnds(
      "UTC",
      {
          {"after 300 s", CountdownEnd::after(300), utc(2026, 5, 3, 10, 0), utc(2026, 5, 3, 10, 5)},
          {"after 0 s", CountdownEnd::after(0), utc(2026, 5, 3, 10, 0), std::nullopt},
          {"after 12 h and 1 s", CountdownEnd::after(43201), utc(2026, 5, 3, 10, 0), std::nullopt},
          {"within the wanted minute", CountdownEnd::at(10, 30), utc(2026, 5, 3, 10, 30, 20),
           utc(2026, 5, 3, 10, 30, 20)},
          {"at the wanted time itself", CountdownEnd::at(10, 30), utc(2026, 5, 3, 10, 30),
           utc(2026, 5, 3, 10, 30)},
          {"a time passed today", CountdownEnd::at(7, 0), utc(2026, 5, 3, 22, 0),
           utc(2026, 5, 4, 7, 0)},
          {"exactly 12 hours ahead", CountdownEnd::at(21, 0), utc(2026, 5, 3, 9, 0),
           utc(2026, 5, 3, 21, 0)},
          {"more than 12 hours ahead", CountdownEnd::at(21, 0), utc(2026, 5, 3, 8, 59),
           std::nullopt},
          {"hour 24", CountdownEnd::at(24, 0), utc(2026, 5, 3, 8, 0), std::nullopt},
          {"minute 60", CountdownEnd::at(9, 60), utc(2026, 5, 3, 8, 0), std::nullopt},
      });
}

// Berlin: on 29 March 2026 the clocks go from 02:00 to 03:00 (01:00 UTC); on 25 October 2026
// from 03:00 back to 02:00 (01:00 UTC), so 02:00 to 03:00 happens twice.
TEST(CountdownEnd, FollowsTheClockOnTheDaysItChanges) {
  // The limit counts real hours, not clock hours. On the long night 19:00 UTC is 21:00 in Berlin
  // and 8:00 next morning is 07:00 UTC, which makes 12 hours although the clock shows 11. On the
  // short night, 21:00 to 9:00 is 11 real hours.
  expectEnds(
      "Europe/Berlin",
      {
          {"a skipped time is the end of the gap", CountdownEnd::at(2, 30), utc(2026, 3, 29, 0, 30),
           utc(2026, 3, 29, 1, 0)},
          {"a skipped time tomorrow", CountdownEnd::at(2, 30), utc(2026, 3, 28, 21, 0),
           utc(2026, 3, 29, 1, 0)},
          {"a short night counts in real hours", CountdownEnd::at(9, 0), utc(2026, 3, 28, 20, 0),
           utc(2026, 3, 29, 7, 0)},
          {"a repeated time is the first", CountdownEnd::at(2, 30), utc(2026, 10, 24, 22, 30),
           utc(2026, 10, 25, 0, 30)},
          {"the first has passed during the second", CountdownEnd::at(2, 30),
           utc(2026, 10, 25, 1, 40), std::nullopt},
          {"within the wanted minute the second time", CountdownEnd::at(2, 30),
           utc(2026, 10, 25, 1, 30, 20), utc(2026, 10, 25, 1, 30, 20)},
          {"a long night reaches 12 hours sooner", CountdownEnd::at(8, 0), utc(2026, 10, 24, 19, 0),
           utc(2026, 10, 25, 7, 0)},
          {"and passes them", CountdownEnd::at(8, 30), utc(2026, 10, 24, 19, 0), std::nullopt},
      });
  // New York: on 8 March 2026 the clocks go from 02:00 to 03:00 (07:00 UTC).
  expectEnds("America/New_York",
             {
                 {"a skipped time is the end of the gap", CountdownEnd::at(2, 15),
                  utc(2026, 3, 8, 6, 0), utc(2026, 3, 8, 7, 0)},
                 {"after seconds ignores the clock", CountdownEnd::after(3600),
                  utc(2026, 3, 8, 6, 30), utc(2026, 3, 8, 7, 30)},
             });
}

TEST(Calendar, NamesOnlyZonesItKnows) {
  EXPECT_FALSE(Calendar::named("Europe/Atlantis").has_value());
  // The two calendars come from separate lookups, so equality goes by the zone and not by the
  // object.
  EXPECT_EQ(zone("Europe/Berlin"), zone("Europe/Berlin"));
  EXPECT_NE(zone("Europe/Berlin"), zone("UTC"));
  // Berlin is two hours ahead of UTC in July, so noon becomes 14.
  EXPECT_EQ(zone("Europe/Berlin").hour(utc(2026, 7, 1, 12, 0)), 14);
}

TEST(CountdownEndJson, HoldsExactlyOneCase) {
  EXPECT_EQ(StreamBase::encodeJsonText(CountdownEnd::after(300)), R"({"after":{"seconds":300}})");
  EXPECT_EQ(StreamBase::encodeJsonText(CountdownEnd::at(9, 30)),
            R"({"at":{"hour":9,"minute":30}})");
  // An unknown key beside the case is ignored and does not count as a second one.
  EXPECT_EQ(StreamBase::decodeJson<CountdownEnd>(R"({"after": {"seconds": 300}, "note": 1})"),
            CountdownEnd::after(300));
  // Two cases at once and no case at all are refused with the same error, since either way the
  // number of known keys is not one.
  for (const char* text :
       {R"({"after": {"seconds": 300}, "at": {"hour": 9, "minute": 30}})", "{}"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<CountdownEnd>(
        text, StreamBase::DecodingError::Kind::typeMismatch,
        "Invalid number of keys found, expected one."))
        << text;
  }
  // Here the case itself is clear, but the minute is missing and is not filled in with zero.
  EXPECT_TRUE(TestSupport::refusesToDecode<CountdownEnd>(
      R"({"at": {"hour": 9}})", StreamBase::DecodingError::Kind::keyNotFound));
}

}  // namespace
