#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

#include "Platform/Time/Date.h"
#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {
class Decoder;
}

namespace SceneCore {

class Calendar;

// When a countdown ends: a number of seconds after it goes on air, or a clock time today or
// tomorrow. Values out of range can be held (a file may carry them); isValid tells.
struct CountdownEnd {
  struct After {
    std::int64_t seconds;
    bool operator==(const After&) const = default;
    static constexpr std::string_view caseName = "after";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("seconds", &After::seconds));
    }
  };
  struct At {
    std::int64_t hour;
    std::int64_t minute;
    bool operator==(const At&) const = default;
    static constexpr std::string_view caseName = "at";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("hour", &At::hour), field("minute", &At::minute));
    }
  };

  std::variant<After, At> value;

  static CountdownEnd after(std::int64_t seconds) { return {After{seconds}}; }
  static CountdownEnd at(std::int64_t hour, std::int64_t minute) { return {At{hour, minute}}; }

  // No countdown runs longer than 12 hours.
  static constexpr std::int64_t longest = 43200;

  // `after` from 1 to `longest` seconds; `at` an hour from 0 to 23 and a minute from 0 to 59.
  bool isValid() const;

  // The wall-clock moment at which a countdown that goes on air at `from` ends, on that
  // moment's calendar; absent when the end is out of range or more than 12 hours ahead.
  // A clock time that has passed today is taken tomorrow, except within its own minute, when
  // the countdown ends at once; a clock time the day skips is the end of the gap, one the day
  // has twice the first of them.
  std::optional<Platform::Date> end(const Platform::Date& from, const Calendar& calendar) const;

  bool operator==(const CountdownEnd&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &CountdownEnd::value));
  }

  StreamBase::Json encode() const;
  static CountdownEnd decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore
