/*
 * Checks which stretch of a service log SermonRange::suggest offers as the sermon. The table
 * builds log lines in memory at offsets from tenThirty and passes tenThirty as the start too, so a
 * note's time and the expected range share one scale in seconds. The second test makes the same
 * call with a path, where the lines have to be gathered from the log and its rolled predecessor
 * first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AfterFiles.h"
#include "Studio/After/SermonRange.h"
#include "Support/TemporaryFolder.h"

namespace {

using AfterFiles::line;
using AfterFiles::tenThirty;
using Kind = SupportKit::ServiceLog::Kind;
using Range = Studio::SermonRange::Range;
using Studio::SermonRange;

// In the cases below, a type other than exactly "Sermon" ends a stretch that is running.
std::string onLive(double at, const std::string& type) {
  return line(Kind::note, at, {{"onLive", type}});
}

struct RangeCase {
  std::string what;
  std::vector<std::string> lines;
  double duration;
  // Lies within 0 and `duration`; nullopt means that nothing is offered.
  std::optional<Range> range;
};

TEST(SermonRangeSuggestion, TheLongestSermonOnLiveOfThreeMinutesOrMore) {
  // Has a time but no onLive. As the last line of its case it ends the open stretch at 2700, not
  // at the part's end of 5400.
  const std::string opening = line(Kind::note, 2700, {{"run", "closed"}});
  // Breaks are measured from note to note: 1890 - 1800 = 90 s joins two stretches, 1950 - 1800 =
  // 150 s parts them into 1200 s and 450 s. In the letter case row the two real stretches last 100
  // s each, so nothing is offered; were "sermon" or "Sermon " taken for "Sermon", it would be 600
  // to 2000.
  const std::vector<RangeCase> cases = {
      {"from 10:40 to 11:10", {onLive(600, "Sermon"), onLive(2400, "Worship")}, 5400,
       Range{600, 2400}},
      {"179 s", {onLive(600, "Sermon"), onLive(779, "Worship")}, 5400, std::nullopt},
      {"180 s", {onLive(600, "Sermon"), onLive(780, "Worship")}, 5400, Range{600, 780}},
      {"a 90 s break is joined in",
       {onLive(600, "Sermon"), onLive(1800, "Reading"), onLive(1890, "Sermon"),
        onLive(2400, "")},
       5400, Range{600, 2400}},
      {"a 150 s break parts them; the longer is offered",
       {onLive(600, "Sermon"), onLive(1800, "Reading"), onLive(1950, "Sermon"),
        onLive(2400, "")},
       5400, Range{600, 1800}},
      {"equal stretches: the earlier",
       {onLive(600, "Sermon"), onLive(900, "Reading"), onLive(1500, "Sermon"),
        onLive(1800, "Reading")},
       5400, Range{600, 900}},
      {"still on Live at the end: until the last readable line",
       {onLive(600, "Sermon"), line(Kind::counters, 1500, {{"frames", 1}}),
        R"({"kind":"note","t":"late","value":{"onLive":""}})"},
       5400, Range{600, 1500}},
      {"a note without onLive neither opens nor closes",
       {line(Kind::note, 0, {{"run", "opened"}}), onLive(600, "Sermon"), opening}, 5400,
       Range{600, 2700}},
      {"a second Sermon note keeps the first start",
       {onLive(600, "Sermon"), onLive(700, "Sermon"), onLive(900, "Worship")}, 5400,
       Range{600, 900}},
      {"other letter case and a trailing space close it",
       {onLive(600, "Sermon"), onLive(700, "sermon"), onLive(900, "Sermon "),
        onLive(1300, "Sermon"), onLive(1400, "Sermon "), onLive(2000, "Worship")},
       5400, std::nullopt},
      {"begun before the part and running past its end",
       {onLive(-300, "Sermon"), onLive(2000, "Worship")}, 1000, Range{0, 1000}},
      {"wholly before or after the part",
       {onLive(-900, "Sermon"), onLive(-300, "Worship"), onLive(1500, "Sermon"),
        onLive(2000, "Worship")},
       1000, std::nullopt},
      {"lines that are no objects or have no readable time",
       {"[", "[1]", onLive(600, "Sermon"), R"({"kind":"note","value":{"onLive":"x"}})",
        std::string(100'000, '['), onLive(900, "Worship")},
       5400, Range{600, 900}},
      {"no Sermon", {onLive(600, "Worship"), onLive(2400, "")}, 5400, std::nullopt},
      {"a part of no length", {onLive(600, "Sermon"), onLive(2400, "")}, NAN, std::nullopt},
      {"a part of negative length", {onLive(600, "Sermon"), onLive(2400, "")}, -5, std::nullopt},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SermonRange::suggest(c.lines, tenThirty, c.duration), c.range);
  }
}

TEST(SermonRangeSuggestion, ReadsTheLogAndItsPredecessor) {
  TestSupport::TemporaryFolder folder;
  // The sermon opens in the predecessor and closes in the log, so neither file alone gives 600 to
  // 2400.
  AfterFiles::write(folder / "Sunday.1.log", onLive(600, "Sermon") + "\n");
  AfterFiles::write(folder / "Sunday.log", onLive(2400, "Worship") + "\n");
  EXPECT_EQ(SermonRange::suggest(folder / "Sunday.log", tenThirty, 5400), (Range{600, 2400}));
  EXPECT_EQ(SermonRange::suggest(folder / "Missing.log", tenThirty, 5400), std::nullopt);
  EXPECT_EQ(SermonRange::suggest(std::nullopt, tenThirty, 5400), std::nullopt);
}

}  // namespace
