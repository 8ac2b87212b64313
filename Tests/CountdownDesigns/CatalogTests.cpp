#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountdownDesigns/CountdownCatalog.h"

namespace {

using CountdownDesigns::CountdownCatalog;

std::string designJson(const std::string& id, const std::string& extra = "") {
  return R"({"id": ")" + id +
         R"(", "name": "N", "category": "c", "maxSeconds": 600, "fields": [{"id": "f", "label": "L", "default": "D"}], "background": "#000", "layers": [])" +
         extra + "}";
}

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
  for (const Case& c : cases) {
    const auto read = CountdownCatalog::fromData(
        catalog(designJson("a") + "," + c.middle + "," + designJson("c")));
    ASSERT_TRUE(read) << c.why;
    EXPECT_EQ(ids(*read), (std::vector<std::string>{"a", "c"})) << c.why;
  }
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
  EXPECT_FALSE(read->designs[3].isOnBackground());
  EXPECT_FALSE(first.isOnBackground());
}

}  // namespace
