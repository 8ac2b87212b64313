#pragma once

#include <compare>
#include <cstddef>
#include <functional>

namespace Platform {

// A moment on the wall clock: seconds since the reference date, 1 January 2001 00:00:00 UTC.
// Dates compare as numbers, so two dates are equal exactly when they denote the same instant
// (a date that is not a number equals none). Only graphics that meet the clock and diagnostic
// records use wall-clock dates; every other timestamp is a host-clock media time.
struct Date {
  double secondsSinceReferenceDate = 0;

  // Seconds from the Unix epoch (1 January 1970 UTC) to the reference date.
  static constexpr double referenceDateInUnixSeconds = 978'307'200;

  // The real-time clock now.
  static Date now();

  static Date fromUnixSeconds(double unixSeconds) {
    return Date{unixSeconds - referenceDateInUnixSeconds};
  }
  double unixSeconds() const { return secondsSinceReferenceDate + referenceDateInUnixSeconds; }

  // This date moved by a number of seconds (earlier when negative).
  Date advanced(double bySeconds) const { return Date{secondsSinceReferenceDate + bySeconds}; }

  // This date less the other, in seconds; positive when this one is later.
  double seconds(const Date& since) const {
    return secondsSinceReferenceDate - since.secondsSinceReferenceDate;
  }

  friend bool operator==(const Date&, const Date&) = default;
  friend std::partial_ordering operator<=>(const Date&, const Date&) = default;
};

}  // namespace Platform

// Equal dates hash alike: the standard hash of a double gives 0 and -0 the same value.
template <>
struct std::hash<Platform::Date> {
  std::size_t operator()(const Platform::Date& date) const noexcept {
    return std::hash<double>{}(date.secondsSinceReferenceDate);
  }
};
