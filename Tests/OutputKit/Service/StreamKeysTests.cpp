/*
 * Checks how StreamKeys reads, saves and removes a key by its id, for the memory variant, the
 * read-only variant and one built from a read and a save function. The first two refuse every
 * change tried here. With its own functions, both saving and removing go through the save
 * function, which records what reaches it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "OutputKit/Service/StreamKeys.h"

namespace OutputKit {
namespace {

TEST(StreamKeys, TheMemoryVariantReadsItsCopyAndRefusesEveryChange) {
  std::map<std::string, std::string> table{{"main", "typed-key"}, {"empty", ""}};
  const StreamKeys keys = StreamKeys::memory(table);
  // Changing the caller's table after construction must not show in later reads, which proves that
  // the variant holds a copy.
  table["main"] = "changed later";
  EXPECT_EQ(keys.read("main"), "typed-key");
  EXPECT_EQ(keys.read("empty"), std::nullopt);
  EXPECT_EQ(keys.read("other"), std::nullopt);
  EXPECT_FALSE(keys.save("new-key", "main"));
  EXPECT_FALSE(keys.save("new-key", "other"));
  EXPECT_FALSE(keys.remove("main"));
  EXPECT_EQ(keys.read("main"), "typed-key");
  EXPECT_EQ(keys.read("other"), std::nullopt);
}

TEST(StreamKeys, TheReadOnlyVariantAsksItsFunctionAndNeverChangesAnything) {
  std::vector<std::string> asked;
  const StreamKeys keys = StreamKeys::readOnly([&](const std::string& id) {
    asked.push_back(id);
    return id == "main" ? std::optional<std::string>(" spaced ") : std::optional<std::string>("");
  });
  // The outer blanks come back untouched: trimming belongs to saving, not to reading.
  EXPECT_EQ(keys.read("main"), " spaced ");
  EXPECT_EQ(keys.read("blank"), std::nullopt);
  EXPECT_FALSE(keys.save("key", "main"));
  EXPECT_FALSE(keys.remove("main"));
  // Two entries for two reads: the refused save and removal did not consult the function at all.
  EXPECT_EQ(asked, (std::vector<std::string>{"main", "blank"}));
}

TEST(StreamKeys, SavingTrimsTheOuterBlanksAndDeletingSavesNoKey) {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  const StreamKeys keys{[](const std::string&) { return std::nullopt; },
                        [&](const std::string& id, const std::optional<std::string>& key) {
                          saved.emplace_back(id, key);
                          return true;
                        }};
  // Blanks go from the two ends only, so the double space inside a key survives. They include
  // Unicode spaces and line separators that take several bytes in UTF-8, so trimming single ASCII
  // bytes would not pass. The zero-width space is not a blank and stays.
  const struct {
    std::string given;
    std::string stored;
  } cases[] = {
      {"  abc-123  \n", "abc-123"},
      {"\r\n\tinner  space\t\r\n", "inner  space"},
      {"\u00a0\u2003\u3000key\u2028\u2029\u0085", "key"},
      {" \t\n\r ", ""},
      {"", ""},
      // Bytes that are not UTF-8 count as text, not as blanks.
      {std::string(" \xff key \xfe\n"), std::string("\xff key \xfe")},
      {"\u200bzero-width\u200b", "\u200bzero-width\u200b"},
  };
  for (const auto& given : cases) {
    saved.clear();
    EXPECT_TRUE(keys.save(given.given, "main"));
    // An assertion that stops the test, because the next lines index the first entry. With the
    // list cleared for each row, it also proves one store call per save.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].first, "main");
    EXPECT_EQ(saved[0].second, given.stored);
  }
  saved.clear();
  EXPECT_TRUE(keys.remove("main"));
  ASSERT_EQ(saved.size(), 1u);
  // Removal reaches the save function as no value, which a store can tell apart from any saved
  // text.
  EXPECT_EQ(saved[0].second, std::nullopt);
}

}  // namespace
}  // namespace OutputKit
