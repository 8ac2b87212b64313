/*
 * Runs two text functions over UTF-8 literals: one strips white space from the ends and leaves the
 * inside alone, the other gives equivalent spellings of a letter the same bytes.
 */
#include <gtest/gtest.h>

#include "SceneCore/Scene/Model/UnicodeText.h"

namespace {

using SceneCore::canonicalComposition;
using SceneCore::trimmedOfWhiteSpace;

TEST(UnicodeText, TrimsWhiteSpaceAndLineBreaksOfEveryKindAtTheEnds) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Camera", "Camera"},
      {"Front camera", "Front camera"},
      {"  Camera\t\r\n", "Camera"},
      {"\u00A0Camera\u3000", "Camera"},        // no-break and ideographic spaces
      {"\u2028Camera\u2029\u0085", "Camera"},  // line, paragraph separators, next line
      {"\u2003Front\u2009camera\u202F", "Front\u2009camera"},
      {"\u200BCamera", "\u200BCamera"},  // a zero-width space is not white space
      {" \n\t ", ""},
      {"", ""},
      {"Kaméra ", "Kaméra"},
  };
  // The text is added to the message because one loop serves the whole table, and a bare mismatch
  // would not tell which row failed.
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(trimmedOfWhiteSpace(text), trimmed) << text;
}

TEST(UnicodeText, ComposesCanonicallyEquivalentTexts) {
  EXPECT_EQ(canonicalComposition("e\u0301"), "\u00E9");
  EXPECT_EQ(canonicalComposition("\u00E9"), "\u00E9");
  EXPECT_EQ(canonicalComposition("Ang\u0300"), "Ang\u0300") << "nothing composes with g";
  EXPECT_EQ(canonicalComposition("CAM-1"), "CAM-1");
  // The composed letter starts with byte 0xC3 and sorts after "f" (0x66). Left as "e" (0x65) plus
  // an accent, it would sort before.
  EXPECT_LT(canonicalComposition("f"), canonicalComposition("e\u0301"));
}

}  // namespace
