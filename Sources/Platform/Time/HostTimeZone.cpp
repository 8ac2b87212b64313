/*
 * Runs time zone detection under one mutex and, on the first call, has ICU settle its default zone
 * before detecting the current one.
 */
#include "Platform/Time/HostTimeZone.h"

#include <mutex>

namespace Platform {

std::unique_ptr<icu::TimeZone> hostTimeZone() {
  static std::mutex detecting;
  static std::once_flag icuDefaultSettled;
  const std::lock_guard<std::mutex> held(detecting);
  std::call_once(icuDefaultSettled, [] {
    const std::unique_ptr<icu::TimeZone> settled(icu::TimeZone::createDefault());
  });
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::detectHostTimeZone());
}

}  // namespace Platform
