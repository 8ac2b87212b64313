/*
 * Turns whole remaining seconds into the digits and labels of a countdown. The "mm" and "ss"
 * formats and the labels share the limit `hoursFrom`, so numbers and words change over at the same
 * second.
 */
#include "CountdownDesigns/NumberText.h"

#include <cinttypes>
#include <cstdio>

namespace CountdownDesigns {

namespace {

std::string twoDigits(std::int64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%02" PRId64, value);
  return text;
}

// Folds only A to Z of `text`; `lowercase` must come in small letters.
bool equalsIgnoringCase(std::string_view text, std::string_view lowercase) {
  if (text.size() != lowercase.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowercase[i]) return false;
  }
  return true;
}

}  // namespace

std::string numberText(std::string_view format, std::int64_t s) {
  char text[64];
  // With "ss" below, 5999 gives "99" and "59", 6000 gives "01" and "40": 1 hour 40 minutes.
  if (format == "mm") return twoDigits(s < hoursFrom ? s / 60 : s / 3600);
  if (format == "ss") return twoDigits(s < hoursFrom ? s % 60 : (s % 3600) / 60);
  if (format == "sec") return twoDigits(s);
  if (format == "clock") {
    // The clock turns to hours at 3600, not at `hoursFrom`: 3599 gives "59:59", 3600 "1:00:00".
    if (s <= 59) {
      std::snprintf(text, sizeof text, "%" PRId64, s);
    } else if (s < 3600) {
      std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64, s / 60, s % 60);
    } else {
      std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ":%02" PRId64, s / 3600,
                    (s % 3600) / 60, s % 60);
    }
    return text;
  }
  std::snprintf(text, sizeof text, "%" PRId64, s);
  return text;
}

std::string shownLabel(const std::string& label, std::int64_t remaining) {
  if (remaining < hoursFrom) return label;
  if (equalsIgnoringCase(label, "minutes")) return "Hours";
  if (equalsIgnoringCase(label, "seconds")) return "Minutes";
  return label;
}

}  // namespace CountdownDesigns
