/*
 * Checks how a plan's weekly start becomes a moment, a week key and a sentence. A start is a
 * weekday, hour and minute with no zone; nextService places it on a calendar, and weekKey and when
 * give results that follow from that service. A service stays the next one until two hours after
 * its start. Expected moments carry their own UTC offset, so a wrong clock change in the calendar
 * cannot hide in the expectation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Studio/Setup/SundayPlan.h"

namespace {

using Platform::Date;
using Studio::SundayPlan;

// A moment written with its offset from UTC, "2024-03-10T03:00:00-04:00", read without ICU so
// the expectations do not come from the calendar under test.
Date moment(const std::string& text) {
  std::tm fields{};
  int offsetHours = 0;
  int offsetMinutes = 0;
  char sign = '+';
  // The sign is read as a character, so the offset's hours and minutes arrive without one. A
  // complete text fills nine fields, and fewer fails the test.
  const int read = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c%d:%d", &fields.tm_year,
                               &fields.tm_mon, &fields.tm_mday, &fields.tm_hour, &fields.tm_min,
                               &fields.tm_sec, &sign, &offsetHours, &offsetMinutes);
  EXPECT_EQ(read, 9) << text;
  // std::tm counts years from 1900 and months from 0.
  fields.tm_year -= 1900;
  fields.tm_mon -= 1;
  const double offset = (offsetHours * 3600.0 + offsetMinutes * 60.0) * (sign == '-' ? -1 : 1);
  // timegm reads the fields as UTC whatever zone the machine is in. For 03:00 at -04:00 the offset
  // is -14400 seconds, and subtracting it gives 07:00 UTC.
  return Date::fromUnixSeconds(static_cast<double>(timegm(&fields)) - offset);
}

// An unknown zone fails the test by name and then falls back to UTC, so an empty optional is not
// dereferenced.
SceneCore::Calendar calendar(const std::string& zone) {
  const std::optional<SceneCore::Calendar> named = SceneCore::Calendar::named(zone);
  EXPECT_TRUE(named) << zone;
  return named.value_or(*SceneCore::Calendar::named("UTC"));
}

SundayPlan planAt(std::optional<SundayPlan::Start> start) {
  SundayPlan plan;
  plan.start = start;
  return plan;
}

// Weekday, hour, minute: Sunday is 1 and Saturday is 7.
constexpr SundayPlan::Start sundayHalfTen{1, 10, 30};

TEST(SundayPlanCalendarTest, TheNextServiceIsTheWallClockTimeInTheZoneThroughClockChanges) {
  struct Case {
    const char* name;
    const char* zone;
    SundayPlan::Start start;
    const char* asked;
    const char* expected;
  };
  // The two-hour limit for a 10:30 start falls at 12:30, with a case one second to each side. When
  // the clocks skip the start, the service moves to the end of the gap: New York's 02:30 becomes
  // 03:00, and Lord Howe's 02:15 becomes 02:30. When the start comes twice, the first counts.
  // Asking at 03:00-05:00 on the autumn day is two and a half hours after the first 01:30 but one
  // and a half after the second, so getting next week's shows that the second was ignored.
  const std::vector<Case> cases = {
      {"Saturday night: the next morning", "America/New_York", sundayHalfTen,
       "2024-01-06T23:00:00-05:00", "2024-01-07T10:30:00-05:00"},
      {"at the start itself", "America/New_York", sundayHalfTen, "2024-01-07T10:30:00-05:00",
       "2024-01-07T10:30:00-05:00"},
      {"just under two hours after it", "America/New_York", sundayHalfTen,
       "2024-01-07T12:29:59-05:00", "2024-01-07T10:30:00-05:00"},
      {"just over two hours after it: the next week's", "America/New_York", sundayHalfTen,
       "2024-01-07T12:30:01-05:00", "2024-01-14T10:30:00-05:00"},
      {"Saturday is 7",
       "America/New_York",
       {7, 18, 0},
       "2024-01-07T09:00:00-05:00",
       "2024-01-13T18:00:00-05:00"},
      {"Monday is 2",
       "America/New_York",
       {2, 7, 5},
       "2024-01-07T09:00:00-05:00",
       "2024-01-08T07:05:00-05:00"},
      {"the week the clocks go forward keeps the wall-clock time", "America/New_York",
       sundayHalfTen, "2024-03-09T12:00:00-05:00", "2024-03-10T10:30:00-04:00"},
      {"a time the spring day skips: the end of the gap",
       "America/New_York",
       {1, 2, 30},
       "2024-03-09T12:00:00-05:00",
       "2024-03-10T03:00:00-04:00"},
      {"a time the autumn day has twice: the first",
       "America/New_York",
       {1, 1, 30},
       "2024-11-02T12:00:00-04:00",
       "2024-11-03T01:30:00-04:00"},
      {"asked from between the two: the second is no service, the next week's is",
       "America/New_York",
       {1, 1, 30},
       "2024-11-03T03:00:00-05:00",
       "2024-11-10T01:30:00-05:00"},
      {"London in summer", "Europe/London", sundayHalfTen, "2024-06-01T09:00:00+01:00",
       "2024-06-02T10:30:00+01:00"},
      {"London's skipped hour",
       "Europe/London",
       {1, 1, 30},
       "2024-03-30T12:00:00+00:00",
       "2024-03-31T02:00:00+01:00"},
      {"London's repeated hour",
       "Europe/London",
       {1, 1, 30},
       "2024-10-26T12:00:00+01:00",
       "2024-10-27T01:30:00+01:00"},
      {"Lord Howe's skipped half hour",
       "Australia/Lord_Howe",
       {1, 2, 15},
       "2024-10-05T12:00:00+10:30",
       "2024-10-06T02:30:00+11:00"},
      {"Lord Howe's repeated half hour",
       "Australia/Lord_Howe",
       {1, 1, 45},
       "2024-04-06T12:00:00+11:00",
       "2024-04-07T01:45:00+11:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(planAt(c.start).nextService(moment(c.asked), calendar(c.zone)), moment(c.expected));
  }
}

// A start outside weekday 1 to 7, hour 0 to 23 or minute 0 to 59 counts as no start, and a moment
// that is not finite has no next service either.
TEST(SundayPlanCalendarTest, NoServiceWithoutAStartOnTheClockOrAtAMomentThatIsNotFinite) {
  const SceneCore::Calendar newYork = calendar("America/New_York");
  const Date saturday = moment("2024-01-06T23:00:00-05:00");
  struct Case {
    const char* name;
    std::optional<SundayPlan::Start> start;
    Date asked;
  };
  const double infinity = std::numeric_limits<double>::infinity();
  // The large hour is 2^32 + 10. Cut to 32 bits it would become a valid 10, so the range has to be
  // checked on the full value.
  const std::vector<Case> cases = {
      {"no start", std::nullopt, saturday},
      {"weekday 0", SundayPlan::Start{0, 10, 30}, saturday},
      {"weekday 8", SundayPlan::Start{8, 10, 30}, saturday},
      {"hour 24", SundayPlan::Start{1, 24, 0}, saturday},
      {"hour -1", SundayPlan::Start{1, -1, 0}, saturday},
      {"minute 60", SundayPlan::Start{1, 10, 60}, saturday},
      {"an hour beyond 32 bits", SundayPlan::Start{1, 4294967306LL, 30}, saturday},
      {"NaN", sundayHalfTen, Date{std::nan("")}},
      {"infinity", sundayHalfTen, Date{infinity}},
      {"minus infinity", sundayHalfTen, Date{-infinity}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(planAt(c.start).nextService(c.asked, newYork), std::nullopt);
  }
}

// The key changes when the next service does, not at midnight: with a 10:30 start, Sunday at 12:00
// still has that Sunday's key and 12:31 has the following one. Without a start, the key is the
// moment's own day in the calendar's zone and changes at midnight.
TEST(SundayPlanCalendarTest, TheWeekKeyIsTheDayOfTheNextServiceOrOfTheMomentWithoutOne) {
  struct Case {
    const char* name;
    std::optional<SundayPlan::Start> start;
    const char* at;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"the Monday after: the coming Sunday", sundayHalfTen, "2024-01-08T09:00:00-05:00",
       "2024-01-14"},
      {"that Sunday at noon: still that Sunday", sundayHalfTen, "2024-01-14T12:00:00-05:00",
       "2024-01-14"},
      {"that Sunday at 12:31: the next Sunday", sundayHalfTen, "2024-01-14T12:31:00-05:00",
       "2024-01-21"},
      {"a later year", sundayHalfTen, "2029-01-03T12:00:00-05:00", "2029-01-07"},
      {"no start, a minute before midnight: that day", std::nullopt, "2024-01-08T23:59:00-05:00",
       "2024-01-08"},
      {"no start, at midnight: the new day", std::nullopt, "2024-01-09T00:00:00-05:00",
       "2024-01-09"},
  };
  const SceneCore::Calendar newYork = calendar("America/New_York");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(planAt(c.start).weekKey(moment(c.at), newYork), c.expected);
  }
  EXPECT_EQ(SundayPlan().weekKey(Date{std::nan("")}, newYork), "0000-00-00")
      << "a moment no calendar holds has no day";
}

// The calendar decides which moment is meant and the writing decides how it reads. 10:30 in New
// York is 15:30 in London in January, so a London writing says 3:30 PM.
TEST(SundayPlanCalendarTest, WhenSaysTheNextServiceInThePersonsWords) {
  const SceneCore::Calendar newYork = calendar("America/New_York");
  const Date wednesday = moment("2024-01-03T12:00:00-05:00");
  const Studio::DateWriting english{"en_US", "America/New_York"};
  struct Case {
    const char* name;
    std::optional<SundayPlan::Start> start;
    Studio::DateWriting writing;
    std::string expected;
  };
  // The expected times have a narrow no-break space before AM and PM, so an ordinary space would
  // not match. A start off the clock reads the same as no start.
  const std::vector<Case> cases = {
      {"US English", sundayHalfTen, english, "Sunday, January 7 at 10:30\u202fAM"},
      {"the writing's zone, not the calendar's",
       sundayHalfTen,
       {"en_US", "Europe/London"},
       "Sunday, January 7 at 3:30\u202fPM"},
      {"no start", std::nullopt, english, "Set the service time"},
      {"a start off the clock", SundayPlan::Start{1, 24, 0}, english, "Set the service time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(planAt(c.start).when(wednesday, newYork, c.writing), c.expected);
  }
}

}  // namespace
