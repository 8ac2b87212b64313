/*
 * Reads the system clock in whole seconds and formats it as UTC; gmtime_r fills a local struct, so
 * threads share none.
 */
#include "LocalServices/UtcTime.h"

#include <array>
#include <ctime>

namespace LocalServices {

std::string utcTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  std::array<char, 32> text{};
  const std::size_t length = std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &parts);
  return std::string(text.data(), length);
}

}  // namespace LocalServices
