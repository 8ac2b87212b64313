/*
 * Checks the words that describe a part of the service: one line for each thing its own layers
 * show, front first, and a last line for the sound. Each case builds a scene with the show
 * builders, gives it to PartSummary along with the names of pictures and sounds and the set of
 * sounds on by default, and compares the text. Tables hold most cases, with the row's description
 * printed on failure. The titles of the buttons and the words for a countdown come from static
 * functions and are checked without a scene.
 */
#include "Studio/Setup/PartSummary.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SceneCore/ShowBuilders.h"

namespace {

using namespace ShowBuilders;
using SceneCore::CountdownEnd;
using SceneCore::GraphicKind;
using SceneCore::Scene;
using StreamBase::SourceID;
using Studio::PartSummary;
using Kind = PartSummary::Kind;

// Only these two pictures have names. Any other id falls back to "A picture".
const PartSummary::Names names{{SourceID("camA"), "Front camera"},
                               {SourceID("camB"), "Side camera"}};

// With the defaults no sound is known or on, so the sound line says "Nothing".
PartSummary summaryOf(const Scene& scene, const PartSummary::Names& sounds = {},
                      const std::unordered_set<SourceID>& on = {}) {
  return PartSummary(scene, names, sounds, on);
}

// Every line but the sound line as "title | detail | when", front first.
std::vector<std::string> said(const PartSummary& summary) {
  std::vector<std::string> lines;
  for (const PartSummary::Line& line : summary.lines) {
    if (line.kind != Kind::sound)
      lines.push_back(line.title + " | " + line.detail + " | " + line.when);
  }
  return lines;
}

Layer cornered(Layer layer) {
  layer.box = SceneCore::Box(0.75, 0.75, 0.25, 0.25);
  return layer;
}

// The layers say what is in the scene and the function fills in their values afterwards, since the
// two are stored apart and either can be missing.
struct LinesCase {
  const char* what;
  std::vector<Layer> layers;
  std::function<void(SceneCore::GraphicContents&)> graphics;
  std::vector<std::string> lines;
};

// The third column depends on the kind: a hidden picture is "Hidden", a hidden name waits for
// "When you press it", and what is shown is "Always".
TEST(PartSummaryLines, SayWhatEachOwnLayerShowsFrontFirst) {
  using SceneCore::LowerThird;
  // Does nothing, but has to be given: the loop calls the function of every row, and an empty
  // std::function would throw.
  const auto none = [](SceneCore::GraphicContents&) {};
  // The first two rows belong together. The same cornered camera fills the screen when it is the
  // only picture and is "in a smaller box" once there is a second.
  const std::vector<LinesCase> cases{
      {"one camera in a corner fills the screen",
       {cornered(picture("a", "camA"))},
       none,
       {"Front camera | fills the screen | Always"}},
      {"two cameras: the one in the corner does not",
       {cornered(picture("a", "camA")), picture("b", "camB")},
       none,
       {"Front camera | in a smaller box | Always", "Side camera | fills the screen | Always"}},
      {"a camera without a name, hidden",
       {hidden(picture("a", "unnamed"))},
       none,
       {"A picture | fills the screen | Hidden"}},
      {"a hidden name and a shown one",
       {hidden(graphic("n", GraphicKind::lowerThird)), graphic("m", GraphicKind::message)},
       [](auto& g) {
         // With an empty title the detail is the name alone, without the dot that joins the two in
         // the next row.
         g.lowerThird = LowerThird{"Anna Berg", "", std::nullopt};
       },
       {"Name on screen | Anna Berg | When you press it", "Message | No words yet | Always"}},
      {"name and title",
       {graphic("n", GraphicKind::lowerThird)},
       [](auto& g) {
         g.lowerThird = LowerThird{"Anna Berg", "Pastor", std::nullopt};
       },
       {"Name on screen | Anna Berg · Pastor | Always"}},
      {"a title alone, and a name strip with no values",
       {graphic("n", GraphicKind::lowerThird)},
       [](auto& g) {
         // The other way round: an empty name leaves the title alone, again without the dot.
         g.lowerThird = LowerThird{"", "Pastor", std::nullopt};
       },
       {"Name on screen | Pastor | Always"}},
      {"no lower-third values",
       {graphic("n", GraphicKind::lowerThird)},
       none,
       {"Name on screen | No name yet | Always"}},
      {"a countdown without values, the bar, a message heading",
       {graphic("c", GraphicKind::countdown), graphic("b", GraphicKind::seriesBar),
        graphic("m", GraphicKind::message)},
       [](auto& g) {
         // Only the heading gets into the line; "in the hall" is left out.
         g.message = SceneCore::Message{"Coffee", "in the hall", std::nullopt};
       },
       {"Countdown | No time yet | Always", "Series bar | Along the bottom | Always",
        "Message | Coffee | Always"}},
      {"a countdown at a clock time",
       {graphic("c", GraphicKind::countdown)},
       [](auto& g) {
         g.countdown = SceneCore::Countdown{CountdownEnd::at(18, 30), "d", {}};
       },
       {"Countdown | Reaches zero at 18:30 | Always"}},
      {"one slide",
       {graphic("s", GraphicKind::sermonSlides)},
       [](auto& g) { g.sermonSlides = SceneCore::SermonSlides{{Platform::Url("file:///1.png")}}; },
       {"Sermon slides | 1 slide | Always"}},
      {"three slides",
       {graphic("s", GraphicKind::sermonSlides)},
       [](auto& g) {
         // Three addresses make "3 slides", where one makes "1 slide". The files are never opened,
         // only counted.
         g.sermonSlides = SceneCore::SermonSlides{{Platform::Url("file:///1.png"),
                                                   Platform::Url("file:///2.png"),
                                                   Platform::Url("file:///3.png")}};
       },
       {"Sermon slides | 3 slides | Always"}},
      {"no slides chosen",
       {graphic("s", GraphicKind::sermonSlides)},
       [](auto& g) { g.sermonSlides = SceneCore::SermonSlides{}; },
       {"Sermon slides | None chosen | Always"}},
      {"groups, words, images and slideshows say nothing; a graphic in a group neither",
       {group("g", {graphic("gn", GraphicKind::lowerThird), picture("gp", "camA")}), words("w"),
        image("i"), slideshow("s")},
       none,
       {}},
  };
  for (const LinesCase& row : cases) {
    // The builder's scene also has a hidden holding slide, which adds no line here.
    Scene part = scene("part", row.layers);
    row.graphics(part.graphics);
    EXPECT_EQ(said(summaryOf(part)), row.lines) << row.what;
  }
}

TEST(PartSummaryLines, TheHoldingSlideHasALineOnlyWhenShownAndCountsInNeitherCountNorPicture) {
  // The hidden camera still counts as a second picture, so the cornered one is "in a smaller box"
  // and not filling the screen.
  Scene part = scene("part", {hidden(picture("a", "camA")), cornered(picture("b", "camB"))});
  const PartSummary quiet = summaryOf(part);
  EXPECT_EQ(said(quiet), (std::vector<std::string>{"Front camera | fills the screen | Hidden",
                                                   "Side camera | in a smaller box | Always"}))
      << "the hidden Holding slide has no line";
  // The holding slide is the last layer the builder puts in.
  part.layers.edit([](std::vector<Layer>& layers) { layers.back().visible = true; });
  const PartSummary holding = summaryOf(part);
  // Two cameras, the holding slide and the sound.
  ASSERT_EQ(holding.lines.size(), 4u);
  EXPECT_EQ(holding.lines[2], (PartSummary::Line{"part-hold", Kind::holding, "Holding slide",
                                                 "Shown in place of the pictures", "Always",
                                                 StreamBase::LayerID("part-hold"), true}));
  EXPECT_EQ(holding.onScreen(), 1) << "the shown camera only";
  // The hidden front camera is passed over, although it comes first among the lines.
  EXPECT_EQ(holding.firstPicture(), "Side camera") << "the first shown picture";
  // The sound line belongs to no layer, so it has no layer id.
  EXPECT_EQ(holding.lines.back(), (PartSummary::Line{"sound", Kind::sound, "Sound", "Nothing",
                                                     "Always", std::nullopt, true}));
}

// What lies inside a group is not looked at: the camera in it gives no line, is not counted and is
// not the first picture.
TEST(PartSummaryLines, AGroupsOnlySceneHasOnlyItsSoundLine) {
  const PartSummary summary = summaryOf(scene("part", {group("g", {picture("gp", "camA")})}));
  ASSERT_EQ(summary.lines.size(), 1u);
  EXPECT_EQ(summary.lines[0].kind, Kind::sound);
  EXPECT_EQ(summary.onScreen(), 0);
  EXPECT_EQ(summary.firstPicture(), std::nullopt);
}

TEST(PartSummaryWords, ButtonTitlesAndCountdownEnds) {
  // The title is empty except where a case gives one. Only the picture's button is built from its
  // title; the others have fixed words for their kind.
  const auto button = [](Kind kind, const std::string& title = {}) {
    return PartSummary::showTitle(PartSummary::Line{"x", kind, title, "", "", std::nullopt, true});
  };
  EXPECT_EQ(button(Kind::picture, "A picture"), "Show A picture");
  EXPECT_EQ(button(Kind::name), "Show the name on screen");
  EXPECT_EQ(button(Kind::slides), "Show the sermon slides");
  EXPECT_EQ(button(Kind::countdown), "Show the countdown");
  EXPECT_EQ(button(Kind::message), "Show the message");
  EXPECT_EQ(button(Kind::bar), "Show the series bar");
  EXPECT_EQ(button(Kind::holding), "Show the Holding slide");
  EXPECT_EQ(button(Kind::sound), "Sound");

  // A clock time pads the minutes but not the hour, as in 9:05. A length is given in whole
  // minutes, rounded down: 300 seconds are 5, 90 are 1 and 30 are 0.
  const std::vector<std::pair<std::optional<CountdownEnd>, std::string>> ends{
      {std::nullopt, "No time yet"},
      {CountdownEnd::at(18, 30), "Reaches zero at 18:30"},
      {CountdownEnd::at(9, 5), "Reaches zero at 9:05"},
      {CountdownEnd::after(300), "5 minutes from when it is shown"},
      {CountdownEnd::after(90), "1 minutes from when it is shown"},
      {CountdownEnd::after(30), "0 minutes from when it is shown"},
  };
  for (const auto& [end, words] : ends) EXPECT_EQ(PartSummary::countdown(end), words);
}

struct SoundCase {
  const char* what;
  std::function<void(Scene&)> change;
  std::string detail;
};

// An input is named if the scene's entry for it says on, or, without such a word, if it is on by
// default. The accented name is printed byte for byte as typed; the composed form serves only to
// order it.
TEST(PartSummarySound, NamesTheHeardSoundInputsInTheirCanonicalOrder) {
  // "Éric's guitar" typed with a combining accent: by its raw bytes it would sort before
  // "Organ", by its composed form after it.
  const PartSummary::Names sounds{{SourceID("mic"), "Choir mics"},
                                  {SourceID("organ"), "Organ"},
                                  {SourceID("guitar"), "E\xCC\x81ric's guitar"},
                                  {SourceID("music"), "Music"}};
  // Music is left out so that a scene can turn it on. camA is on but has no name among the sounds,
  // so it must not turn up in any row.
  const std::unordered_set<SourceID> on{SourceID("mic"), SourceID("organ"), SourceID("guitar"),
                                        SourceID("camA")};
  // heard has three states: on, off, and none, which leaves the choice to the default.
  const auto entry = [](const char* source, std::optional<bool> heard) {
    return SceneCore::SourceSound{SourceID(source), heard, std::nullopt};
  };
  const std::vector<SoundCase> cases{
      {"the defaults: three names", [](Scene&) {}, "Choir mics, Organ and E\xCC\x81ric's guitar"},
      {"silent on purpose, whatever is on", [](Scene& s) { s.silentOnPurpose = true; },
       "Silent, on purpose"},
      {"off in the scene though on by default",
       [&](Scene& s) {
         // Two of the three defaults are switched off, which leaves one name and so no comma or
         // "and".
         s.sound = {entry("mic", false), entry("organ", false)};
       },
       "E\xCC\x81ric's guitar"},
      {"on in the scene though off by default; an entry without on keeps the default",
       [&](Scene& s) {
         // The guitar and the organ go off, the mics have an entry without a word and stay on, and
         // the music comes on: two names, joined by "and".
         s.sound = {entry("guitar", false), entry("mic", std::nullopt), entry("music", true),
                    entry("organ", false)};
       },
       "Choir mics and Music"},
      {"the first entry for a source decides",
       [&](Scene& s) {
         // The organ is listed twice, first off and then on. Had the later entry counted, the line
         // would say "Organ".
         s.sound = {entry("guitar", false), entry("mic", false), entry("organ", false),
                    entry("organ", true)};
       },
       "Nothing"},
  };
  for (const SoundCase& row : cases) {
    // Built anew for each row, so that no change carries over. The sound line is always the last
    // one.
    Scene part = scene("part", {picture("a", "camA")});
    row.change(part);
    EXPECT_EQ(summaryOf(part, sounds, on).lines.back().detail, row.detail) << row.what;
  }
}

}  // namespace
