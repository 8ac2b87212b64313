#include "QovVovividir/ThisSunday/Ready/ReadyWords.h"

#include <algorithm>

namespace QovVovividir::ReadyWords {

namespace {

constexpr const char* separator = " · ";

// `between` goes in front of every item but the first, so an empty list gives empty text and a
// single item gives just itself.
std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string text;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    if (index > 0) text += between;
    text += parts[index];
  }
  return text;
}

}  // namespace

Status status(const std::vector<Studio::SundayCheck>& rows) {
  std::vector<std::string> toFix;
  for (const Studio::SundayCheck& row : rows) {
    // A row in any other state is passed over, so such rows alone still give the fine status.
    if (row.state == HealthWatch::HealthState::fix) toFix.push_back(row.title);
  }
  if (toFix.empty()) return {true, "Everything is working", "Open Live when you are ready."};
  const std::size_t count = toFix.size();
  // Two rows titled "Camera" and "Sound" give "2 things need you" and "Camera · Sound"; one row
  // gives "1 thing needs you".
  return {false, std::to_string(count) + (count == 1 ? " thing needs" : " things need") + " you",
          joined(toFix, separator)};
}

std::vector<Line> summary(const Week& week) {
  std::vector<Line> lines;
  lines.emplace_back(
      SundayStep::stream,
      (week.title.empty() ? std::string("No title yet") : week.title) + separator + week.when);

  std::string destinations;
  // This comes first, so saved destinations are not named when something else streams.
  if (week.somethingElseStreams) {
    destinations = recordingOnly;
  } else if (week.destinations.empty()) {
    destinations = recordingHereOnly;
  } else {
    destinations = joined(week.destinations, ", ");
  }
  lines.emplace_back(SundayStep::destinations, std::move(destinations));

  // Blank names are left out of the count: "A", "" and "B" give "2 names".
  const auto named = std::count_if(week.names.begin(), week.names.end(),
                                   [](const std::string& name) { return !name.empty(); });
  lines.emplace_back(SundayStep::content,
                     std::to_string(named) + " names" + separator +
                         (week.slides ? std::to_string(*week.slides) + " slides" : "no slides"));
  lines.emplace_back(SundayStep::order, std::to_string(week.parts) + " parts");
  // With three of five parts right this reads "3 of 5 parts look right"; with no parts, "0 of 0".
  lines.emplace_back(SundayStep::people, std::to_string(week.partsLookingRight) + " of " +
                                             std::to_string(week.parts) + " parts look right");
  return lines;
}

}  // namespace QovVovividir::ReadyWords
