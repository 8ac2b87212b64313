/*
 * Checks how an NDI name is split into machine and source, and what verdict a saved name gets
 * against the names now seen. The split decides the verdict: an equal source part is the strongest
 * sign of a move, and an equal machine part comes second. Tables pin single cases, and a run of
 * random names puts the verdicts through a shared rule check. The last test covers the words shown
 * for a source that is away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../../../fuzz/Studio/NDIMatchCheck.h"
#include "Studio/Inputs/NDI/NDIAway.h"
#include "Studio/Inputs/NDI/NDIMatch.h"
#include "Studio/Inputs/NDI/NDIName.h"

namespace {

using Studio::NDIAway;
using Studio::NDIMatch;
using Studio::NDIName;
using Names = std::vector<std::string>;

// These build expected verdicts, so the tables can compare whole values, including the names
// offered and their order.
NDIMatch moved(std::string name) { return {NDIMatch::MovedCase{std::move(name)}}; }
NDIMatch choose(Names names) { return {NDIMatch::ChooseCase{std::move(names)}}; }
const NDIMatch here{NDIMatch::HereCase{}};
const NDIMatch gone{NDIMatch::GoneCase{}};

// A name splits at its first " (" and only if it ends in ")", so "Stage (A) (B)" gives "stage" and
// "a) (b". Otherwise the whole lowered name serves as both parts. Only the letters A to Z are
// lowered: "ÉGLISE" becomes "Église".
TEST(NDIName, SplitsMachineAndSourceLowerCased) {
  struct Case {
    std::string name;
    std::string machine;
    std::string source;
  };
  // The length is 250 + 2 + 2 + 1 = 255 characters.
  const std::string longName = std::string(250, 'M') + " (" + std::string(2, 'S') + ")";
  const std::vector<Case> cases = {
      {"HALL-PC (Lyrics)", "hall-pc", "lyrics"},
      {"Stage (A) (B)", "stage", "a) (b"},
      {"Camera", "camera", "camera"},
      {"", "", ""},
      {"(", "(", "("},
      {" ()", "", ""},
      {"a (b)", "a", "b"},
      {"PC (open", "pc (open", "pc (open"},
      {"PC(Lyrics)", "pc(lyrics)", "pc(lyrics)"},
      {"ÉGLISE (Chœur)", "Église", "chœur"},
      {longName, std::string(250, 'm'), "ss"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(NDIName::of(each.name), (NDIName{each.machine, each.source})) << each.name;
  }
}

// The exact saved name wins over everything. Next come unused names with the same source: a single
// one counts as moved unless a rival wants that source or it was seen beside the saved name, and
// otherwise the user chooses. Names on the same machine are offered only when no same-source name
// is left, and even a single one is a choice. With neither, the source is gone.
TEST(NDIMatch, VerdictsOnAMissingInput) {
  struct Case {
    const char* what;
    std::string name;
    Names seen;
    std::set<std::string> used;
    Names rivals;
    std::set<std::string> neighbours;
    NDIMatch verdict;
  };
  const std::vector<Case> cases = {
      {"its own name is seen", "HALL-PC (Lyrics)", {"PROJ-PC (Lyrics)", "HALL-PC (Lyrics)"},
       {}, {}, {}, here},
      {"one same-source candidate: moved", "HALL-PC (Lyrics)", {"PROJ-PC (Lyrics)"}, {}, {},
       {}, moved("PROJ-PC (Lyrics)")},
      {"parts compare without case", "HALL-PC (Lyrics)", {"hall-pc (LYRICS)"}, {}, {}, {},
       moved("hall-pc (LYRICS)")},
      {"the candidate was seen beside it", "HALL-PC (Lyrics)", {"PROJ-PC (Lyrics)"}, {}, {},
       {"PROJ-PC (Lyrics)"}, choose({"PROJ-PC (Lyrics)"})},
      {"a rival of the same source", "HALL-PC (Lyrics)", {"PROJ-PC (Lyrics)"}, {},
       {"OFFICE (lyrics)"}, {}, choose({"PROJ-PC (Lyrics)"})},
      {"a rival of another source stays out of it", "HALL-PC (Lyrics)", {"PROJ-PC (Lyrics)"},
       {}, {"OFFICE (Notes)"}, {}, moved("PROJ-PC (Lyrics)")},
      {"two same-source candidates, sorted", "HALL-PC (Lyrics)",
       {"ZED (Lyrics)", "ALPHA (Lyrics)", "HALL-PC (Notes)"}, {}, {}, {},
       choose({"ALPHA (Lyrics)", "ZED (Lyrics)"})},
      {"same machine, sorted", "HALL-PC (Lyrics)", {"HALL-PC (Video)", "HALL-PC (Notes)"}, {},
       {}, {}, choose({"HALL-PC (Notes)", "HALL-PC (Video)"})},
      {"a used candidate is never offered", "HALL-PC (Lyrics)",
       {"PROJ-PC (Lyrics)", "HALL-PC (Notes)"}, {"PROJ-PC (Lyrics)"}, {}, {},
       choose({"HALL-PC (Notes)"})},
      {"only used candidates", "HALL-PC (Lyrics)", {"PROJ-PC (Lyrics)"}, {"PROJ-PC (Lyrics)"},
       {}, {}, gone},
      {"nothing alike", "HALL-PC (Lyrics)", {"OFFICE (Notes)"}, {}, {}, {}, gone},
      {"nothing seen", "HALL-PC (Lyrics)", {}, {}, {}, {}, gone},
      {"a name listed twice is one source", "HALL-PC (Lyrics)",
       {"PROJ-PC (Lyrics)", "PROJ-PC (Lyrics)"}, {}, {}, {}, moved("PROJ-PC (Lyrics)")},
      {"a name without parts matches whole", "Camera", {"camera"}, {}, {}, {},
       moved("camera")},
      {"an empty saved name", "", {"", "A (B)"}, {}, {}, {}, here},
      {"an empty name seen", "X ()", {""}, {}, {}, {}, moved("")},
      {"nested parentheses", "Stage (A) (B)", {"Hall (a) (b)", "Stage (C)"}, {}, {}, {},
       moved("Hall (a) (b)")},
  };
  for (const Case& each : cases) {
    // The order of the arguments matters: seen and rivals have the same type, as do used and
    // neighbours, so a swap would still compile.
    EXPECT_EQ(NDIMatch::of(each.name, each.seen, each.used, each.rivals, each.neighbours),
              each.verdict)
        << each.what;
  }
}

TEST(NDIMatch, SixtyFourLongNamesGiveTheSameMachineSorted) {
  Names seen;
  // Counting down hands the names over out of order, so the result has to be sorted to match.
  for (int index = 63; index >= 0; --index) {
    seen.push_back(std::string(240, 'h') + " (" + std::to_string(index) + std::string(10, 's') +
                   ")");
  }
  const std::string saved = std::string(240, 'H') + " (Lyrics)";
  Names sorted = seen;
  // The order is that of text, not of numbers: "10s" comes before "1s", because '0' sorts before
  // 's'.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(NDIMatch::of(saved, seen, {}, {}, {}), choose(sorted));
}

// Random names from the characters the name rule cares about, from a fixed seed: every verdict
// keeps the rules whatever the network sends.
TEST(NDIMatch, RandomNamesGiveVerdictsThatKeepTheRules) {
  // The same seed gives the same engine output everywhere, but the standard leaves the
  // distributions' method open, so the names can differ between standard libraries.
  std::mt19937 random(20261228);
  const std::string alphabet = " ()aAbB";
  const auto name = [&] {
    std::string text(std::uniform_int_distribution<int>(0, 8)(random), ' ');
    // The upper bound is inclusive and must stay one less than the alphabet's length: seven
    // characters, indices 0 to 6.
    for (char& c : text) c = alphabet[std::uniform_int_distribution<int>(0, 6)(random)];
    return text;
  };
  // Gives from none up to most names, both included. With names of 0 to 8 characters, empty names
  // and duplicates turn up as well.
  const auto some = [&](int most) {
    Names names(std::uniform_int_distribution<int>(0, most)(random));
    for (std::string& each : names) each = name();
    return names;
  };
  for (int round = 0; round < 20'000; ++round) {
    NDIMatchCheck::Look look;
    look.saved = name();
    look.seen = some(64);
    const Names used = some(3);
    look.used = {used.begin(), used.end()};
    look.rivals = some(2);
    const Names neighbours = some(2);
    look.neighbours = {neighbours.begin(), neighbours.end()};
    // An empty result means no rule was broken. The first failure ends the test and prints the
    // saved name with the names seen.
    ASSERT_EQ(NDIMatchCheck::check(look), std::nullopt)
        << look.saved << " among " << testing::PrintToString(look.seen);
  }
}

// The words leave out the names to choose from and the number held by the back case; a back case
// holding 0 is still back.
TEST(NDIAway, WordsAndWhetherItIsBack) {
  EXPECT_EQ(NDIAway{NDIAway::ChooseCase{{"A (B)"}}}.words(), "Missing: choose its new source");
  EXPECT_EQ(NDIAway{NDIAway::BackCase{2}}.words(), "Reconnected");
  EXPECT_EQ(NDIAway{NDIAway::MissingCase{}}.words(), "Missing");
  EXPECT_TRUE(NDIAway{NDIAway::BackCase{0}}.isBack());
  EXPECT_FALSE(NDIAway{NDIAway::ChooseCase{}}.isBack());
  EXPECT_FALSE(NDIAway{NDIAway::MissingCase{}}.isBack());
}

}  // namespace
