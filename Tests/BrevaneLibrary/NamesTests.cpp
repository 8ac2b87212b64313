#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BrevaneLibrary/ServerMadeName.h"
#include "BrevaneLibrary/SnakeCase.h"

namespace {

TEST(SnakeCase, ConvertsMemberNamesAsTheModelsSpellThem) {
  struct Case {
    const char* name;
    const char* converted;
  };
  const Case cases[] = {
      {"built_at", "builtAt"},
      {"still1080_bytes", "still1080Bytes"},
      {"thumbnail_url", "thumbnailUrl"},
      {"full_screen_ready", "fullScreenReady"},
      {"slideCount", "slideCount"},   // no underscore: left as it is
      {"SLIDE_COUNT", "slideCount"},  // the words' letters lowered, then capitalised
      {"_private_name_", "_privateName_"},
      {"__id", "__id"},
      {"a__b", "aB"},
      {"___", "___"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BrevaneLibrary::SnakeCase::converted(c.name), c.converted);
  }
}

TEST(SnakeCase, ConvertsEveryObjectOfADocumentAndKeepsTheFirstOfTwoAlikeNames) {
  const auto document = BrevaneLibrary::SnakeCase::parseConverted(
      R"({"time_zone":"Europe/Berlin","decks":[{"slide_count":3,"extra":{"a_b":1}}],)"
      R"("timeZone":"second","built_at":["keep_me"]})");
  EXPECT_EQ(document.dump(),
            R"({"timeZone":"Europe/Berlin","decks":[{"slideCount":3,"extra":{"aB":1}}],)"
            R"("builtAt":["keep_me"]})");
}

TEST(ServerMadeName, KeepsTheLastComponentAndRefusesNamesThatLeaveTheFolder) {
  struct Case {
    std::string text;
    std::optional<std::string> name;
  };
  const Case cases[] = {
      {"c1", "c1"},
      {"churches/c1", "c1"},
      {"churches/c1/", "c1"},
      {"/etc/passwd", "passwd"},
      {"..", std::nullopt},
      {"../..", std::nullopt},
      {"a/..", std::nullopt},
      {".", std::nullopt},
      {"", std::nullopt},
      {"///", std::nullopt},
      {std::string("c1\0.json", 8), std::nullopt},
      {"...", "..."},
      {".hidden", ".hidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BrevaneLibrary::serverMadeName(c.text), c.name);
  }
}

}  // namespace
