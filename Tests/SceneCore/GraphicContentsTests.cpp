/*
 * Checks the contents a scene keeps for its graphics, where each kind is an optional part that may
 * be absent. The tests cover the rules a part must meet, the place a kind takes on a 1920 x 1080
 * design canvas, copying and comparing one kind at a time, and the JSON form. Decoding and the
 * rules are separate steps: JSON of the right shape is read even when its values break a rule, and
 * brokenInvariant reports that afterwards. A fully filled sample serves as the counterpart to
 * empty contents throughout.
 */
#include <gtest/gtest.h>

#include "SceneCore/Scene/Model/GraphicContents.h"
#include "Support/Decoding.h"

namespace {

using namespace SceneCore;
using Kind = StreamBase::DecodingError::Kind;
using StreamBase::Graphic;
using StreamBase::PixelRect;

const Platform::Url file("file:///pictures/series.png");

// The braces fill the parts by position, so this order must follow the declaration of
// GraphicContents. It is not the order of allGraphicKinds, which has the countdown before the
// message. A new kind belongs here too, or the take-over test would compare absent with absent for
// it.
GraphicContents everything() {
  return {
      LowerThird{"Anna Berg", "Pastor", "classic"}, Message{"Welcome", "", std::nullopt},
      Countdown{CountdownEnd::at(10, 30), "retro", Platform::Url("file:///pictures/back.png")},
      SeriesBar{file, {0.1, 0.2, 0.5, 0.25}},
      SermonSlides{{Platform::Url("file:///slides/1.png"), Platform::Url("file:///slides/2.png")}}};
}

TEST(GraphicContents, NamesTheFirstBrokenRule) {
  GraphicContents contents;
  EXPECT_EQ(contents.brokenInvariant(), std::nullopt);
  EXPECT_EQ(everything().brokenInvariant(), std::nullopt);

  // Three parts are broken at once and then mended one by one, so each message shows which rule is
  // tested next: countdown, Series bar, sermon slides. The region fails because 0.5 + 0.6 reaches
  // past the right edge at 1.
  contents.countdown = Countdown{CountdownEnd::after(0), std::nullopt, std::nullopt};
  contents.seriesBar = SeriesBar{file, {0.5, 0, 0.6, 1}};
  contents.sermonSlides = SermonSlides{};
  EXPECT_EQ(contents.brokenInvariant(), "a countdown's end is out of range");
  contents.countdown->ends = CountdownEnd::at(23, 59);
  EXPECT_EQ(contents.brokenInvariant(), "a Series bar's region is outside its picture");
  contents.seriesBar->region = {0, 0, 1, 1};
  EXPECT_EQ(contents.brokenInvariant(), "sermon slides with no slides");
  // An absent part breaks no rule, whereas sermon slides that are present with no files do.
  contents.sermonSlides.reset();
  EXPECT_EQ(contents.brokenInvariant(), std::nullopt);
  contents.lowerThird = LowerThird{"", "", std::nullopt};
  EXPECT_EQ(contents.brokenInvariant(), std::nullopt) << "texts have no rules";
}

TEST(GraphicContents, PlacesEachKindOnTheDesignCanvas) {
  const GraphicContents none;
  GraphicContents plainCountdown;
  plainCountdown.countdown = Countdown{CountdownEnd::after(300), std::nullopt, std::nullopt};
  const GraphicContents all = everything();
  // Two kinds depend on their contents. A countdown takes the centred 700 x 300 place unless it
  // has a background picture, which makes it cover the canvas. A Series bar follows its region:
  // 0.1, 0.2, 0.5, 0.25 of 1920 x 1080 is 192, 216, 960, 270. With no contents the expected places
  // are the defaults.
  const std::vector<std::tuple<const GraphicContents*, GraphicKind, PixelRect>> cases{
      {&none, GraphicKind::lowerThird, {96, 840, 960, 160}},
      {&none, GraphicKind::message, {96, 840, 960, 160}},
      {&none, GraphicKind::countdown, {610, 390, 700, 300}},
      {&plainCountdown, GraphicKind::countdown, {610, 390, 700, 300}},
      {&all, GraphicKind::countdown, {0, 0, 1920, 1080}},
      {&none, GraphicKind::seriesBar, {144, 749, 1632, 250}},
      {&all, GraphicKind::seriesBar, {192, 216, 960, 270}},
      {&none, GraphicKind::sermonSlides, {0, 0, 1920, 1080}},
  };
  for (const auto& [contents, kind, place] : cases) {
    EXPECT_EQ(contents->designedPlace(kind), place) << rawValue(kind);
  }
  // The designed box is the same place as shares of the canvas, so converting it back at 1920 x
  // 1080 must give the exact pixels again.
  const Box lowerThird = none.designedBox(GraphicKind::lowerThird);
  EXPECT_EQ(lowerThird.pixels(StreamBase::CanvasSize::hd), (PixelRect{96, 840, 960, 160}));
  EXPECT_EQ(none.designedBox(GraphicKind::sermonSlides), Box::full);
  // These fractions are the default Series bar place divided by the canvas: 144 / 1920 = 0.075 and
  // 749 / 1080 = 0.6935...
  EXPECT_EQ(SeriesBar::broadcast,
            (StreamBase::Graphic::Region{0.075, 0.6935185185185185, 0.85, 0.23148148148148148}));
}

TEST(GraphicContents, ComparesAndTakesOverOneKindAtATime) {
  const GraphicContents all = everything();
  const GraphicContents none;
  for (const GraphicKind kind : allGraphicKinds) {
    GraphicContents taken;
    // Starting from empty contents, taking one kind must fill that kind and no other. The loop
    // over the other kinds would catch a copy that reaches the wrong part.
    taken.takePart(kind, all);
    EXPECT_TRUE(taken.samePart(kind, all)) << rawValue(kind);
    EXPECT_FALSE(taken.samePart(kind, none)) << rawValue(kind);
    for (const GraphicKind other : allGraphicKinds) {
      if (other == kind) continue;
      EXPECT_TRUE(taken.samePart(other, none))
          << rawValue(other) << " after taking " << rawValue(kind);
    }
    // Every other kind is left as it was; taking over an absent graphic removes it.
    GraphicContents rest = all;
    rest.takePart(kind, none);
    EXPECT_TRUE(rest.samePart(kind, none)) << rawValue(kind);
    // Putting the removed part back must restore full equality, which shows that the removal
    // touched nothing else.
    rest.takePart(kind, all);
    EXPECT_EQ(rest, all) << rawValue(kind);
  }
}

TEST(GraphicContentsJson, RoundTripsEveryKindAndLeavesAbsentMembersOut) {
  EXPECT_EQ(StreamBase::encodeJsonText(GraphicContents{}), "{}");
  EXPECT_EQ(StreamBase::decodeJson<GraphicContents>("{}"), GraphicContents{});
  EXPECT_EQ(TestSupport::roundTripped(everything()), everything());
  GraphicContents afterCountdown;
  afterCountdown.countdown = Countdown{CountdownEnd::after(300), std::nullopt, std::nullopt};
  EXPECT_EQ(StreamBase::encodeJsonText(afterCountdown),
            R"({"countdown":{"ends":{"after":{"seconds":300}}}})");
  EXPECT_EQ(TestSupport::roundTripped(afterCountdown), afterCountdown);

  const LowerThird plain{"Anna", "Pastor", std::nullopt};
  EXPECT_EQ(StreamBase::encodeJsonText(plain), R"({"name":"Anna","title":"Pastor"})");
  // An explicit null reads the same as a member left out, though encoding writes neither.
  EXPECT_EQ(StreamBase::decodeJson<LowerThird>(R"({"name":"Anna","title":"Pastor","design":null})"),
            plain);
  EXPECT_EQ(StreamBase::decodeJson<SermonSlides>(R"({"files": []})"), SermonSlides{});
  // Out-of-range values read; the rules above report them.
  EXPECT_EQ(StreamBase::decodeJson<SeriesBar>(
                R"({"file": "file:///a.png",
                    "region": {"x": 0.2, "y": 0.9, "width": 0.9, "height": 0.5}})")
                .region.isValid(),
            false);
}

