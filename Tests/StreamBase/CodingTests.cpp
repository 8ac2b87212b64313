/*
 * Exercises the shared JSON layer: parsing, decoding with a path, encoding and writing text. A
 * small sample type with one empty and one filled case goes through it both ways. Text passes a
 * nesting check and the parser before decoding starts, so failures there carry an empty path,
 * while later ones name the member or element they arose at. Writing has its own error, for
 * numbers JSON cannot express.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EncodingError.h"
#include "Support/Decoding.h"

namespace {

using namespace StreamBase;
using Kind = DecodingError::Kind;

// An enumeration with payloads, written the way every such value of the system is.
struct Shape {
  // Even an empty case needs its own equality, because comparing two variants compares their
  // alternatives; without it the defaulted comparison of Shape would be deleted.
  struct Dot {
    bool operator==(const Dot&) const = default;
  };
  struct Circle {
    double radius;
    std::optional<std::string> label;
    bool operator==(const Circle&) const = default;
  };
  std::variant<Dot, Circle> value;
  bool operator==(const Shape&) const = default;

  Json encode() const {
    if (std::holds_alternative<Dot>(value)) return oneCaseObject("dot");
    const Circle& circle = std::get<Circle>(value);
    Json payload = Json::object();
    payload["radius"] = finiteNumber(circle.radius);
    // An empty label adds no member at all, rather than a null one.
    encodeIfPresent(payload, "label", circle.label);
    return oneCaseObject("circle", payload);
  }
  static Shape decode(const Decoder& decoder) {
    // The position is an index into the names given here, so 0 means "dot" and 1 means "circle".
    // The payload decoder already stands inside the case's member, which is why error paths
    // contain "circle".
    const auto [position, payload] = decoder.oneCase({"dot", "circle"});
    if (position == 0) return {Dot{}};
    return {
        Circle{payload.decode<double>("radius"), payload.decodeIfPresent<std::string>("label")}};
  }
};

TEST(Coding, EnumerationsWithPayloadsHaveExactlyOneCaseMember) {
  const Shape dot{Shape::Dot{}};
  const Shape circle{Shape::Circle{2.5, "sun"}};
  EXPECT_EQ(encodeJsonText(dot), R"({"dot":{}})");
  EXPECT_EQ(encodeJsonText(circle), R"({"circle":{"radius":2.5,"label":"sun"}})");
  EXPECT_EQ(TestSupport::roundTripped(circle), circle);
  // Members of other names are ignored.
  EXPECT_EQ(decodeJson<Shape>(R"({"dot": {}, "comment": "x"})"), dot);
  // The three texts have no case, two cases, and one unknown name. As unknown names are ignored,
  // "square" counts as no case at all and gets the same sentence.
  for (const char* text :
       {R"({})", R"({"dot": {}, "circle": {"radius": 1}})", R"({"square": {}})"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<Shape>(text, Kind::typeMismatch,
                                                    "Invalid number of keys found, expected one."))
        << text;
  }
}

TEST(Coding, OptionalMembersAreLeftOutAndReadAsAbsentWhenMissingOrNull) {
  const Shape unlabelled{Shape::Circle{1, std::nullopt}};
  // The radius is a double, so a whole 1 is written as 1.0.
  EXPECT_EQ(encodeJsonText(unlabelled), R"({"circle":{"radius":1.0}})");
  EXPECT_EQ(decodeJson<Shape>(R"({"circle": {"radius": 1, "label": null}})"), unlabelled);
  EXPECT_EQ(decodeJson<Shape>(R"({"circle": {"radius": 1}})"), unlabelled);
}

TEST(Coding, RefusalsCarryTheirKindAndCodingPath) {
  struct Case {
    const char* text;
    Kind kind;
    std::vector<std::string> path;
  };
  // A missing member is reported at the object that lacks it, so the first path ends at "circle".
  // A null or a value of the wrong type is reported at the member itself. An object in place of
  // the array fails at the root, and broken text fails before there is a path, so both are empty.
  const Case cases[] = {
      {R"([{"circle": {}}])", Kind::keyNotFound, {"Index 0", "circle"}},
      {R"([{"dot": {}}, {"circle": {"radius": null}}])",
       Kind::valueNotFound,
       {"Index 1", "circle", "radius"}},
      {R"([{"circle": {"radius": "big"}}])", Kind::typeMismatch, {"Index 0", "circle", "radius"}},
      {R"([{"circle": {"radius": 1, "label": 7}}])",
       Kind::typeMismatch,
       {"Index 0", "circle", "label"}},
      {R"({"circle": {}})", Kind::typeMismatch, {}},
      {R"([1, )", Kind::dataCorrupted, {}},
  };
  for (const Case& c : cases) {
    try {
      (void)decodeJson<std::vector<Shape>>(c.text);
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << c.text << " decoded";
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.text << ": " << error.what();
      EXPECT_EQ(error.codingPath().components(), c.path) << c.text;
    }
  }
}

TEST(Coding, RequireFailsAsDataCorruptedAtTheCurrentPath) {
  const Json document = Json::parse(R"({"outer": {"inner": 3}})");
  // Each subscript steps into a member and extends the path, which the failure below then reports
  // as "outer.inner".
  const Decoder inner = Decoder(document)["outer"]["inner"];
  inner.require(true, "never seen");
  try {
    inner.require(false, "a value out of range");
    ADD_FAILURE() << "require passed a false condition";
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), Kind::dataCorrupted);
    EXPECT_EQ(error.description(), "a value out of range");
    EXPECT_EQ(error.codingPath().text(), "outer.inner");
  }
}

TEST(Coding, IntegersMustBeWholeAndFit) {
  EXPECT_EQ(decodeJson<std::int32_t>("2147483647"), 2147483647);
  EXPECT_EQ(decodeJson<std::int32_t>("-2147483648"), -2147483648LL);
  EXPECT_EQ(decodeJson<std::int64_t>("3.0"), 3);
  EXPECT_EQ(decodeJson<std::int64_t>("9223372036854775807"),
            std::numeric_limits<std::int64_t>::max());
  // One past each end of 32 bits, a fraction, and a number past 64 bits as well.
  for (const char* text : {"2147483648", "-2147483649", "2.5", "1e20"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<std::int32_t>(text, Kind::dataCorrupted)) << text;
  }
  // This is the largest unsigned 64-bit value. Converted to a signed integer without a check it
  // would turn into -1.
  EXPECT_TRUE(
      TestSupport::refusesToDecode<std::int64_t>("18446744073709551615", Kind::dataCorrupted));
  EXPECT_TRUE(TestSupport::refusesToDecode<std::int64_t>("true", Kind::typeMismatch));
  EXPECT_EQ(decodeJson<double>("3"), 3.0);
  EXPECT_EQ(decodeJson<std::int64_t>("-9223372036854775808"),
            std::numeric_limits<std::int64_t>::min());
  // Beyond the range of every integer the reader holds, a number is read as a double, which
  // rounds one below the smallest Int to the smallest Int itself: it must not be read as that.
  for (const char* text : {"-9223372036854775809", "-9223372036854775810", "1e19", "-1e19"}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<std::int64_t>(text, Kind::dataCorrupted)) << text;
  }
}

TEST(Coding, NumbersBeyondWhatADoubleHoldsAreNotValidJson) {
  // The largest double is about 1.8e308. The 400 nines overflow without an exponent, and the last
  // text is an object where an array is wanted: it still fails as invalid JSON, since parsing
  // comes before the type is looked at.
  for (const std::string& text :
       {std::string("1e400"), std::string("-1e400"), "[" + std::string(400, '9') + "]",
        std::string("{\"a\":3E468}")}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<std::vector<double>>(
        text, Kind::dataCorrupted, "The given data was not valid JSON."))
        << text;
  }
}

TEST(Coding, NumbersThatAreNotFiniteCannotBeWritten) {
  const double notFinite[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
  for (double value : notFinite) {
    EXPECT_THROW(encodeJsonText(Shape{Shape::Circle{value, std::nullopt}}), EncodingError);
    // Also when it reached the tree without going through a codec.
    Json object = Json::object();
    // The bad number sits in an array inside an object, so looking only at the top level of the
    // tree would miss it.
    object["nested"] = Json::array({1, value});
    EXPECT_THROW(jsonText(object), EncodingError);
  }
}

TEST(Coding, SortedTextSortsMembersAtEveryDepth) {
  Json object = Json::object();
  object["version"] = 4;
  object["payload"] = Json::array({Json::object({{"z", 1}, {"a", 2}})});
  // By default members keep the order in which they were added. Sorting then reaches the object
  // inside the array too, so z and a change places.
  EXPECT_EQ(jsonText(object), R"({"version":4,"payload":[{"z":1,"a":2}]})");
  EXPECT_EQ(jsonText(object, KeyOrder::sorted), R"({"payload":[{"a":2,"z":1}],"version":4})");
}

TEST(Coding, ReadersAcceptEscapedAndPlainSlashes) {
  EXPECT_EQ(decodeJson<std::string>(R"("a\/b")"), "a/b");
  EXPECT_EQ(decodeJson<std::string>(R"("a/b")"), "a/b");
}

TEST(Coding, TextThatIsNotJsonIsRefusedAsDataCorrupted) {
  // A number beyond a double's range is refused by the parser with an error of its own kind;
  // it is as unreadable as text that is not JSON at all.
  for (const char* text : {"", "{", "[1,]", "1e400", "[-1e999]", R"({"a": 18423372036854e300})"}) {
    // "[1,]" and "[-1e999]" would be a type mismatch for a double if they parsed, so the expected
    // kind also shows that the parser refused them.
    EXPECT_TRUE(TestSupport::refusesToDecode<double>(text, Kind::dataCorrupted,
                                                     "The given data was not valid JSON."))
        << text;
  }
}

TEST(Coding, TextNestedTooDeeplyIsRefusedBeforeItIsParsed) {
  // Wraps a 1 in the given number of levels: nested(2, "[", "]") gives [[1]].
  const auto nested = [](std::size_t depth, const std::string& open, const std::string& close) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += "1";
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
  };
  // The limit itself is allowed, and arrays and objects count towards it alike; one level more is
  // refused below.
  EXPECT_NO_THROW(parseJson(nested(deepestNesting, "[", "]")));
  EXPECT_NO_THROW(parseJson(nested(deepestNesting, R"({"a":)", "}")));
  // Brackets inside strings, escaped quotes among them, are not nesting.
  EXPECT_NO_THROW(parseJson(R"([")" + std::string(1000, '[') + R"(\"[[[", "{{{"])"));
  // The last text never closes its brackets, yet it must fail for its depth and not as invalid
  // JSON. That holds only if depth is checked first, which also keeps a recursive parser from
  // exhausting the stack on a million levels.
  for (const std::string& text :
       {nested(deepestNesting + 1, "[", "]"), nested(deepestNesting + 1, R"({"a":)", "}"),
        nested(1'000'000, "[", "]"), std::string(1'000'000, '[')}) {
    try {
      (void)parseJson(text);
      // Reports the size only, as the text can be two million characters long.
      ADD_FAILURE() << "parsed " << text.size() << " bytes";
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.kind(), Kind::dataCorrupted);
      EXPECT_EQ(error.description(), "The given data nests deeper than 256 levels.");
    }
  }
}

}  // namespace
