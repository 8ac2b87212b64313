/*
 * Tests the layer model by itself: the rules a layer may break, the counts and ids gathered
 * through nested groups, and the JSON form. Decoding and rule checking are separate steps, and the
 * tests keep them apart: a box off the canvas decodes and is then reported by brokenContent, while
 * a missing key, an unknown kind or an impossible crop is refused during decoding. Round trips
 * compare whole layers, so a field lost in either direction fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SceneCore/Scene/Model/Layer.h"
#include "SceneCore/ShowBuilders.h"
#include "Support/Decoding.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using StreamBase::LayerID;
using StreamBase::SourceID;
using Kind = StreamBase::DecodingError::Kind;

// NaN compares false with any number, so a check that merely rejects values below or above a range
// would let it through. It needs rows of its own below.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Sets the name exactly as given, without trimming, so that names a rename would clean up can
// reach the rule check.
Layer named(Layer layer, std::optional<std::string> name) {
  layer.name = std::move(name);
  return layer;
}

// The colours default to the middle of their range, so a test can put one value out of range and
// know that it caused the result. Size comes first here but last in the content.
Layer withWords(double size, double red, double green = 0.5, double blue = 0.5) {
  return layer("W", LayerContent::words({"Hello", red, green, blue, size}));
}

TEST(Layer, ReportsTheFirstRuleItBreaks) {
  // Breaks two rules, the box and the name. The box is the one expected, which fixes the order of
  // these two checks.
  Layer outsideAndUntrimmed = named(picture("P", "camera"), " Camera");
  outsideAndUntrimmed.box = Box{-0.1, 0, 0.5, 0.5};
  Layer croppedGraphic = graphic("G", GraphicKind::lowerThird);
  croppedGraphic.crop = StreamBase::Crop(0.1, 0, 0, 0);
  Layer croppedImage = image("I");
  croppedImage.crop = StreamBase::Crop(0.1, 0, 0, 0);
  Layer stickyPicture = picture("P", "camera");
  stickyPicture.sticky = true;
  Layer stickyGroup = group("G", {});
  stickyGroup.sticky = true;
  Layer stickyGraphic = graphic("G", GraphicKind::countdown);
  stickyGraphic.sticky = true;
  // An image may be cropped, so being sticky is the one rule this layer breaks.
  Layer stickyAndCropped = image("I");
  stickyAndCropped.sticky = true;
  stickyAndCropped.crop = StreamBase::Crop(0, 0.2, 0, 0);
  const Platform::Url picturePath("file:///a.png");

  // No phrase means that the layer breaks no rule. The name rows include a no-break space and a
  // Unicode line separator, so trimming has to cover more than ASCII blanks. The accepted rows sit
  // on the limits: an image of 1 by 1, a slideshow of 1 second, and colours of exactly 0 and 1.
  const std::vector<std::pair<Layer, std::optional<std::string>>> cases{
      {picture("P", "camera"), std::nullopt},
      {outsideAndUntrimmed, "outside the canvas or below the floor"},
      {named(picture("P", "camera"), ""), "an untrimmed or empty name"},
      {named(picture("P", "camera"), " "), "an untrimmed or empty name"},
      {named(picture("P", "camera"), "Camera "), "an untrimmed or empty name"},
      {named(picture("P", "camera"), "Camera\n"), "an untrimmed or empty name"},
      {named(picture("P", "camera"), "\u00A0Camera"), "an untrimmed or empty name"},
      {named(picture("P", "camera"), "Camera\u2028"), "an untrimmed or empty name"},
      {named(picture("P", "camera"), "Front camera"), std::nullopt},
      {croppedGraphic, "a crop but not a picture"},
      {croppedImage, std::nullopt},
      {stickyPicture, "sticky but not a graphic"},
      {stickyGroup, "sticky but not a graphic"},
      {stickyGraphic, std::nullopt},
      {stickyAndCropped, "sticky but not a graphic"},
      {layer("I", LayerContent::image({picturePath, 1, 1})), std::nullopt},
      {layer("I", LayerContent::image({picturePath, 0, 1080})), "an image with no size"},
      {layer("I", LayerContent::image({picturePath, 1920, -1})), "an image with no size"},
      {withWords(96, 0, 1, 1), std::nullopt},
      {layer("S", LayerContent::slideshow({{picturePath}, 0, false})),
       "a slideshow with no pictures or no time"},
      {layer("S", LayerContent::slideshow({{}, 5, false})),
       "a slideshow with no pictures or no time"},
      {layer("S", LayerContent::slideshow({{picturePath}, 1, false})), std::nullopt},
  };
  for (const auto& [candidate, phrase] : cases) {
    EXPECT_EQ(candidate.brokenContent(), phrase) << StreamBase::encodeJsonText(candidate);
  }
  // Sizes must be finite and above zero, and -0.0 equals zero, so it fails as well. Colours must
  // lie from 0 to 1, and the rows miss by a ten-millionth to catch any rounding or tolerance. The
  // last row has a bad blue with a good red and green, so checking the first colour alone is not
  // enough.
  for (const Layer& words :
       {withWords(0, 0.5), withWords(-0.0, 0.5), withWords(-1, 0.5), withWords(infinity, 0.5),
        withWords(nan, 0.5), withWords(96, 1.0000001), withWords(96, -0.0000001),
        withWords(96, nan), withWords(96, 0.5, 0.5, 2)}) {
    EXPECT_EQ(words.brokenContent(), "words with a size or colour out of range");
  }
}

TEST(Layer, CountsSeenPicturesAndNamesItsSources) {
  const Layer inner = group("H", {picture("C", "camera"), hidden(image("I"))});
  const Layer outer =
      group("G", {picture("A", "camera"), hidden(picture("B", "camera")), image("D"), inner});
  // A, the image D and C inside the inner group make three. The hidden B and the hidden image are
  // left out.
  EXPECT_EQ(outer.seenPictures(), 3);
  // Hiding the outer group hides all it holds, although its members keep their own visible flags.
  EXPECT_EQ(hidden(outer).seenPictures(), 0);
  EXPECT_EQ(seenPictures({picture("P", "camera"), words("W"), hidden(slideshow("S"))}), 1);
  EXPECT_EQ(seenPictures({}), 0);
  // The slideshow is the one picture here. The graphic and the Holding slide layer count for
  // nothing.
  EXPECT_EQ(seenPictures({graphic("L", GraphicKind::lowerThird), holding("H"), slideshow("S")}), 1);
  // Unlike the count above, sources include the hidden B, and a source used three times is listed
  // three times. Images have no source and add nothing.
  EXPECT_EQ(outer.sources(),
            (std::vector<SourceID>{SourceID("camera"), SourceID("camera"), SourceID("camera")}));
  EXPECT_TRUE(words("W").sources().empty());

  const StreamBase::SharedList<Layer> stack{
      picture("A", "x"), group("G", {picture("B", "x"), group("H", {picture("C", "x")})}),
      picture("D", "x")};
  // Each group comes directly before its own members and the walk goes down before it goes on, so
  // G, B, H, C all come ahead of D.
  EXPECT_EQ(Layer::ids(stack), (std::vector<LayerID>{LayerID("A"), LayerID("G"), LayerID("B"),
                                                     LayerID("H"), LayerID("C"), LayerID("D")}));
}

TEST(Layer, NewIdentitiesAreFreshUpperCaseUuids) {
  const LayerID first = newLayerID();
  // Has to stop the test on failure, because the loop reads 36 characters by index.
  ASSERT_EQ(first.rawValue.size(), 36u);
  for (std::size_t index = 0; index < 36; ++index) {
    const char c = first.rawValue[index];
    // The hyphens split the text into groups of 8, 4, 4, 4 and 12 characters. All others must be
    // digits or A to F, and lower case fails.
    const bool hyphen = index == 8 || index == 13 || index == 18 || index == 23;
    EXPECT_TRUE(hyphen ? c == '-' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))
        << first.rawValue;
  }
  EXPECT_NE(newLayerID(), first);
}

TEST(LayerJson, RoundTripsEveryContent) {
  // Gives several fields values of their own, so that a field dropped in writing or reading can't
  // pass unnoticed by falling back to its usual value.
  Layer cropped = picture("P", "camera");
  cropped.crop = StreamBase::Crop(0.1, 0.2, 0.05, 0);
  cropped.seeThroughBlack = false;
  cropped.fit = StreamBase::Fit::actualSize;
  cropped.locked = true;
  Layer sticky = named(graphic("L", GraphicKind::lowerThird), "Name strip");
  sticky.sticky = true;
  const std::vector<Layer> layers{
      cropped,
      sticky,
      group("G", {picture("A", "camera"), hidden(picture("B", "screen"))}),
      holding("H"),
      slideshow("S"),
      words("W"),
      image("I"),
  };
  for (const Layer& original : layers) {
    EXPECT_EQ(TestSupport::roundTripped(original), original)
        << StreamBase::encodeJsonText(original);
  }
  for (GraphicKind kind : allGraphicKinds) {
    EXPECT_EQ(TestSupport::roundTripped(graphic("K", kind)), graphic("K", kind));
  }
  // The exact text is fixed because saved shows depend on it. The outer key names the case and the
  // inner object holds its values, so a case without values is still written as an empty object.
  // Whole numbers among the words' values are written with a decimal point.
  EXPECT_EQ(StreamBase::encodeJsonText(holding("H").content), R"({"holdingSlide":{}})");
  EXPECT_EQ(
      StreamBase::encodeJsonText(words("W").content),
      R"({"words":{"words":{"text":"Welcome","red":1.0,"green":1.0,"blue":1.0,"size":96.0}}})");
}

TEST(LayerJson, ReadsOnlyTheShapeWithNoDefaults) {
  const Layer plain = picture("P", "camera");
  const StreamBase::Json json = StreamBase::encodeJson(plain);
  // Optional values that are not set are left out, not written as null.
  for (const char* absent : {"name", "crop", "seeThroughBlack"})
    EXPECT_FALSE(json.contains(absent));

  // When reading, null means the same as a missing key for the optional fields, and an unknown key
  // is ignored.
  StreamBase::Json nulls = json;
  nulls["name"] = nullptr;
  nulls["crop"] = nullptr;
  nulls["seeThroughBlack"] = nullptr;
  nulls["comment"] = "from a later build";
  EXPECT_EQ(StreamBase::decodeJson<Layer>(nulls.dump()), plain);

  for (const char* required : {"id", "content", "box", "fit", "visible", "locked", "sticky"}) {
    // Starts from a fresh copy each time, so exactly one key is missing and no default can hide
    // it.
    StreamBase::Json missing = json;
    missing.erase(required);
    EXPECT_TRUE(TestSupport::refusesToDecode<Layer>(missing.dump(), Kind::keyNotFound)) << required;
  }
  // Out-of-range values read: the show's rules report them.
  StreamBase::Json outside = json;
  outside["box"] = {{"x", -1}, {"y", -1}, {"width", 5}, {"height", 5}};
  EXPECT_EQ(StreamBase::decodeJson<Layer>(outside.dump()).brokenContent(),
            "outside the canvas or below the floor");
  StreamBase::Json badCrop = json;
  // Half off the left and half off the right leaves no width at all. Unlike the box above, a crop
  // like this is refused while decoding, so no layer ever holds it.
  badCrop["crop"] = {{"left", 0.5}, {"top", 0}, {"right", 0.5}, {"bottom", 0}};
  EXPECT_TRUE(TestSupport::refusesToDecode<Layer>(badCrop.dump(), Kind::dataCorrupted,
                                                  "a crop keeps a tenth of the picture or more"));
}

TEST(LayerJson, AContentHoldsExactlyOneCase) {
  const char* oneCase = "Invalid number of keys found, expected one.";
  // Covers two known cases at once, in two combinations, and none at all. All three give the same
  // message.
  for (const char* text : {R"({"picture": {"source": "A"}, "graphic": {"kind": "message"}})", "{}",
                           R"({"slideshow": {"show": {"pictures": [], "seconds": 1, "fades": true}},
                               "image": {"image": {"file": "file:///a",
                                                   "width": 1, "height": 1}}})"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<LayerContent>(text, Kind::typeMismatch, oneCase))
        << text;
  }
  // Keys that name no case are skipped before counting, so this still holds exactly one.
  EXPECT_EQ(StreamBase::decodeJson<LayerContent>(R"({"picture": {"source": "A"}, "note": {}})"),
            LayerContent::picture(SourceID("A")));
  // What stands inside the case without values is ignored, but it must be something: null is
  // refused just below.
  EXPECT_EQ(StreamBase::decodeJson<LayerContent>(R"({"holdingSlide": {"anything": [1, 2]}})"),
            LayerContent::holdingSlide());
  EXPECT_TRUE(
      TestSupport::refusesToDecode<LayerContent>(R"({"holdingSlide": null})", Kind::valueNotFound));
  // Kinds are matched with their exact upper and lower case, so this is not lowerThird.
  EXPECT_TRUE(TestSupport::refusesToDecode<LayerContent>(R"({"graphic": {"kind": "LowerThird"}})",
                                                         Kind::dataCorrupted));
  EXPECT_TRUE(TestSupport::refusesToDecode<LayerContent>(
      R"({"image": {"image": {"file": "not a url", "width": 1, "height": 1}}})",
      Kind::dataCorrupted));
  // Seconds must be a whole number. The empty picture list is not the reason, as that is left to
  // the rule check after decoding.
  EXPECT_TRUE(TestSupport::refusesToDecode<LayerContent>(
      R"({"slideshow": {"show": {"pictures": [], "seconds": 1.5, "fades": true}}})",
      Kind::dataCorrupted));
}

TEST(LayerContent, KnowsPicturesAndHoldingSlideContents) {
  // The two flags are independent. Slideshows and images set both, words set just the second, and
  // a source picture just the first.
  struct Row {
    LayerContent content;
    bool picture;
    bool onlyInTheHoldingSlide;
  };
  const std::vector<Row> rows{
      {picture("P", "camera").content, true, false},
      {graphic("G", GraphicKind::message).content, false, false},
      {group("G", {}).content, false, false},
      {LayerContent::holdingSlide(), false, false},
      {slideshow("S").content, true, true},
      {words("W").content, false, true},
      {image("I").content, true, true},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.content.isPicture(), row.picture) << StreamBase::encodeJsonText(row.content);
    EXPECT_EQ(row.content.onlyInTheHoldingSlide(), row.onlyInTheHoldingSlide);
  }
}

}  // namespace
