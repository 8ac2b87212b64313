#include <gtest/gtest.h>

#include <string>

#include "QovVovividir/Library/Page/LibrarySearch.h"

namespace {

// Case is ignored as the language compares letters, accents are not, and the search is taken
// as typed: an empty one shows all, a blank is a character, bytes that are not UTF-8 find none.
TEST(LibrarySearch, FindsTheSearchAsTypedInTheTextWithCaseIgnored) {
  const struct {
    std::string search;
    std::string text;
    bool matches;
  } cases[] = {
      {"", "Easter Sunrise", true},
      {"", "", true},
      {"easter", "Easter Sunrise", true},
      {"SUNRISE", "Easter Sunrise", true},
      {"r s", "Easter Sunrise", true},
      {" easter", "Easter Sunrise", false},
      {"easter ", "Easter", false},
      {"Noël", "NOËL", true},
      {"noel", "Noël", false},
      {"advent", "", false},
      {"advent", "Easter", false},
      {"\xff", "Easter \xff", false},
      {"East\xc3", "Easter", false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(QovVovividir::matches(each.search, each.text), each.matches)
        << '"' << each.search << "\" in \"" << each.text << '"';
  }
}

}  // namespace
