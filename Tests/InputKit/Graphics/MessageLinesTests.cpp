/*
 * Checks that a message's text becomes a pair of lines, cut at one line feed, with an empty second
 * part when there is no cut.
 */
#include "InputKit/Adapters/Graphics/MessageLines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(MessageLines, SplitOnceAtTheFirstLineFeedLeavingEmptyPartsOut) {
  using Lines = std::pair<std::string, std::string>;
  // In the fourth case the two leading feeds are dropped without using up the split, so the third
  // one makes it. After the split nothing more is dropped: "\nBack" keeps its feed.
  const std::vector<std::pair<std::string, Lines>> cases = {
      {"Welcome\nPlease take a seat", {"Welcome", "Please take a seat"}},
      {"Welcome", {"Welcome", ""}},
      {"\nWelcome", {"Welcome", ""}},
      {"\n\nWelcome\nBack", {"Welcome", "Back"}},
      {"Welcome\n", {"Welcome", ""}},
      {"Welcome\nto\nchurch", {"Welcome", "to\nchurch"}},
      {"Welcome\n\nBack", {"Welcome", "\nBack"}},
      // A carriage return and line feed are one character, not a split.
      {"Welcome\r\nBack", {"Welcome\r\nBack", ""}},
      {"Welcome\r\nBack\nAgain", {"Welcome\r\nBack", "Again"}},
      {"", {"", ""}},
      {"\n", {"", ""}},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(InputKit::messageLines(text), lines) << text;
}

}  // namespace
