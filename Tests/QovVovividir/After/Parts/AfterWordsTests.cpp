/*
 * Checks the wording of days, clock times and lengths by comparing whole strings with tables of
 * expected texts. The day and time words depend on the environment, so those tests hold the object
 * that person returns while they call into Words, and measure their moments from the fixed
 * tenThirty. The length tests set no environment.
 */
#include "QovVovividir/After/Parts/AfterWords.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "Support/ScopedVariables.h"

namespace {

namespace Words = QovVovividir::AfterWords;

// In seconds, the unit that advanced and length take, so a table can say 6 * hour + 29 * minute
// for 23340.
constexpr double hour = 3600;
constexpr double minute = 60;
constexpr double infinity = std::numeric_limits<double>::infinity();

// Sunday 5 March 2023, 10:30 in New York (15:30 UTC).
const Platform::Date tenThirty = Platform::Date::fromUnixSeconds(1'678'030'200);

// The person's locale and the computer's zone, as the words read them from the environment.
TestSupport::ScopedVariables person(const std::string& lang, const std::string& zone) {
  // LC_ALL and LC_TIME outrank LANG, so they are given no value; one set on the machine running
  // the tests would otherwise decide the language.
  return TestSupport::ScopedVariables(
      {{"LC_ALL", std::nullopt}, {"LC_TIME", std::nullopt}, {"LANG", lang}, {"TZ", zone}});
}

// The space before AM is U+202F, a narrow no-break space; an ordinary space would not match.
TEST(AfterWords, DaysAndTimesInThePersonsLocaleAndZone) {
  const struct {
    std::string lang;
    std::string zone;
    std::string day;
    std::string longDay;
    std::string time;
  } cases[] = {
      {"en_US.UTF-8", "America/New_York", "March 5", "Sunday, March 5", "10:30\u202fAM"},
      {"en_GB.UTF-8", "Europe/London", "5 March", "Sunday, 5 March", "15:30"},
      // Already Monday in Tokyo.
      {"en_US.UTF-8", "Asia/Tokyo", "March 6", "Monday, March 6", "12:30\u202fAM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang + " " + c.zone);
    // Held under a name until the end of the pass: an unnamed temporary would be gone before the
    // first call below.
    const auto variables = person(c.lang, c.zone);
    EXPECT_EQ(Words::day(tenThirty), c.day);
    EXPECT_EQ(Words::longDay(tenThirty), c.longDay);
    EXPECT_EQ(Words::time(tenThirty), c.time);
  }
}

TEST(AfterWords, UntilNamesTheDayAsSeenInTheComputersZone) {
  const auto variables = person("en_US.UTF-8", "America/New_York");
  const struct {
    double fromNow;
    std::string words;
  } cases[] = {
      {6 * hour + 29 * minute, "4:59\u202fPM today"},
      {6.5 * hour, "5:00\u202fPM tonight"},
      // Already Monday in UTC, still Sunday evening here.
      {9.5 * hour, "8:00\u202fPM tonight"},
      {13 * hour + 29 * minute, "11:59\u202fPM tonight"},
      {-10.5 * hour, "12:00\u202fAM today"},
      {13.5 * hour, "12:00\u202fAM tomorrow"},
      {23 * hour, "9:30\u202fAM tomorrow"},
      {3 * 24 * hour - hour, "9:30\u202fAM tomorrow"},
      // A time that has passed is never tomorrow: the day before is yesterday, earlier days are
      // named.
      {-13 * hour, "9:30\u202fPM yesterday"},
      {-34.5 * hour, "12:00\u202fAM yesterday"},
      {-34.5 * hour - minute, "11:59\u202fPM on March 3"},
      {-30 * 24 * hour, "10:30\u202fAM on February 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(Words::until(tenThirty.advanced(c.fromNow), tenThirty), c.words);
  }
}

// Halves round up, to the minute or, with seconds shown, to the second: 89 s gives 1 minute, 90 s
// gives 2. Rounding comes before the split into units, so 3571 s becomes 60 minutes and reads "1
// hour". Units of zero are left out, and a negative length reads as zero.
TEST(AfterWords, LengthsInWords) {
  const struct {
    double seconds;
    bool showSeconds;
    std::string words;
  } cases[] = {
      {29, false, "under a minute"},
      {30, false, "1 minute"},
      {89, false, "1 minute"},
      {90, false, "2 minutes"},
      {hour, false, "1 hour"},
      {hour - 29, false, "1 hour"},
      {hour - 31, false, "59 minutes"},
      {2 * hour + 30 * minute, false, "2 hours 30 minutes"},
      {hour + 2 * minute + 5, false, "1 hour 2 minutes"},
      {0.4, true, "0 seconds"},
      {0.5, true, "1 second"},
      {1, true, "1 second"},
      {59.5, true, "1 minute"},
      {60, true, "1 minute"},
      {61, true, "1 minute 1 second"},
      {hour + 2 * minute + 5, true, "1 hour 2 minutes 5 seconds"},
      {hour + 5, true, "1 hour 5 seconds"},
      {2 * hour, true, "2 hours"},
      {-0.4, true, "0 seconds"},
      {-90, true, "0 seconds"},
      {-90, false, "under a minute"},
      {-1e300, true, "0 seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + (c.showSeconds ? " with seconds" : ""));
    EXPECT_EQ(Words::length(c.seconds, c.showSeconds), c.words);
  }
}

TEST(AfterWords, LengthsThatAreNotNumbersOrTooLong) {
  // An infinite length reads as zero, unlike a huge finite one, which is cut to the longest length
  // below.
  for (const double odd : {std::numeric_limits<double>::quiet_NaN(), infinity, -infinity}) {
    SCOPED_TRACE(odd);
    EXPECT_EQ(Words::length(odd, true), "0 seconds");
    EXPECT_EQ(Words::length(odd, false), "under a minute");
  }
  // Far past what a 64-bit count of seconds holds: the longest length written, in whole words.
  const std::string longest = Words::length(1e300, true);
  EXPECT_EQ(longest, Words::length(std::numeric_limits<double>::max(), true));
  // This adds up to 9007199254740992 seconds, 2 to the power 53, up to which a double holds each
  // whole number exactly.
  EXPECT_EQ(longest, "2501999792983 hours 36 minutes 32 seconds");
  EXPECT_EQ(Words::length(1e300, false), "2501999792983 hours 37 minutes");
}

}  // namespace
