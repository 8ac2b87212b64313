/*
 * Checks the wording of the ready step as plain functions from data to text, with no window or
 * studio. Both tests run a table of cases: one turns check rows into the status, the other turns a
 * week into its summary lines. A failure names its case by the status line or by the case's
 * description.
 */
#include "QovVovividir/ThisSunday/Ready/ReadyWords.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using HealthWatch::HealthState;
using QovVovividir::SundayStep;
using QovVovividir::ReadyWords::Line;
using QovVovividir::ReadyWords::Status;
using QovVovividir::ReadyWords::Week;

// The title doubles as the id, so titles within one case should differ; the other fields keep
// their defaults.
Studio::SundayCheck row(HealthState state, const std::string& title) {
  return Studio::SundayCheck{.id = title, .state = state, .title = title};
}

// Only the rows to fix count and are named, in their order; a look or a fine row is not one.
TEST(ReadyWords, TheStatusCountsAndNamesOnlyTheRowsToFix) {
  struct Case {
    std::vector<Studio::SundayCheck> rows;
    Status status;
  };
  // No rows at all count as working. In the last case B is fine, so the count is 2 and the line
  // joins A and C alone.
  const std::vector<Case> cases = {
      {{}, {true, "Everything is working", "Open Live when you are ready."}},
      {{row(HealthState::look, "Music"), row(HealthState::good, "Room")},
       {true, "Everything is working", "Open Live when you are ready."}},
      {{row(HealthState::look, "Music"), row(HealthState::fix, "Sound desk is not connected")},
       {false, "1 thing needs you", "Sound desk is not connected"}},
      {{row(HealthState::fix, "A"), row(HealthState::good, "B"), row(HealthState::fix, "C")},
       {false, "2 things need you", "A · C"}},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(QovVovividir::ReadyWords::status(each.rows), each.status) << each.status.line;
  }
}

// The five lines always come in step order; counts of one keep their plural words.
TEST(ReadyWords, TheSummaryHasFiveLinesInStepOrder) {
  // Week is filled by position, so a change to the order of its fields needs these cases changed
  // with it.
  struct Case {
    const char* what;
    Week week;
    std::vector<std::string> lines;
  };
  // The slides have two empty forms: nullopt gives "no slides", while 0 gives "0 slides". A name
  // without words is not counted, so "Ann", "" and "Bob" make 2 names. When another device
  // streams, the saved destinations are not listed.
  const std::vector<Case> cases = {
      {"an empty week",
       {"", "Set the service time", false, {}, {}, std::nullopt, 0, 0},
       {"No title yet · Set the service time", "Recording on this computer only",
        "0 names · no slides", "0 parts", "0 of 0 parts look right"}},
      {"counts of one",
       {"Advent", "Sunday at 10:30 AM", false, {"YouTube"}, {"Ann"}, 1, 1, 1},
       {"Advent · Sunday at 10:30 AM", "YouTube", "1 names · 1 slides", "1 parts",
        "1 of 1 parts look right"}},
      {"names without words, slides emptied, another device streaming",
       {"", "x", true, {"YouTube", "Facebook"}, {"Ann", "", "Bob"}, 0, 5, 2},
       {"No title yet · x", "Recording only; something else streams", "2 names · 0 slides",
        "5 parts", "2 of 5 parts look right"}},
      {"destinations in saved order",
       {"", "x", false, {"YouTube", "Facebook", "Church site"}, {}, std::nullopt, 0, 0},
       {"No title yet · x", "YouTube, Facebook, Church site", "0 names · no slides", "0 parts",
        "0 of 0 parts look right"}},
  };
  const std::vector<SundayStep> order = {SundayStep::stream, SundayStep::destinations,
                                         SundayStep::content, SundayStep::order,
                                         SundayStep::people};
  // The steps and the words are split and compared as whole lists, so a missing, extra or swapped
  // line fails as well as a wrong word.
  for (const Case& each : cases) {
    const std::vector<Line> lines = QovVovividir::ReadyWords::summary(each.week);
    std::vector<SundayStep> steps;
    std::vector<std::string> words;
    for (const Line& line : lines) {
      steps.push_back(line.first);
      words.push_back(line.second);
    }
    EXPECT_EQ(steps, order) << each.what;
    EXPECT_EQ(words, each.lines) << each.what;
  }
}

}  // namespace
