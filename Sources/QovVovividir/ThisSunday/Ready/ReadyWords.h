#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/ThisSunday/Page/SundayStep.h"
#include "Studio/Setup/SundayCheck.h"

// The words of the This Sunday ready step, from what the studio holds at one moment: whether
// anything still needs fixing, and the week in five lines. No state; main queue or any thread.
namespace QovVovividir::ReadyWords {

// The status at the top of the step.
struct Status {
  // Nothing needs fixing.
  bool fine = true;
  std::string title;
  std::string line;
  bool operator==(const Status&) const = default;
};

// From the check rows as the check list shows them: the rows to fix are counted and named in
// their order.
Status status(const std::vector<Studio::SundayCheck>& rows);

// What the five lines are made of.
struct Week {
  std::string title;
  // The next service in words, or the words that ask for its time.
  std::string when;
  // Another device sends the stream; this computer records.
  bool somethingElseStreams = false;
  std::vector<std::string> destinations;
  std::vector<std::string> names;
  // The sermon's slide pictures; none when no part shows slides.
  std::optional<std::int64_t> slides;
  std::int64_t parts = 0;
  std::int64_t partsLookingRight = 0;
};

using Line = std::pair<SundayStep, std::string>;

// One line for each of the steps stream, destinations, content, order and people, in that
// order. Counts are written as numbers without grouping, and the words stay the same for one.
std::vector<Line> summary(const Week& week);

inline constexpr const char* recordingOnly = "Recording only; something else streams";
inline constexpr const char* recordingHereOnly = "Recording on this computer only";

}  // namespace QovVovividir::ReadyWords
