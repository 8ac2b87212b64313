// The review's line of what a scene shows: the titles of its shown lines but the sound, in
// order, joined by " · ".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QovVovividir/Prepare/FirstRun/ReviewSummary.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using Kind = Studio::PartSummary::Kind;
using Line = Studio::PartSummary::Line;

// Lines are shown unless a case says otherwise, so only the hidden ones carry a flag in the table.
Line line(Kind kind, std::string title, bool shown = true) {
  Line made;
  made.kind = kind;
  made.title = std::move(title);
  made.shown = shown;
  return made;
}

std::string summarised(std::vector<Line> lines) {
  Studio::PartSummary summary(ShowBuilders::scene("part"), {}, {}, {});
  // The case's lines replace whatever the constructor worked out from the scene, so the result
  // rests on them alone.
  summary.lines = std::move(lines);
  return QovVovividir::reviewSummary(summary);
}

// Lines are dropped before the joining, so a dropped one leaves no separator behind: name,
// picture, sound and holding give three titles with two separators. When every line is hidden or a
// sound, the result is the empty string rather than a lone separator.
TEST(FirstRunSummary, JoinsTheShownLinesButTheSoundInOrder) {
  const struct {
    const char* name;
    std::vector<Line> lines;
    std::string summary;
  } cases[] = {
      {"no lines", {}, ""},
      {"one picture", {line(Kind::picture, "Front camera")}, "Front camera"},
      {"in order, the sound left out",
       {line(Kind::name, "Lower third"), line(Kind::picture, "Front camera"),
        line(Kind::sound, "Sound desk"), line(Kind::holding, "Holding slide")},
       "Lower third \u00B7 Front camera \u00B7 Holding slide"},
      {"hidden lines left out",
       {line(Kind::message, "Message", false), line(Kind::picture, "Side camera"),
        line(Kind::countdown, "Countdown", false)},
       "Side camera"},
      {"only sound", {line(Kind::sound, "Sound desk"), line(Kind::sound, "Organ")}, ""},
      {"nothing shown",
       {line(Kind::picture, "Front camera", false), line(Kind::slides, "Slides", false)},
       ""},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(summarised(each.lines), each.summary) << each.name;
  }
}

}  // namespace
