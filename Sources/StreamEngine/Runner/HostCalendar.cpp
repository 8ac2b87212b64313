/*
 * Asks ICU for the id of the computer's time zone, as UTF-8 text, and looks the calendar up by it.
 * The fallback relies on "UTC" being a known name.
 */
#include "StreamEngine/Runner/HostCalendar.h"

#include <unicode/unistr.h>

#include <memory>
#include <string>

#include "Platform/Time/HostTimeZone.h"

namespace StreamEngine {

SceneCore::Calendar hostCalendar() {
  const std::unique_ptr<icu::TimeZone> zone = Platform::hostTimeZone();
  std::string id;
  if (zone) {
    icu::UnicodeString name;
    zone->getID(name);
    name.toUTF8String(id);
  }
  if (auto calendar = SceneCore::Calendar::named(id)) return *calendar;
  return *SceneCore::Calendar::named("UTC");
}

}  // namespace StreamEngine
