/*
 * Exercises field lists: a type returns describe(field(...), ...) from a static description(), and
 * its JSON, its hash and, where it calls describedEqual, its equality follow from that one list. A
 * field can carry a third argument that replaces its comparison and hash, or its coding.
 * Enumerations take their codec from a caseTexts table, and a variant can take its codec from
 * CaseCoding, which uses the caseName and field list of the alternative it holds. The
 * static_asserts settle at compile time whether a list covers its type, and the tests check the
 * results at run time.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "StreamBase/Coding/CaseCoding.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/Overloaded.h"
#include "Support/Decoding.h"

namespace {

using namespace StreamBase;
using Kind = DecodingError::Kind;

enum class Tint { warm, cool, neutral };

}  // namespace

// A template of StreamBase can be specialized only from a namespace that encloses it, so the
// unnamed namespace is closed above and reopened below. The text for neutral differs from its
// enumerator's name, which shows that the table and not the name decides.
template <>
inline constexpr auto StreamBase::caseTexts<Tint> = StreamBase::makeCaseTexts<Tint>(
    "Tint", {{Tint::warm, "warm"}, {Tint::cool, "cool"}, {Tint::neutral, "neutralTone"}});

namespace {

// Written in another order than its members are declared, to show that the list decides.
struct Label {
  std::string text;
  std::int64_t size;
  std::optional<std::string> note;
  Tint tint;
  std::vector<double> marks;

  bool operator==(const Label&) const = default;
  static constexpr auto description() {
    return describe(field("size", &Label::size), field("text", &Label::text),
                    field("tint", &Label::tint), field("note", &Label::note),
                    field("marks", &Label::marks));
  }
};

// Compared and hashed without regard to letter case.
struct IgnoringCase {
  // Both equal and hash go through this, which keeps them in step: "Ada" and "ADA" fold to "ada",
  // so they compare equal and hash alike.
  static std::string folded(const std::string& text) {
    std::string result = text;
    for (char& letter : result) letter = static_cast<char>(std::tolower(letter));
    return result;
  }
  static bool equal(const std::string& a, const std::string& b) { return folded(a) == folded(b); }
  static std::size_t hash(const std::string& text) { return hashValue(folded(text)); }
};

struct Name {
  std::string given;
  bool formal;

  // Going through the field list is what brings IgnoringCase into play. A defaulted operator would
  // compare the strings themselves and tell "Ada" from "ADA".
  friend bool operator==(const Name& a, const Name& b) { return describedEqual(a, b); }
  static constexpr auto description() {
    return describe(field("given", &Name::given, IgnoringCase{}), field("formal", &Name::formal));
  }
};

// A class with a constructor; its list is checked by size.
class Point {
 public:
  Point() = default;
  Point(double x, double y) : x_(x), y_(y) {}
  bool operator==(const Point&) const = default;

  // As static members these lists may name the private x_ and y_, which code outside the class
  // could not.
  static constexpr auto whole() { return describe(field("x", &Point::x_), field("y", &Point::y_)); }
  static constexpr auto missingY() { return describe(field("x", &Point::x_)); }

 private:
  double x_ = 0;
  double y_ = 0;
};

// Lists a and leaves out b, so the coverage check has to answer false.
struct Partial {
  int a;
  int b;
  static constexpr auto description() { return describe(field("a", &Partial::a)); }
};

// The keys differ, and two ints add up to the size of the type, so it takes a comparison of the
// member pointers to see that a is listed twice and b not at all.
struct Twice {
  int a;
  int b;
  static constexpr auto description() {
    return describe(field("a", &Twice::a), field("b", &Twice::a));
  }
};

// Nests a described type both directly and in a vector, which gives decoding errors a path of
// several steps. The bool at the end is usually followed by padding, which must not count as an
// unlisted member.
struct Everything {
  std::optional<int> maybe;
  std::string text;
  Label label;
  std::vector<Label> labels;
  bool flag;
  static constexpr auto description() {
    return describe(field("maybe", &Everything::maybe), field("text", &Everything::text),
                    field("label", &Everything::label), field("labels", &Everything::labels),
                    field("flag", &Everything::flag));
  }
};

// A member that cannot be made from nothing, after others.
struct Pinned {
  explicit Pinned(int value_) : value(value_) {}
  int value;
  bool operator==(const Pinned&) const = default;
};

// Holder is an aggregate, but pin has no default, so a Holder can't be initialized from a name
// alone. The coverage check has to cope with such a member without creating one from nothing.
struct Holder {
  std::string name;
  Pinned pin;
  static constexpr auto whole() {
    return describe(field("name", &Holder::name), field("pin", &Holder::pin));
  }
  static constexpr auto missingPin() { return describe(field("name", &Holder::name)); }
};

// The compile-time check: every member listed, once.
static_assert(Describing::coversEveryMember<Holder>(Holder::whole()));
// The negated lines matter as much as the others: a check that accepted any list at all would pass
// without them.
static_assert(!Describing::coversEveryMember<Holder>(Holder::missingPin()));
static_assert(Describing::coversEveryMember<Label>(Label::description()));
static_assert(Describing::coversEveryMember<Everything>(Everything::description()));
static_assert(!Describing::coversEveryMember<Partial>(Partial::description()));
static_assert(Describing::coversEveryMember<Point>(Point::whole()));
static_assert(!Describing::coversEveryMember<Point>(Point::missingY()));
static_assert(!Describing::namesEachMemberOnce(Twice::description()));
static_assert(Describing::namesEachMemberOnce(Label::description()));

// Shared by several tests, so it is const and they change copies of it. Its note is empty, which
// makes the absent optional the starting case.
const Label sample{"Welcome", 12, std::nullopt, Tint::neutral, {0.5, 1}};

TEST(Describe, WritesEveryFieldUnderItsKeyInListOrder) {
  // The empty note leaves no key behind, and the 1 in marks comes out as 1.0 because the element
  // type is double.
  EXPECT_EQ(encodeJsonText(sample),
            R"({"size":12,"text":"Welcome","tint":"neutralTone","marks":[0.5,1.0]})");
  Label noted = sample;
  noted.note = "small print";
  // Once set, note stands between tint and marks, its place in the list, although the struct
  // declares it before tint.
  EXPECT_EQ(encodeJsonText(noted),
            R"({"size":12,"text":"Welcome","tint":"neutralTone","note":"small print",)"
            R"("marks":[0.5,1.0]})");
  EXPECT_EQ(TestSupport::roundTripped(noted), noted);
  EXPECT_EQ(TestSupport::roundTripped(sample), sample);
}

TEST(Describe, ReadsAbsentOptionalsAndRefusesTheFirstBadFieldInListOrder) {
  // The keys arrive in the reverse of the list order, note is null instead of missing, and a mark
  // is written as 1 without a decimal point. None of this changes the value read.
  EXPECT_EQ(decodeJson<Label>(
                R"({"marks":[0.5,1],"note":null,"tint":"neutralTone","text":"Welcome","size":12})"),
            sample);
  // "text" is missing and "size" is wrong: "size" comes first in the list.
  try {
    (void)decodeJson<Label>(R"({"size":"big","tint":"cool","marks":[]})");
    // Reaching this line means that nothing was thrown. An exception of another type passes the
    // catch below and fails the test as well.
    FAIL() << "decoded";
  } catch (const DecodingError& error) {
    EXPECT_EQ(error.kind(), Kind::typeMismatch);
    EXPECT_EQ(error.codingPath().text(), "size");
  }
  // With a proper size, the missing text becomes the first bad field, so the error changes from a
  // wrong type to a missing key.
  EXPECT_TRUE(TestSupport::refusesToDecode<Label>(R"({"size":1,"tint":"cool","marks":[]})",
                                                  Kind::keyNotFound,
                                                  "No value associated with key \"text\"."));
  try {
    (void)decodeJson<Everything>(
        R"({"text":"","label":{"size":1,"text":"","tint":"warm","marks":[]},"flag":true,)"
        R"("labels":[{"size":1,"text":"","tint":"hot","marks":[]}]})");
    FAIL() << "decoded";
  } catch (const DecodingError& error) {
    // The path joins the outer key, the position in the array counted from 0, and the inner key
    // with dots.
    EXPECT_EQ(error.codingPath().text(), "labels.Index 0.tint");
    EXPECT_EQ(error.description(), "Cannot initialize Tint from invalid String value hot");
  }
}

TEST(Describe, HashAgreesWithEqualityAndSeesEveryField) {
  const std::hash<Label> hash;
  EXPECT_EQ(hash(sample), hash(Label(sample)));
  // Each member is changed at least once. Setting note to "" separates an empty text from an
  // absent one, and {1, 0.5} holds the same marks as the sample in another order, so the hash has
  // to depend on order too.
  const std::vector<std::function<void(Label&)>> changes{
      [](Label& l) { l.text = "Farewell"; },  [](Label& l) { l.size = 13; },
      [](Label& l) { l.note = ""; },          [](Label& l) { l.tint = Tint::warm; },
      [](Label& l) { l.marks.push_back(2); }, [](Label& l) { l.marks = {1, 0.5}; },
  };
  for (std::size_t index = 0; index < changes.size(); ++index) {
    Label changed = sample;
    changes[index](changed);
    EXPECT_NE(changed, sample) << index;
    // Unequal values may share a hash in general. With these fixed values a match would point to a
    // field that the hash leaves out.
    EXPECT_NE(hash(changed), hash(sample)) << index;
  }
}

TEST(Describe, AFieldMayCarryItsOwnComparison) {
  const Name a{"Ada", true};
  const Name b{"ADA", true};
  EXPECT_EQ(a, b);
  // Unordered containers rely on equal keys having equal hashes, so the hash must use the field's
  // own comparison as well.
  EXPECT_EQ(std::hash<Name>{}(a), std::hash<Name>{}(b));
  EXPECT_NE(a, (Name{"Ada", false}));
  EXPECT_NE(a, (Name{"Eve", true}));
  // IgnoringCase affects comparing and hashing alone; the text is written with its letters as
  // stored.
  EXPECT_EQ(encodeJsonText(b), R"({"given":"ADA","formal":true})");
}

// A count written as text, the way some older files hold numbers.
struct CountAsText {
  static Json encode(std::int64_t count) { return Json(std::to_string(count)); }
  // string() refuses an unquoted number with a type mismatch. The digit check then admits only a
  // nonempty run of 0 to 9, because stoll alone would skip leading spaces and stop at the first
  // other character, reading " 12x" as 12.
  static std::int64_t decode(const Decoder& decoder) {
    const std::string text = decoder.string();
    decoder.require(!text.empty() && text.find_first_not_of("0123456789") == std::string::npos,
                    "not a count");
    return std::stoll(text);
  }
};

struct Tally {
  std::string name;
  std::int64_t count;
  std::optional<std::int64_t> best;
  bool operator==(const Tally&) const = default;
  static constexpr auto description() {
    // CountAsText deals in plain numbers, yet it also serves the optional best: an empty one is
    // left out when writing, and null or a missing key is read as empty without reaching decode.
    return describe(field("name", &Tally::name), field("count", &Tally::count, CountAsText{}),
                    field("best", &Tally::best, CountAsText{}));
  }
};

TEST(Describe, AFieldMayCarryItsOwnCoding) {
  EXPECT_EQ(encodeJsonText(Tally{"laps", 12, 3}), R"({"name":"laps","count":"12","best":"3"})");
  EXPECT_EQ(encodeJsonText(Tally{"laps", 12, std::nullopt}), R"({"name":"laps","count":"12"})");
  EXPECT_EQ(decodeJson<Tally>(R"({"name":"laps","count":"12","best":null})"),
            (Tally{"laps", 12, std::nullopt}));
  EXPECT_EQ(TestSupport::roundTripped(Tally{"laps", 0, 7}), (Tally{"laps", 0, 7}));
  EXPECT_TRUE(
      TestSupport::refusesToDecode<Tally>(R"({"name":"laps","count":12})", Kind::typeMismatch));
  // The count "1" is fine here, so the refusal shows that best goes through the same digit check.
  EXPECT_TRUE(TestSupport::refusesToDecode<Tally>(R"({"name":"laps","count":"1","best":"x"})",
                                                  Kind::dataCorrupted, "not a count"));
  // The comparison and hash stay the member's own.
  EXPECT_EQ(std::hash<Tally>{}(Tally{"laps", 12, 3}), std::hash<Tally>{}(Tally{"laps", 12, 3}));
  EXPECT_NE(std::hash<Tally>{}(Tally{"laps", 12, 3}), std::hash<Tally>{}(Tally{"laps", 12, 4}));
}

// Refers to a text held elsewhere.
struct TextView {
  // Not owned: the string has to outlive the view. Without ByPointee the addresses would be
  // compared, and equal texts held in two strings would differ.
  const std::string* text;
  int size;
  static constexpr auto description() {
    return describe(field("text", &TextView::text, ByPointee{}), field("size", &TextView::size));
  }
};

TEST(Describe, APointerFieldComparesWhatItPointsTo) {
  const std::string one = "Welcome";
  const std::string same = "Welcome";
  const std::string other = "Farewell";
  const std::hash<TextView> hash;
  // Called by name because TextView declares no operator==.
  EXPECT_TRUE(describedEqual(TextView{&one, 1}, TextView{&same, 1}));
  EXPECT_EQ(hash(TextView{&one, 1}), hash(TextView{&same, 1}));
  EXPECT_FALSE(describedEqual(TextView{&one, 1}, TextView{&other, 1}));
  EXPECT_NE(hash(TextView{&one, 1}), hash(TextView{&other, 1}));
  EXPECT_FALSE(describedEqual(TextView{&one, 1}, TextView{&same, 2}));
}

TEST(ValueHash, AVariantHashesItsCasePositionThenItsValue) {
  using Either = std::variant<std::int64_t, std::int64_t>;
  // Both alternatives have the same type, so the index has to be given; from the value 5 alone the
  // choice would be ambiguous.
  const Either first(std::in_place_index<0>, 5);
  const Either second(std::in_place_index<1>, 5);
  EXPECT_NE(hashValue(first), hashValue(second));
  // Fixes the recipe itself: the position, hashed as a size_t, is combined with the hash of the
  // held value. Hashing the position as another type or leaving it out could break this equality.
  EXPECT_EQ(hashValue(second),
            Platform::hashCombine(Platform::hashOf(std::size_t{1}), hashValue(std::int64_t{5})));
}

TEST(CaseTexts, OneTableGivesTheCodecOfAnEnumeration) {
  EXPECT_EQ(encodeJsonText(Tint::neutral), R"("neutralTone")");
  EXPECT_EQ(decodeJson<Tint>(R"("cool")"), Tint::cool);
  // The values come in the order of the table.
  EXPECT_EQ(caseTexts<Tint>.values(), (std::array{Tint::warm, Tint::cool, Tint::neutral}));
  // The enumerator's name is no substitute for its text: only "neutralTone" reads as neutral.
  EXPECT_TRUE(TestSupport::refusesToDecode<Tint>(
      R"("neutral")", Kind::dataCorrupted,
      "Cannot initialize Tint from invalid String value neutral"));
  EXPECT_TRUE(TestSupport::refusesToDecode<Tint>("3", Kind::typeMismatch));
  // Outside a constant, a table that names something twice is refused as it is made.
  EXPECT_ANY_THROW((makeCaseTexts<Tint>("Tint", {{Tint::warm, "warm"}, {Tint::warm, "hot"}})));
  // A repeated text is refused like a repeated member, since reading "warm" would otherwise have
  // two answers.
  EXPECT_ANY_THROW((makeCaseTexts<Tint>("Tint", {{Tint::warm, "warm"}, {Tint::cool, "warm"}})));
}

// An enumeration with payloads whose cases are described.
struct Shape {
  struct Dot {
    bool operator==(const Dot&) const = default;
    static constexpr std::string_view caseName = "dot";
    // An empty list still yields an object, so a case without payload is written as {"dot":{}}.
    static constexpr auto description() { return describe(); }
  };
  struct Circle {
    double radius;
    std::optional<std::string> label;
    bool operator==(const Circle&) const = default;
    static constexpr std::string_view caseName = "circle";
    static constexpr auto description() {
      return describe(field("radius", &Circle::radius), field("label", &Circle::label));
    }
  };
  std::variant<Dot, Circle> value;
  bool operator==(const Shape&) const = default;
  static constexpr auto description() { return describe(field("value", &Shape::value)); }
  // With these two members the JSON carries the case name as its key and has no "value" key,
  // although the field list above names one.
  Json encode() const { return CaseCoding::encode(*this); }
  static Shape decode(const Decoder& decoder) { return CaseCoding::decode<Shape>(decoder); }
};

TEST(CaseCoding, WritesOneMemberNamedAfterTheCase) {
  const Shape dot{Shape::Dot{}};
  const Shape circle{Shape::Circle{2.5, "sun"}};
  EXPECT_EQ(encodeJsonText(dot), R"({"dot":{}})");
  EXPECT_EQ(encodeJsonText(circle), R"({"circle":{"radius":2.5,"label":"sun"}})");
  EXPECT_EQ(TestSupport::roundTripped(circle), circle);
  // Unknown keys are passed over both beside the case and inside its payload.
  EXPECT_EQ(decodeJson<Shape>(R"({"dot":{"ignored":1},"other":2})"), dot);
  EXPECT_TRUE(TestSupport::refusesToDecode<Shape>(R"({"dot":[]})", Kind::typeMismatch));
  // Just the keys that name a case are counted: "other" did no harm above, but a second case name
  // makes the choice unclear and is refused.
  EXPECT_TRUE(TestSupport::refusesToDecode<Shape>(R"({"dot":{},"circle":{"radius":1}})",
                                                  Kind::typeMismatch,
                                                  "Invalid number of keys found, expected one."));
  const std::hash<Shape> hash;
  EXPECT_NE(hash(dot), hash(circle));
  EXPECT_EQ(hash(circle), hash(Shape{Shape::Circle{2.5, "sun"}}));
  EXPECT_NE(hash(circle), hash(Shape{Shape::Circle{2.5, std::nullopt}}));
}

TEST(Overloaded, VisitsEachCaseWithItsOwnHandler) {
  const auto name = [](const Shape& shape) {
    // std::visit needs a handler for each alternative and one common return type. A new case
    // without a handler therefore fails to compile, and "dot" is wrapped in a std::string to match
    // what the second lambda returns.
    return std::visit(Overloaded{[](const Shape::Dot&) { return std::string("dot"); },
                                 [](const Shape::Circle& circle) {
                                   return "circle " + std::to_string(circle.radius);
                                 }},
                      shape.value);
  };
  EXPECT_EQ(name(Shape{Shape::Dot{}}), "dot");
  // std::to_string writes a double with six decimals, hence 1.000000.
  EXPECT_EQ(name(Shape{Shape::Circle{1, std::nullopt}}), "circle 1.000000");
}

TEST(Overloaded, OneHandlerMayTakeSeveralCases) {
  using Token = std::variant<int, long, std::string>;
  const auto kind = [](const Token& token) {
    // OneOf limits the auto parameter to int and long, so one lambda covers both while a string
    // still goes to its own handler.
    return std::visit(Overloaded{[](const OneOf<int, long> auto&) { return "number"; },
                                 [](const std::string&) { return "text"; }},
                      token);
  };
  // kind returns a const char*, so the result is wrapped to compare characters and not addresses.
  EXPECT_EQ(std::string(kind(Token{1})), "number");
  EXPECT_EQ(std::string(kind(Token{2L})), "number");
  EXPECT_EQ(std::string(kind(Token{"a"})), "text");
}

}  // namespace
