#include "Platform/Text/CanonicalText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::canonicalHash;
using Platform::canonicallyEqual;

TEST(CanonicalText, CanonicallyEquivalentTextsAreEqualAndHashAlike) {
  struct Pair {
    std::string composed;
    std::string other;
  };
  const std::vector<Pair> equivalent{
      {"Jos\u00e9 Garc\u00eda", "Jose\u0301 Garci\u0301a"},  // precomposed and combining accents
      {"\u00c5ngstr\u00f6m", "\u212bngstro\u0308m"},         // the Ångström sign is an Å
      {"\ud55c\uad6d", "\u1112\u1161\u11ab\u1100\u116e\u11a8"},  // Hangul syllables and jamo
      {"\u1e69", "s\u0323\u0307"},                               // two accents, either order
      {"\u1e69", "s\u0307\u0323"},
  };
  for (const Pair& pair : equivalent) {
    EXPECT_TRUE(canonicallyEqual(pair.composed, pair.other)) << pair.composed;
    EXPECT_TRUE(canonicallyEqual(pair.other, pair.composed)) << pair.composed;
    EXPECT_EQ(canonicalHash(pair.composed), canonicalHash(pair.other)) << pair.composed;
  }
}

TEST(CanonicalText, OtherTextsDiffer) {
  EXPECT_TRUE(canonicallyEqual("Welcome", "Welcome"));
  EXPECT_TRUE(canonicallyEqual("", ""));
  EXPECT_FALSE(canonicallyEqual("Welcome", "welcome"));
  EXPECT_FALSE(canonicallyEqual("Jos\u00e9", "Jose"));
  EXPECT_FALSE(canonicallyEqual("Jos\u00e9", "Jose\u0300"));  // another accent
  // Compatibility forms are different texts: only canonical equivalence counts.
  EXPECT_FALSE(canonicallyEqual("\ufb01le", "file"));
  EXPECT_FALSE(canonicallyEqual("\u00bd", "1\u20442"));
}

TEST(CanonicalText, IllFormedBytesStillCompare) {
  const std::string broken = "caf\xc3";  // cut in the middle of "é"
  EXPECT_TRUE(canonicallyEqual(broken, broken));
  EXPECT_FALSE(canonicallyEqual(broken, "caf\u00e9"));
  EXPECT_FALSE(canonicallyEqual(broken, "caf"));
  EXPECT_EQ(canonicalHash(broken), canonicalHash(std::string(broken)));
}

}  // namespace
