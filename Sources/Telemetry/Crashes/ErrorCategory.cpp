/*
 * Sorts a failure text by searching a lower-cased copy of it for known fragments, the first match
 * in table order giving the category.
 */
#include "Telemetry/Crashes/ErrorCategory.h"

#include <array>
#include <string>
#include <utility>

namespace Telemetry {

ErrorCategory errorCategoryOf(std::string_view text) {
  // In this order: a segmentation fault reported as a signal is a bad access first.
  static constexpr std::array<std::pair<std::string_view, ErrorCategory>, 11> fragments{{
      {"exc_bad_access", ErrorCategory::badAccess},
      {"segmentation fault", ErrorCategory::badAccess},
      {"bus error", ErrorCategory::badAccess},
      {"watchdog", ErrorCategory::hang},
      {"app hang", ErrorCategory::hang},
      {"jetsam", ErrorCategory::memory},
      {"out of memory", ErrorCategory::memory},
      {"uncaught exception", ErrorCategory::uncaughtException},
      {"nsexception", ErrorCategory::uncaughtException},
      {"abort", ErrorCategory::abort},
      {"namespace signal", ErrorCategory::signal},
  }};
  // The fragments are compared as written, so a new one must be in lower case or it would never
  // match.
  std::string lower(text);
  for (char& character : lower) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  // Table order decides, not position in the text: "Abort after watchdog timeout" holds both
  // "abort" and "watchdog" and gives hang, because "watchdog" stands earlier in the table.
  for (const auto& [fragment, category] : fragments) {
    if (lower.find(fragment) != std::string::npos) return category;
  }
  return ErrorCategory::other;
}

}  // namespace Telemetry
