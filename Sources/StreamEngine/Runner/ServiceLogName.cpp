/*
 * Drops the colons from the time stamp, so 09:30:00 becomes 093000, and appends it to the service
 * name.
 */
#include "StreamEngine/Runner/ServiceLogName.h"

#include <algorithm>

#include "SupportKit/DateText.h"

namespace StreamEngine {

std::string serviceLogRun(const std::string& service, Platform::Date at) {
  std::string stamp = SupportKit::DateText::seconds(at);
  std::erase(stamp, ':');
  return service + " " + stamp;
}

}  // namespace StreamEngine