TEST(GraphicContentsJson, RefusesWrongShapes) {
  // Each text has the part but lacks a required member, such as the title, the countdown's end,
  // the region or the files. A missing design is not among these errors, because it is optional.
  for (const char* text :
       {R"({"lowerThird": {"name": "Anna"}})", R"({"message": {"heading": "Hi"}})",
        R"({"countdown": {"design": "retro"}})", R"({"seriesBar": {"file": "file:///a.png"}})",
        R"({"sermonSlides": {}})"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<GraphicContents>(text, Kind::keyNotFound)) << text;
  }
  // The end of a countdown is written as an object whose single key names the case, so an empty
  // object is a mismatch of type and not a missing key.
  EXPECT_TRUE(TestSupport::refusesToDecode<GraphicContents>(
      R"({"countdown": {"ends": {}}})", Kind::typeMismatch,
      "Invalid number of keys found, expected one."));
  EXPECT_TRUE(TestSupport::refusesToDecode<GraphicContents>(
      R"({"sermonSlides": {"files": [""]}})", Kind::dataCorrupted, "Invalid URL string."));
  EXPECT_TRUE(TestSupport::refusesToDecode<GraphicKind>(R"("Countdown")", Kind::dataCorrupted));
  EXPECT_EQ(StreamBase::decodeJson<GraphicKind>(R"("sermonSlides")"), GraphicKind::sermonSlides);
}

TEST(GraphicKind, KeepsItsOwnOrder) {
  std::vector<std::string_view> names;
  for (GraphicKind kind : allGraphicKinds) names.push_back(rawValue(kind));
  // Pins both the sequence and the spelling of the raw values. The spelling is what JSON carries,
  // and lookup is case-sensitive.
  EXPECT_EQ(names, (std::vector<std::string_view>{"lowerThird", "countdown", "message", "seriesBar",
                                                  "sermonSlides"}));
  EXPECT_EQ(graphicKindFromRawValue("message"), GraphicKind::message);
  EXPECT_EQ(graphicKindFromRawValue("Message"), std::nullopt);
}

}  // namespace
