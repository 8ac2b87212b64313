#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "BrevaneLibrary/ItemEntryName.h"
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

TEST(ItemEntryName, KeepsPlainKeysAsTheyAreAndEscapesEveryOtherByte) {
  struct Case {
    std::string key;
    std::string name;
  };
  const Case cases[] = {
      {"pack-easter_2", "pack-easter_2"},
      {"pack-Easter", "pack-%45aster"},
      {"deck-a/b", "deck-a%2fb"},
      {"deck-..", "deck-%2e%2e"},
      {"design-slides.json", "design-slides%2ejson"},
      {std::string("pack-\0\x1f", 7), "pack-%00%1f"},
      {"pack-%41", "pack-%2541"},
      {"pack-caf\xC3\xA9", "pack-caf%c3%a9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BrevaneLibrary::itemEntryName(c.key), c.name);
  }
}

TEST(ItemEntryName, NamesTooLongToKeepByTheirStartAndDigest) {
  const std::string longest(BrevaneLibrary::longestItemEntryName, 'x');
  EXPECT_EQ(BrevaneLibrary::itemEntryName(longest), longest);
  const std::string name = BrevaneLibrary::itemEntryName(longest + "x");
  EXPECT_EQ(name.size(), BrevaneLibrary::longestItemEntryName);
  EXPECT_TRUE(name.starts_with("xxxx"));
  EXPECT_NE(name.find('~'), std::string::npos);
  // An escape is never cut in two.
  const std::string escaped = BrevaneLibrary::itemEntryName(std::string(200, '.'));
  EXPECT_EQ(escaped.substr(0, escaped.find('~')).size() % 3, 0u);
  EXPECT_EQ(BrevaneLibrary::itemEntryName("").size(), 65u);
}

}  // namespace
