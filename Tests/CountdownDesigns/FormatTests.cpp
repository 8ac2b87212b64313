/*
 * Checks how the JSON of a design layer becomes a Layer value, and which JSON is refused. The
 * tests decode short literals through layer() and compare single members, or whole values, with
 * ones built by hand. Refusals go through refusesToDecode, which is given the expected kind of
 * DecodingError. The first tests cover key names, fills, paints and number sizes; the last three
 * cover wrong shapes, the path an error carries, and the limits on how much drawing a layer may
 * ask for. No state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountdownDesigns/Layer.h"
#include "StreamBase/Coding/Codec.h"
#include "Support/Decoding.h"

namespace {

using CountdownDesigns::Fill;
using CountdownDesigns::Layer;
using CountdownDesigns::NumberSize;
using CountdownDesigns::Paint;
using CountdownDesigns::Stop;
using StreamBase::DecodingError;
using TestSupport::refusesToDecode;

// A DecodingError is not caught here: it reaches the test, which UnknownFillIsTiedToItsType needs
// in order to look at the error itself.
Layer layer(const std::string& json) { return StreamBase::decodeJson<Layer>(json); }

// Comparing a decoded layer with this one shows in a single step that no other member was set.
Layer bare(Layer::Kind kind) {
  Layer result;
  result.kind = kind;
  return result;
}

TEST(LayerFormat, KindAndKeyNamesAreTheirJsonStrings) {
  // Written out by hand, so that a changed JSON string fails here instead of changing together
  // with the test.
  const std::vector<std::string> kinds = {"backdrop", "rect",   "circles", "ring",
                                          "grid",     "stars",  "rays",    "notchedTile",
                                          "flipTile", "orbits", "text",    "number"};
  for (const std::string& kind : kinds) {
    const auto read = CountdownDesigns::layerKindFromRawValue(kind);
    // ASSERT and not EXPECT, because the next lines dereference the optional, which must not be
    // done while it is empty.
    ASSERT_TRUE(read) << kind;
    EXPECT_EQ(CountdownDesigns::rawValue(*read), kind);
    // The name must work in a whole layer too. As the JSON holds nothing else, this also shows
    // that no kind requires a further key.
    EXPECT_EQ(layer(R"({"kind": ")" + kind + R"("})").kind, *read);
  }
  // Names are matched with their case: "ring" is a kind, "Ring" is not.
  EXPECT_FALSE(CountdownDesigns::layerKindFromRawValue("Ring"));
  EXPECT_FALSE(CountdownDesigns::layerKindFromRawValue(""));

  std::size_t keys = 0;
  // The cast relies on the keys being numbered from 0 to keyCount - 1 without gaps.
  for (std::size_t i = 0; i < Layer::keyCount; ++i) {
    const auto key = static_cast<Layer::Key>(i);
    // Going to the string and back also catches two keys that share one string, since the way back
    // can give only one of them.
    EXPECT_EQ(CountdownDesigns::layerKeyFromRawValue(CountdownDesigns::rawValue(key)), key);
    ++keys;
  }
  // Pins the number of keys. A new key fails here first; the literal in
  // EveryKeyLandsInItsOwnMember, which is written by hand, has to grow with it.
  EXPECT_EQ(keys, 49u);
  EXPECT_EQ(CountdownDesigns::rawValue(Layer::Key::kind), "kind");
  EXPECT_EQ(CountdownDesigns::rawValue(Layer::Key::glow), "glow");
  EXPECT_FALSE(CountdownDesigns::layerKeyFromRawValue("Glow"));
}

// The key "unknown", with an object as its value, must be passed over and not refused, so a design
// may carry keys that Layer does not have.
TEST(LayerFormat, EveryKeyLandsInItsOwnMember) {
  // Each number key carries a value of its own, so a key read into the wrong member shows.
  const Layer read = layer(R"({
    "kind": "ring", "x": 1, "y": 2, "w": 3, "h": 4, "r": 5, "width": 6, "radius": 7, "step": 8,
    "notch": 9, "from": 10, "to": 11, "spread": 12, "length": 13, "size": 14, "a": 15,
    "aStep": 16, "b": 17, "bStep": 18, "tilt": 19, "start": 20, "startStep": 21, "sweep": 22,
    "sweepStep": 23, "dot": 24, "count": 25, "index": 26, "items": [[1, 2, 3], [4]],
    "fill": "#111", "stroke": "#222", "scrim": "#333", "cutout": "#444", "line": "#555",
    "cap": "butt", "field": "title", "literal": "Soon", "font": "anton", "align": "left",
    "value": "mm", "colors": ["#666", "#777"], "dash": [2, 4], "remaining": true,
    "caps": false, "weight": 700, "spacing": 1.5, "maxWidth": 900, "baselineFactor": 0.35,
    "color": "#888", "glow": ["#999", "#aaa"], "unknown": {"any": "thing"}})");
  // In the order of the values in the JSON, so element i holds i + 1: element 0 is x with 1,
  // element 14 is a with 15, element 23 is dot with 24. A member added in the middle shifts all
  // that follow.
  const std::vector<std::optional<double>> numbers = {
      read.x,      read.y,     read.w,         read.h,     read.r,         read.width,
      read.radius, read.step,  read.notch,     read.from,  read.to,        read.spread,
      read.length, read.size,  read.a,         read.aStep, read.b,         read.bStep,
      read.tilt,   read.start, read.startStep, read.sweep, read.sweepStep, read.dot};
  // The optional itself is compared, so a member that was not read fails the check and is never
  // dereferenced.
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], i + 1.0) << i;
  EXPECT_EQ(read.count, 25);
  EXPECT_EQ(read.index, 26);
  // Each row keeps its own length; the short one is not padded.
  EXPECT_EQ(read.items, (std::vector<std::vector<double>>{{1, 2, 3}, {4}}));
  EXPECT_EQ(read.fill, Fill::color("#111"));
  EXPECT_EQ(read.stroke, Fill::color("#222"));
  EXPECT_EQ(read.scrim, Fill::color("#333"));
  // Here cutout and line are plain strings, unlike fill, stroke and scrim, which are read as a
  // Fill.
  const std::vector<std::optional<std::string>> strings = {read.cutout, read.line,    read.cap,
                                                           read.field,  read.literal, read.font,
                                                           read.align,  read.value};
  const std::vector<std::string> expected = {"#444", "#555",  "butt", "title",
                                             "Soon", "anton", "left", "mm"};
  for (std::size_t i = 0; i < strings.size(); ++i) EXPECT_EQ(strings[i], expected[i]) << i;
  EXPECT_EQ(read.colors, (std::vector<std::string>{"#666", "#777"}));
  EXPECT_EQ(read.dash, (std::vector<double>{2, 4}));
  EXPECT_EQ(read.remaining, true);
  EXPECT_EQ(read.caps, false);
  EXPECT_EQ(read.weight, 700);
  EXPECT_EQ(read.spacing, 1.5);
  EXPECT_EQ(read.maxWidth, 900);
  EXPECT_EQ(read.baselineFactor, 0.35);
  EXPECT_EQ(read.color, (Paint{"#888", "#888"}));
  EXPECT_EQ(read.glow, (Paint{"#999", "#aaa"}));
  // The kind is "ring", so "size" went to read.size above and this member has to stay empty.
  EXPECT_FALSE(read.numberSize);
}

TEST(LayerFormat, AbsentAndNullKeysAreNotGiven) {
  EXPECT_EQ(layer(R"({"kind": "ring"})"), bare(Layer::Kind::ring));
  // One null each for a number, a fill and a paint: all three count as absent, although a value of
  // the wrong type is refused.
  const Layer nulls = layer(R"({"kind": "rect", "x": null, "fill": null, "color": null})");
  EXPECT_EQ(nulls, bare(Layer::Kind::rect));
  EXPECT_EQ(layer(R"({"kind": "rect", "x": 3})").x, 3.0);
  // Any key is taken on any kind; a text layer's "count" is carried along unused.
  EXPECT_EQ(layer(R"({"kind": "text", "count": 4})").count, 4);
}

// The one key "size" has two members to go to, and the kind decides: numberSize for a number
// layer, size for the text and ring layers tested here. The other member stays empty, so code that
// reads a size has to look at the right one for the kind.
TEST(LayerFormat, SizeOfANumberLayerIsANumberSize) {
  const Layer fixed = layer(R"({"kind": "number", "size": 180})");
  EXPECT_EQ(fixed.numberSize, NumberSize::fixed(180));
  EXPECT_FALSE(fixed.size);
  const Layer byLength =
      layer(R"({"kind": "number", "size": {"short": 300, "mid": 240, "long": 180}})");
  EXPECT_EQ(byLength.numberSize, NumberSize::byLength(300, 240, 180));
  EXPECT_FALSE(byLength.size);
  EXPECT_EQ(layer(R"({"kind": "text", "size": 40})").size, 40.0);
  EXPECT_FALSE(layer(R"({"kind": "text", "size": 40})").numberSize);

  // Short up to two characters, mid for three and four, long from five.
  const NumberSize sizes = NumberSize::byLength(3, 2, 1);
  // The rows stand on both sides of each limit, 2 and 3, then 4 and 5, so a limit moved by one
  // fails. An empty text counts as short.
  const std::vector<std::pair<std::size_t, double>> table = {{0, 3}, {1, 3}, {2, 3}, {3, 2},
                                                             {4, 2}, {5, 1}, {7, 1}};
  for (const auto& [length, size] : table) EXPECT_EQ(sizes.forLength(length), size) << length;
  EXPECT_EQ(NumberSize::fixed(180).forLength(9), 180);
}

TEST(LayerFormat, FillsArePlainColoursOrGradients) {
  EXPECT_EQ(StreamBase::decodeJson<Fill>(R"("#1c1c1c")"), Fill::color("#1c1c1c"));
  // Reading is lenient about extras: the third number of "from" is kept, the "x" after a stop's
  // offset and colour is dropped. Stops stay in the order given, 0.5 before 0, and are not sorted.
  const Fill linear = StreamBase::decodeJson<Fill>(
      R"({"type": "linear", "from": [0, 1, 9], "to": [2, 3], "stops": [[0.5, "#fff", "x"], [0, "#000"]]})");
  EXPECT_EQ(linear, (Fill{Fill::Linear{{0, 1, 9}, {2, 3}, {{0.5, "#fff"}, {0, "#000"}}}}));
  // An empty list of stops is read, whereas a missing one is refused in
  // RefusesLayersOfTheWrongShape.
  const Fill radial = StreamBase::decodeJson<Fill>(
      R"({"type": "radial", "at": [960, 540], "radii": [0, 800], "stops": [], "other": 1})");
  EXPECT_EQ(radial, (Fill{Fill::Radial{{960, 540}, {0, 800}, {}}}));
}

TEST(LayerFormat, PaintIsOneColourOrExactlyTwo) {
  EXPECT_EQ(StreamBase::decodeJson<Paint>(R"("#fff")"), (Paint{"#fff", "#fff"}));
  const Paint two = StreamBase::decodeJson<Paint>(R"(["#fff", "#f00"])");
  EXPECT_EQ(two, (Paint{"#fff", "#f00"}));
  // The last colour takes over at one second.
  EXPECT_EQ(two.at(2), "#fff");
  // The argument is the seconds left. At 2 the first colour still holds; 1 and 0 both give the
  // second.
  EXPECT_EQ(two.at(1), "#f00");
  EXPECT_EQ(two.at(0), "#f00");
}

TEST(LayerFormat, RefusesLayersOfTheWrongShape) {
  using Kind = DecodingError::Kind;
  struct Case {
    const char* json;
    Kind kind;
    const char* description;
  };
  // A JSON type that does not fit is a typeMismatch: "3" is no number and 1 is no boolean. A
  // fitting type with an unusable value is dataCorrupted: 2.5 is a number, but no count. A missing
  // required key is keyNotFound, also inside a size or a fill. A stop is a list with the offset
  // first, so ["#fff", 0] is a mismatch.
  const std::vector<Case> cases = {
      {R"({"kind": "Ring"})", Kind::dataCorrupted, ""},
      {R"({"x": 1})", Kind::keyNotFound, ""},
      {R"({"kind": 3})", Kind::typeMismatch, ""},
      {R"({"kind": "rect", "count": 2.5})", Kind::dataCorrupted, ""},
      {R"({"kind": "rect", "x": "3"})", Kind::typeMismatch, ""},
      {R"({"kind": "rect", "remaining": 1})", Kind::typeMismatch, ""},
      {R"({"kind": "rect", "items": [1, 2]})", Kind::typeMismatch, ""},
      {R"({"kind": "number", "size": {"short": 300, "mid": 240}})", Kind::keyNotFound, ""},
      {R"({"kind": "text", "size": {"short": 1, "mid": 2, "long": 3}})", Kind::typeMismatch, ""},
      {R"({"kind": "text", "color": ["#fff"]})", Kind::dataCorrupted, "two colors"},
      {R"({"kind": "text", "color": ["#fff", "#000", "#f00"]})", Kind::dataCorrupted, "two colors"},
      {R"({"kind": "text", "color": [1, 2]})", Kind::typeMismatch, ""},
      {R"({"kind": "rect", "fill": {"type": "conic", "stops": []}})", Kind::dataCorrupted,
       "unknown fill"},
      {R"({"kind": "rect", "fill": {"type": "linear", "from": [0, 0], "to": [1, 1]}})",
       Kind::keyNotFound, ""},
      {R"({"kind": "rect", "fill": {"type": "radial", "at": [0, 0], "stops": []}})",
       Kind::keyNotFound, ""},
      {R"({"kind": "rect", "fill": {"type": "linear", "from": [0, 0], "to": [1, 1], "stops": [{"offset": 0, "color": "#fff"}]}})",
       Kind::typeMismatch, ""},
      {R"({"kind": "rect", "fill": {"type": "linear", "from": [0, 0], "to": [1, 1], "stops": [["#fff", 0]]}})",
       Kind::typeMismatch, ""},
      {R"({"kind": "rect", "fill": 5})", Kind::typeMismatch, ""},
      {R"({"kind": "rect", "fill": ["#fff"]})", Kind::typeMismatch, ""},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(refusesToDecode<Layer>(c.json, c.kind, c.description)) << c.json;
  }
}

TEST(LayerFormat, UnknownFillIsTiedToItsType) {
  try {
    (void)layer(R"({"kind": "rect", "fill": {"type": "conic", "stops": []}})");
    // Without this the test would pass when nothing is thrown at all.
    FAIL() << "an unknown fill type was read";
  } catch (const DecodingError& error) {
    // The path leads from the layer down to the key at fault, so the error has to be raised at
    // "type" and not at the fill around it.
    EXPECT_EQ(error.codingPath().text(), "fill.type");
  }
}

// Designs come from the network: a layer whose drawing would not end in reasonable time is
// refused with its design, while the same numbers on a kind that does not use them are kept.
TEST(LayerFormat, RefusesDrawingsWithoutEnd) {
  struct Case {
    const char* json;
    bool reads;
  };
  // The grid rows show more than a limit on lines: 100 x 100 at step 0.5 is about 400 lines and
  // refused, 10000 x 10000 at step 1 about 20000 and read. The step has a lower bound of its own,
  // taken without its sign, as -1 reads. Counts end at 10000, and a negative one is kept. Dashes
  // adding up to 0.3 are refused, those adding up to 1 are read, and so are two zeros.
  const std::vector<Case> cases = {
      {R"({"kind": "grid", "w": 100, "h": 100, "step": 0})", false},
      {R"({"kind": "grid", "w": 100, "h": 100, "step": 0.5})", false},
      {R"({"kind": "grid", "w": 100, "h": 100, "step": -0.5})", false},
      {R"({"kind": "grid", "w": 100, "h": 100, "step": 1})", true},
      {R"({"kind": "grid", "w": 100, "h": 100, "step": -1})", true},
      {R"({"kind": "grid", "w": 1e9, "h": 100, "step": 1})", false},
      {R"({"kind": "grid", "w": 10000, "h": 10000, "step": 1})", true},
      {R"({"kind": "rays", "count": 10001})", false},
      {R"({"kind": "rays", "count": 10000})", true},
      {R"({"kind": "orbits", "count": 1000000000})", false},
      {R"({"kind": "rays", "count": -5})", true},
      {R"({"kind": "rect", "count": 1000000000, "step": 0})", true},
      {R"({"kind": "ring", "r": 500, "dash": [0.1, 0.2]})", false},
      {R"({"kind": "ring", "r": 500, "dash": [0.5, 0.5]})", true},
      {R"({"kind": "ring", "r": 500, "dash": [0, 0]})", true},
  };
  for (const Case& c : cases) {
    if (c.reads) {
      EXPECT_NO_THROW((void)layer(c.json)) << c.json;
    } else {
      EXPECT_TRUE(refusesToDecode<Layer>(c.json, DecodingError::Kind::dataCorrupted)) << c.json;
    }
  }
  std::string items = R"({"kind": "circles", "items": [)";
  // The comma goes before every item but the first, as JSON allows none after the last. The
  // std::string is needed because two character pointers cannot be added.
  for (int i = 0; i < 10001; ++i) items += (i == 0 ? "" : ",") + std::string("[1, 2, 3]");
  EXPECT_TRUE(refusesToDecode<Layer>(items + "]}", DecodingError::Kind::dataCorrupted));
  std::string stars = R"({"kind": "stars", "items": [)";
  for (int i = 0; i < 10000; ++i) stars += (i == 0 ? "" : ",") + std::string("[1, 2, 3]");
  // A list built in the same way reads here, so the refusal above comes from the number of items
  // and not from broken JSON.
  EXPECT_NO_THROW((void)layer(stars + "]}"));
}

}  // namespace
