/*
 * Checks how CountdownCatalog::fromData turns a JSON document into designs, and what it refuses. A
 * fault in the top level or a document past one of the CatalogLimits gives no catalogue, while a
 * design that can't be read is left out and the others stay in order. The documents are put
 * together as text: designJson makes one design, catalog wraps a list of them, and repeated and
 * withSurplus stretch a document up to a limit and past it. The last test also holds the reader to
 * the bounds for hostile files.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "CountdownDesigns/CatalogLimits.h"
#include "CountdownDesigns/CountdownCatalog.h"
#include "Support/HostileFileBounds.h"

namespace {

using CountdownDesigns::CountdownCatalog;

// The extra text goes in after the last member of the object, so it has to begin with a comma, as
// in , "surplus": [1, 2].
std::string designJson(const std::string& id, const std::string& extra = "") {
  return R"({"id": ")" + id +
         R"(", "name": "N", "category": "c", "maxSeconds": 600, "fields": [{"id": "f", "label": "L", "default": "D"}], "background": "#000", "layers": [])" +
         extra + "}";
}

// The top text takes the place of the version and schema members, so a caller that passes its own
// must still give both for the catalogue to be read.
std::string catalog(const std::string& designs,
                    const std::string& top = R"("version": "7", "schema": 1)") {
  return "{" + top + R"(, "designs": [)" + designs + "]}";
}

std::vector<std::string> ids(const CountdownCatalog& catalog) {
  std::vector<std::string> result;
  for (const auto& design : catalog.designs) result.push_back(design.id);
  return result;
}

TEST(CountdownCatalog, ReadsTheTopLevelOrNothing) {
  const auto empty = CountdownCatalog::fromData(R"({"version": "7", "schema": 1, "designs": []})");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->version, "7");
  EXPECT_TRUE(empty->designs.empty());
  EXPECT_EQ(CountdownCatalog::schema, 1);

  // Types are taken strictly: a schema of "1" or 1.5 isn't 1, and a version of 7 isn't text.
  // Designs must be an array, though an empty one will do.
  const std::vector<std::string> unusable = {
      R"({"version": "7", "schema": 2, "designs": []})",
      R"({"version": "7", "schema": "1", "designs": []})",
      R"({"version": "7", "schema": 1.5, "designs": []})",
      R"({"schema": 1, "designs": []})",
      R"({"version": 7, "schema": 1, "designs": []})",
      R"({"version": "7", "schema": 1, "designs": null})",
      R"({"version": "7", "schema": 1, "designs": {}})",
      R"({"version": "7", "schema": 1})",
      R"(["version", "7"])",
      "not json",
      "",
  };
  for (const std::string& document : unusable) {
    EXPECT_FALSE(CountdownCatalog::fromData(document)) << document;
  }
}

TEST(CountdownCatalog, LeavesOutTheDesignsItCannotRead) {
  // The unreadable design stands between two good ones, so the test sees both that reading goes on
  // after it and that the order is kept.
  const std::string middleWithoutFields =
      R"({"id": "b", "name": "N", "category": "c", "maxSeconds": 1, "background": "#000", "layers": []})";
  const std::string middleWithNullFields =
      R"({"id": "b", "name": "N", "category": "c", "maxSeconds": 1, "fields": null, "background": "#000", "layers": []})";
  struct Case {
    std::string middle;
    const char* why;
  };
  const std::vector<Case> cases = {
      {middleWithoutFields, "no fields"},
      {middleWithNullFields, "null fields"},
      {"5", "a number"},
      {R"("design")", "a string"},
      {R"({"id": "b", "name": "N", "category": "c", "maxSeconds": 600.5, "fields": [], "background": "#000", "layers": []})",
       "a fractional maxSeconds"},
      {R"({"id": "b", "name": "N", "category": "c", "maxSeconds": 1, "fields": [{"id": "f", "label": "L"}], "background": "#000", "layers": []})",
       "a field without its default"},
      {R"({"id": "b", "name": "N", "category": "c", "maxSeconds": 1, "fields": [], "background": {"type": "conic", "stops": []}, "layers": []})",
       "an unknown fill"},
      {R"({"id": "b", "name": "N", "category": "c", "maxSeconds": 1, "fields": [], "background": "#000", "layers": [{"kind": "hexagon"}]})",
       "an unknown layer kind"},
      {R"({"id": "b", "name": "N", "category": "c", "maxSeconds": 1, "fields": [], "background": "#000", "layers": [{"kind": "grid", "step": 0}]})",
       "a grid that never ends"},
  };
  // Each case should leave exactly a and c. A maxSeconds of 600.5 isn't rounded but costs the
  // design its place, and so does a grid with a step of 0, which would never advance.
  for (const Case& c : cases) {
    const auto read = CountdownCatalog::fromData(
        catalog(designJson("a") + "," + c.middle + "," + designJson("c")));
    ASSERT_TRUE(read) << c.why;
    EXPECT_EQ(ids(*read), (std::vector<std::string>{"a", "c"})) << c.why;
  }
  // A catalogue whose designs all fail is still a catalogue, only an empty one; it mustn't be
  // confused with a refused document.
  const auto none = CountdownCatalog::fromData(catalog("1, 2"));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->designs.empty());
}

TEST(CountdownCatalog, KeepsEveryReadableDesignAsWritten) {
  const auto read = CountdownCatalog::fromData(catalog(
      designJson("same") + "," + designJson("same", R"(, "surplus": [1, 2])") + "," +
          R"({"id": "bare", "name": "", "category": "on-background", "maxSeconds": -4, "fields": [], "background": "#000", "layers": []})" +
          "," +
          R"({"id": "case", "name": "N", "category": "On-Background", "maxSeconds": 1, "fields": [], "background": "#000", "layers": []})",
      R"("version": "2024-1", "schema": 1, "note": "ignored")"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->version, "2024-1");
  // Two designs with the same id are both kept, and so are an empty name and a maxSeconds of -4:
  // the reader doesn't judge such values.
  EXPECT_EQ(ids(*read), (std::vector<std::string>{"same", "same", "bare", "case"}));
  const auto& first = read->designs[0];
  EXPECT_EQ(first.name, "N");
  EXPECT_EQ(first.category, "c");
  EXPECT_EQ(first.maxSeconds, 600);
  ASSERT_EQ(first.fields.size(), 1u);
  EXPECT_EQ(first.fields[0], (CountdownDesigns::CountdownDesign::Field{"f", "L", "D"}));
  EXPECT_EQ(first.background, CountdownDesigns::Fill::color("#000"));
  EXPECT_EQ(read->designs[0], read->designs[1]);  // unknown keys change nothing
  EXPECT_EQ(read->designs[2].maxSeconds, -4);
  EXPECT_TRUE(read->designs[2].isOnBackground());
  // The category is compared with its case, so "On-Background" doesn't count as "on-background".
  EXPECT_FALSE(read->designs[3].isOnBackground());
  EXPECT_FALSE(first.isOnBackground());
}

namespace Limits = CountdownDesigns::CatalogLimits;

// `count` copies of the item, comma-separated.
std::string repeated(const std::string& item, std::size_t count) {
  std::string text;
  // Room for one comma per item, one more than is needed, so the text grows without being moved. A
  // count of 0 gives an empty string.
  text.reserve((item.size() + 1) * count);
  for (std::size_t index = 0; index < count; ++index) {
    if (index > 0) text += ',';
    text += item;
  }
  return text;
}

// A catalogue with a surplus key the reader ignores, holding that JSON value.
std::string withSurplus(const std::string& value) {
  return catalog(designJson("a"), R"("version": "7", "schema": 1, "surplus": )" + value);
}

TEST(CountdownCatalog, ADocumentPastAnyLimitIsRefusedAndOneAtThemIsRead) {
  // The array counts as a value along with its zeros, so each copy adds exactly mostElements
  // values to the total.
  const std::string zeros = "[" + repeated("0", Limits::mostElements - 1) + "]";  // its values
  // Both texts are values for the surplus key. The reader ignores that key, yet what it holds
  // still counts toward the limits.
  struct Case {
    const char* what;
    std::string atTheLimit;
    std::string pastIt;
  };
  // Repeats of a key count as members, or the object one past the limit would be read. The last
  // two pairs lie on either side of their limits and not right at them: 90 and 101 copies of the
  // zeros, and strings adding up to about 7.8 and 8.4 million bytes.
  const std::vector<Case> cases = {
      {"members of an object",
       "{" + repeated(R"("k": 0)", Limits::mostMembers) + "}",  // the same key, read once
       "{" + repeated(R"("k": 0)", Limits::mostMembers + 1) + "}"},
      {"elements of an array", "[" + repeated("0", Limits::mostElements) + "]",
       "[" + repeated("0", Limits::mostElements + 1) + "]"},
      {"a string's bytes", '"' + std::string(Limits::longestString, 'x') + '"',
       '"' + std::string(Limits::longestString + 1, 'x') + '"'},
      {"a key's bytes", R"({")" + std::string(Limits::longestString, 'x') + R"(": 0})",
       R"({")" + std::string(Limits::longestString + 1, 'x') + R"(": 0})"},
      // The catalogue's own object is the first level.
      {"nesting", std::string(Limits::deepestNesting - 1, '[') +
                      std::string(Limits::deepestNesting - 1, ']'),
       std::string(Limits::deepestNesting, '[') + std::string(Limits::deepestNesting, ']')},
      {"values in all", "[" + repeated(zeros, 90) + "]", "[" + repeated(zeros, 101) + "]"},
      {"the document's bytes", "[" + repeated('"' + std::string(60'000, ' ') + '"', 130) + "]",
       "[" + repeated('"' + std::string(60'000, ' ') + '"', 140) + "]"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(CountdownCatalog::fromData(withSurplus(c.atTheLimit))) << c.what;
    EXPECT_FALSE(CountdownCatalog::fromData(withSurplus(c.pastIt))) << c.what;
  }
}

// Hundreds of megabytes of designs, under what the library client downloads, would parse into
// gigabytes; a catalogue just within the limits is read within the bounds.
TEST(CountdownCatalog, AHugeCatalogueIsRefusedAndOneAtTheLimitsReadWithinBounds) {
  const std::string layer = R"({"kind": "backdrop", "scrim": "#00000066"})";
  // The layer is 42 bytes long, so 2000 of them with their commas make a design of about 86
  // kilobytes.
  const std::string design = designJson("d", R"(, "layers": [)" + repeated(layer, 2000) + "]");
  TestSupport::expectWithinHostileFileBounds([&] {
    // Made in place: the document in memory is all the cost it should have.
    std::string huge = R"({"version": "7", "schema": 1, "designs": [)";
    huge.reserve(200'100'000);
    while (huge.size() < 200'000'000) huge += design + ",";
    huge += design + "]}";
    // The refusal has to come within the bounds as well; parsing everything first and then saying
    // no would fail.
    EXPECT_FALSE(CountdownCatalog::fromData(huge));
  });

  // Every design takes its own size and a comma, and one design fewer leaves room for the text
  // around the list. With a limit of 1000 bytes and designs of 99, that is 1000 / 100 - 1 = 9
  // designs.
  const std::size_t designs = Limits::largestDocument / (design.size() + 1) - 1;
  const std::string full = catalog(repeated(design, designs));
  // Confirms the sum above, since a document over the limit would be refused for its size and the
  // test would say nothing about reading.
  ASSERT_LE(full.size(), Limits::largestDocument);
  TestSupport::expectWithinHostileFileBounds([&] {
    const auto read = CountdownCatalog::fromData(full);
    // A failed assertion leaves only this lambda, which is why the lambda returns nothing; the
    // line after it reads through the result.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->designs.size(), designs);
  });
}

}  // namespace
