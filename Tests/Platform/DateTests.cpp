/*
 * Checks a time value stored as seconds since the start of 2001, covering its conversion to and
 * from Unix time, its arithmetic, and its comparison and hashing.
 */
#include "Platform/Time/Date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

using Platform::Date;

TEST(Date, CountsFromTheFirstOf2001) {
  EXPECT_EQ(Date::fromUnixSeconds(978'307'200).secondsSinceReferenceDate, 0.0);
  EXPECT_EQ(Date::fromUnixSeconds(0).secondsSinceReferenceDate, -978'307'200.0);
  // 2025-01-05 10:30:15 UTC.
  const Date sunday = Date::fromUnixSeconds(1'736'073'015);
  // 1736073015 - 978307200 = 757765815, and adding the same offset back restores the Unix time
  // exactly.
  EXPECT_EQ(sunday.secondsSinceReferenceDate, 757'765'815.0);
  EXPECT_EQ(sunday.unixSeconds(), 1'736'073'015.0);
}

TEST(Date, NowReadsTheRealTimeClock) {
  const double before =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  const Date now = Date::now();
  const double after =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The millisecond of slack allows for rounding when the clock's value passes through doubles and
  // the 2001 offset.
  EXPECT_GE(now.unixSeconds(), before - 0.001);
  EXPECT_LE(now.unixSeconds(), after + 0.001);
}

TEST(Date, MovesAndMeasuresInSeconds) {
  const Date start{700'000'000};
  EXPECT_EQ(start.advanced(2.5), Date{700'000'002.5});
  EXPECT_EQ(start.advanced(-0.5), Date{699'999'999.5});
  EXPECT_EQ(start.advanced(2.5).seconds(start), 2.5);
  EXPECT_EQ(start.seconds(start.advanced(2.5)), -2.5);
}

TEST(Date, ComparesAsTheInstantItDenotes) {
  EXPECT_EQ(Date{0.0}, Date{-0.0});
  // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would break
  // lookups in hashed containers.
  EXPECT_EQ(std::hash<Date>{}(Date{0.0}), std::hash<Date>{}(Date{-0.0}));
  EXPECT_LT(Date{1}, Date{2});
  const Date notANumber{std::numeric_limits<double>::quiet_NaN()};
  EXPECT_NE(notANumber, notANumber);
  EXPECT_FALSE(notANumber < Date{1} || notANumber > Date{1});
}

}  // namespace
