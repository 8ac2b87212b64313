/*
 * Holds two tables of cases against the exact words that describe gives for a saved input and
 * blackWords gives for a number of seconds. The inputs start as a plain record of some kind, and
 * with or withUrl then changes the one property that the case is about. Each case runs under its
 * own trace and uses checks that do not stop the test, so one run reports all the cases that fail.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "QovVovividir/Prepare/Sources/SourcesPageWords.h"
#include "Studio/Support/InputActionsFixture.h"

namespace {

using InputActionsFixtures::record;
using InputActionsFixtures::withUrl;
using QovVovividir::blackWords;
using QovVovividir::describe;
using Studio::SavedInput;
using Kind = Studio::SavedInput::Kind;

// The registry's entry of a source in that role, nothing paired.
InputKit::SavedSource savedAs(InputKit::InputRole role) {
  // The empty braces give the other fields their default values, so nothing but the role can
  // affect the words.
  InputKit::SavedSource who{};
  who.role = role;
  return who;
}

// The input is taken by value, so the change is made to a copy that is then returned, and a case
// can be built in one expression. The change is a plain function pointer, so a lambda given here
// cannot capture anything.
SavedInput with(SavedInput input, void (*change)(SavedInput&)) {
  change(input);
  return input;
}

TEST(SourcesPageWords, EachInputIsDescribedByItsKindAndWhatTellsItApart) {
  const struct {
    const char* name;
    SavedInput input;
    std::string words;
  } cases[] = {
      {"a camera", record("c", "Front", Kind::camera), "Camera"},
      {"a camera in the camera role",
       with(record("c", "Front", Kind::camera),
            [](SavedInput& c) { c.who = savedAs(InputKit::InputRole::camera); }),
       "Camera"},
      {"a switcher",
       with(record("c", "Desk", Kind::camera),
            [](SavedInput& c) { c.who = savedAs(InputKit::InputRole::switcher); }),
       "A switcher's output"},
      {"sound", record("s", "Desk", Kind::sound), "Sound only"},
      {"an image", record("i", "Logo", Kind::image), "Image"},
      {"a video, looping unset", record("f", "Clip", Kind::file),
       "Video file, holds its last picture"},
      {"a video that holds",
       with(record("f", "Clip", Kind::file), [](SavedInput& f) { f.loops = false; }),
       "Video file, holds its last picture"},
      {"a video that loops",
       with(record("f", "Clip", Kind::file), [](SavedInput& f) { f.loops = true; }),
       "Video file, plays again at its end"},
      {"pages from pictures",
       with(record("p", "Sermon", Kind::pages),
            [](SavedInput& p) {
              // One picture here and none in the next case give the same words, so the words do
              // not depend on how many pictures there are.
              p.pictures = std::vector<Platform::Url>{Platform::Url("file:///a.png")};
            }),
       "Pages, one at a time"},
      {"pages from no pictures at all",
       with(record("p", "Sermon", Kind::pages),
            [](SavedInput& p) { p.pictures = std::vector<Platform::Url>{}; }),
       "Pages, one at a time"},
      {"pages from a PDF", withUrl(record("p", "Sermon", Kind::pages), "file:///sermon.pdf"),
       "PDF, one page at a time"},
      {"a web page", withUrl(record("w", "News", Kind::webPage), "https://news.example.org/x?y"),
       "Web page, news.example.org"},
      {"a web page with a port and user",
       withUrl(record("w", "News", Kind::webPage), "https://anna@news.example.org:8443/"),
       "Web page, news.example.org"},
      {"a percent-encoded host",
       withUrl(record("w", "News", Kind::webPage), "https://caf%C3%A9.example.org/"),
       "Web page, caf%C3%A9.example.org"},
      {"a web page without host", withUrl(record("w", "News", Kind::webPage), "file:///x.html"),
       "Web page, "},
      {"a web page without address", record("w", "News", Kind::webPage), "Web page, "},
      {"NDI", record("n", "Hall", Kind::ndi), "NDI\u00ae source on your network"},
      {"an app's sound", record("a", "Music", Kind::appSound, "app:org.music", "Player"),
       "Sound only, from Player"},
      {"a screen", record("d", "Left", Kind::screen), "This computer's screen"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(describe(each.input), each.words);
  }
}

TEST(SourcesPageWords, DelaysReadInWholeMillisecondsOrSecondsRoundedHalfAway) {
  // Exactly 0 is a case of its own, while 0.0004 reads "0 ms". The unit is chosen before rounding:
  // 0.9995 is below 1, so its 999.5 ms become "1000 ms" and not "1 s". Halves round away from
  // zero, so 2.5 gives "3 s", and -1 counts as below 1 and reads "-1000 ms".
  const struct {
    double seconds;
    std::string words;
  } cases[] = {
      {0, "Never hide"}, {0.1, "100 ms"},  {0.3, "300 ms"},  {1, "1 s"},
      {3, "3 s"},        {0.0004, "0 ms"}, {0.0005, "1 ms"}, {0.9995, "1000 ms"},
      {2.5, "3 s"},      {1.49, "1 s"},    {10, "10 s"},     {-1, "-1000 ms"},
  };
  for (const auto& [seconds, words] : cases) {
    SCOPED_TRACE(seconds);
    EXPECT_EQ(blackWords(seconds), words);
  }
  // Values the studio never keeps still give words, and no fault.
  EXPECT_EQ(blackWords(1e300).size(), 301u + 2u);
  // No exact words are fixed for these two, just that some come back. The 1e300 case above expects
  // 301 digits and the two characters of " s", so a fixed small buffer would not do.
  EXPECT_FALSE(blackWords(std::numeric_limits<double>::quiet_NaN()).empty());
  EXPECT_FALSE(blackWords(-std::numeric_limits<double>::infinity()).empty());
}

}  // namespace
