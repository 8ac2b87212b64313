/*
 * Checks how a parent process ID is read from the text of a process's stat line, and how parents
 * are followed upwards to decide whether one process descends from another. Fixed lines and random
 * bytes exercise the parser, while this test process and its real parent serve as the live tree.
 */
#include "InputKit/Runtime/ProcessTree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

namespace {

using InputKit::parentInStat;

TEST(ProcessTree, ReadsTheParentAfterTheLastParenthesis) {
  struct Row {
    std::string stat;
    std::optional<pid_t> parent;
  };
  // A program's name may hold spaces and parentheses. In the second row the last one closes after
  // "c", so the state is R and the parent is 1. A negative number, or one too large for pid_t,
  // gives no parent.
  const std::vector<Row> rows{
      {"4242 (pacat) S 4100 4242 4100 34816", 4100},
      {"77 (a) b) (c) R 1 77 77 0 -1", 1},
      {"9 (Web Content) S 12", 12},
      {"9 (x) S 0 1", 0},
      {"9 (x) S ", std::nullopt},
      {"9 (x) S -4 1", std::nullopt},
      {"9 (x)S 4", std::nullopt},
      {"9 (x) S 99999999999 1", std::nullopt},
      {"9 x S 4", std::nullopt},
      {"", std::nullopt},
      {")", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(parentInStat(row.stat), row.parent) << row.stat;
}

TEST(ProcessTree, FindsThisProcessBelowItsParent) {
  EXPECT_EQ(InputKit::parentOf(getpid()), getppid());
  // A process counts as its own descendant, and one matching root in the list is enough.
  EXPECT_TRUE(InputKit::descendsFrom(getpid(), {getpid()}));
  EXPECT_TRUE(InputKit::descendsFrom(getpid(), {12345678, getppid()}));
  EXPECT_FALSE(InputKit::descendsFrom(getppid(), {getpid()}));
  EXPECT_FALSE(InputKit::descendsFrom(getpid(), {}));
  EXPECT_EQ(InputKit::parentOf(-1), std::nullopt);
}

// The same reader as the fuzz target's, over bounded random bytes.
TEST(ProcessTree, TakesAnyBytes) {
  std::mt19937 random(27);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 96);
  const std::string alphabet = "() 0123456789SRx";
  for (int round = 0; round < 20000; ++round) {
    std::string text(static_cast<std::size_t>(length(random)), '\0');
    for (char& c : text) {
      // Picks below 200 of 256 come from the alphabet, so most characters are ones the parser acts
      // on.
      const int pick = byte(random);
      c = pick < 200 ? alphabet[static_cast<std::size_t>(pick) % alphabet.size()]
                     : static_cast<char>(pick);
    }
    const std::optional<pid_t> parent = parentInStat(text);
    if (parent) {
      EXPECT_GE(*parent, 0);
    }
  }
}

}  // namespace
