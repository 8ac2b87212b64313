/*
 * Feeds hand-made Sources to SundayGlance::make and compares the page it returns, with no studio
 * or store involved. The tests start from an empty source, then fix the order of the lines, the
 * limits on parts and pictures, and last a whole page at once. Each one changes its Sources before
 * calling make again, since a glance is a finished result.
 */
#include "Studio/Setup/SundayGlance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Time/Date.h"
#include "Studio/Session/DateWriting.h"

namespace {

using Studio::SundayGlance;
using Sources = SundayGlance::Sources;
using Lines = std::vector<std::string>;

// A part with a fixed type and no note, for tests where just the name or the number of parts
// matters.
Sources::Shown part(std::string name, std::vector<std::string> pictures = {}) {
  return {std::move(name), "Worship", std::move(pictures), ""};
}

// The disk line depends on no source, so it is there even when the rest is empty. Slides left
// unset add no line, which is different from slides set to 0.
TEST(SundayGlanceTest, WithNothingToCheckOnlyTheDiskLineIsBefore) {
  Sources sources;
  sources.when = "Set the service time";
  const SundayGlance glance = SundayGlance::make(sources);
  EXPECT_EQ(glance.before, Lines{"The recording disk has room"});
  EXPECT_EQ(glance.when, "Set the service time");
  EXPECT_TRUE(glance.parts.empty());
  EXPECT_EQ(glance.moreParts, 0);
}

TEST(SundayGlanceTest, BeforeLinesComeInPageOrder) {
  Sources sources;
  sources.soundInputs = {"Sound desk"};
  sources.pictureInputs = {"Pulpit camera"};
  sources.destinations = {{"YouTube", true}, {"Church site", false}};
  sources.countdown = "reaches zero at 10:30";
  // A part without a name to show adds no line: Welcome is skipped and Sermon gets one.
  sources.names = {{"Welcome", ""}, {"Sermon", "Rev. Ada Lin"}};
  // The slides line keeps its place whether the count is 0 or 12; just its words change.
  for (const auto& [slides, line] : std::vector<std::pair<std::int64_t, std::string>>{
           {0, "No sermon slides chosen"}, {12, "Sermon slides: 12"}}) {
    sources.slides = slides;
    EXPECT_EQ(SundayGlance::make(sources).before,
              (Lines{"Pulpit camera is plugged in and shows the right picture",
                     "Sound desk is plugged in and heard", "The recording disk has room",
                     "YouTube is on · Key saved", "Church site is on · Needs a key", line,
                     "Countdown: reaches zero at 10:30", "Name on screen in Sermon: Rev. Ada Lin"}));
  }
}

TEST(SundayGlanceTest, TheFirstTenPartsWithTwoPicturesEachAndHowManyMore) {
  Sources sources;
  for (int index = 1; index <= 12; ++index) sources.parts.push_back(part("Part " + std::to_string(index)));
  // Three pictures go in and the first two come out, so the expected part lacks Slides.
  sources.parts[0] = {"Welcome", "Pre-service", {"Front", "Side", "Slides"}, "Lights down"};
  const SundayGlance twelve = SundayGlance::make(sources);
  ASSERT_EQ(twelve.parts.size(), 10U);
  EXPECT_EQ(twelve.parts[0],
            (SundayGlance::Part{1, "Welcome", "Pre-service", {"Front", "Side"}, "Lights down"}));
  // Keys count from 1, so index 9 holds key 10, the last part that fits. The 12 parts given leave
  // 2 over.
  EXPECT_EQ(twelve.parts[9].key, 10);
  EXPECT_EQ(twelve.parts[9].name, "Part 10");
  EXPECT_TRUE(twelve.parts[9].pictures.empty());
  EXPECT_EQ(twelve.moreParts, 2);
  // Exactly ten parts is the boundary: the page is full and nothing is left over.
  sources.parts.resize(10);
  EXPECT_EQ(SundayGlance::make(sources).moreParts, 0);
}

TEST(SundayGlanceTest, ARealisticStudioFieldByField) {
  Sources sources;
  sources.church = "St Anne's";
  sources.when = "Sunday, March 8 at 10:30 AM";
  sources.pictureInputs = {"Front camera"};
  sources.destinations = {{"YouTube", true}};
  sources.parts = {{"Welcome", "Pre-service", {"Welcome slide"}, ""},
                   {"Sermon", "Speaker", {"Front camera"}, "Slides on the left"}};
  sources.whoToCall = "Sam, 555 0100";
  sources.day = Studio::DateWriting{"en_US", "America/New_York"}.longDate(
      Platform::Date::fromUnixSeconds(1'772'730'000));  // 5 March 2026, afternoon in New York
  // Comparing the whole value also catches a change in a field that no other test looks at. Sound
  // inputs, slides, countdown and names are unset here, so three lines are expected before the
  // service.
  EXPECT_EQ(SundayGlance::make(sources),
            (SundayGlance{
                .church = "St Anne's",
                .when = "Sunday, March 8 at 10:30 AM",
                .before = {"Front camera is plugged in and shows the right picture",
                           "The recording disk has room", "YouTube is on · Key saved"},
                .parts = {{1, "Welcome", "Pre-service", {"Welcome slide"}, ""},
                          {2, "Sermon", "Speaker", {"Front camera"}, "Slides on the left"}},
                .moreParts = 0,
                .howToRun = {"Space: take what is in Next", "Return: cut to Next at once",
                             "1 to 9: put that part in Next",
                             "A letter: put that camera in Next (Shift: on air now)",
                             "Esc: clear every graphic", "Alt-B: music break"},
                .whoToCall = "Sam, 555 0100",
                .after = {"Press End to stop the stream and the recording.",
                          "The recording is in Videos › Tessary."},
                .printed = "Tessary · printed March 5, 2026"}));
}

}  // namespace
