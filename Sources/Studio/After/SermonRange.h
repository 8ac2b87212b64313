#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/Date.h"

namespace Studio {

// Where the sermon lies in a recording part: the longest time a scene of the type "Sermon" was
// on Live, as the service log's notes tell it, with interruptions of up to two minutes joined
// in, placed on the part's own time line and offered only when it lasts three minutes or more.
struct SermonRange {
  // Seconds from the part's start, 0 ≤ lower ≤ upper ≤ the part's length.
  struct Range {
    double lower = 0;
    double upper = 0;
    friend bool operator==(const Range&, const Range&) = default;
  };

  static constexpr double joinedGapSeconds = 120;
  static constexpr double shortestSeconds = 180;

  // From the log's lines, its rolled predecessor's first; nothing without a readable log.
  static std::optional<Range> suggest(const std::optional<std::filesystem::path>& log,
                                      Platform::Date partStart, double duration);
  static std::optional<Range> suggest(const std::vector<std::string>& lines,
                                      Platform::Date partStart, double duration);
};

}  // namespace Studio
