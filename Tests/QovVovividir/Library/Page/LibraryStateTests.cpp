/*
 * Pins down how `LibraryState` stores its fields and when it tells observers. A table runs small
 * scripts of writes against a fresh counted state and compares both the number of calls per field
 * and the values left behind. The other tests cover the starting values, the order of looks told,
 * and the words that stand for tabs.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Observe/Observation.h"
#include "QovVovividir/Library/Page/LibraryState.h"

namespace {

using QovVovividir::LibraryState;
using QovVovividir::Look;
using Tab = LibraryState::Tab;

// How often each field told its observers: used, tab, openID, search, looking.
using Counts = std::array<int, 5>;

// The callbacks capture `this`, so a copied or moved `Counted` would still count into the old
// object. `watches` comes last so that it is destroyed first, before the counters and the state
// its callbacks refer to.
struct Counted {
  LibraryState state;
  Counts counts{};
  std::vector<Platform::Observation> watches;

  Counted() {
    watches.push_back(state.used.observe([this](const auto&) { ++counts[0]; }));
    watches.push_back(state.tab.observe([this](const auto&) { ++counts[1]; }));
    watches.push_back(state.openID.observe([this](const auto&) { ++counts[2]; }));
    watches.push_back(state.search.observe([this](const auto&) { ++counts[3]; }));
    watches.push_back(state.observeLooking([this](const auto&) { ++counts[4]; }));
  }
};

const Look sunrise{"bg-sunrise", "Sunrise", std::nullopt, "/tmp/sunrise.png", "Use it as a background"};

TEST(LibraryState, StartsOnTheFirstTabWithNothingOpenSearchedUsedOrLookedAt) {
  const LibraryState state;
  EXPECT_EQ(state.used.get(), std::nullopt);
  EXPECT_EQ(state.tab.get(), Tab::packs);
  EXPECT_EQ(state.openID.get(), std::nullopt);
  EXPECT_EQ(state.search.get(), "");
  EXPECT_EQ(state.looking(), std::nullopt);
}

// A write equal to what is held stays silent, except for the picture looked at; `show` writes
// the tab only when it changes and always closes what was open.
TEST(LibraryState, TellsItsObserversOfRealChangesOnly) {
  // `before` sets the scene uncounted, `act` is what gets counted; `tab` and `openID` are the
  // values expected at the end, since a count alone does not show what was written.
  struct Case {
    const char* name;
    std::function<void(LibraryState&)> before;
    std::function<void(LibraryState&)> act;
    Counts counts;
    Tab tab;
    std::optional<std::string> openID;
  };
  const auto openPack = [](LibraryState& state) { state.openID.set("easter"); };
  const auto nothing = [](LibraryState&) {};
  const std::vector<Case> cases = {
      {"another tab while a pack is open", openPack,
       [](LibraryState& state) { state.show(Tab::backgrounds); }, {0, 1, 1, 0, 0},
       Tab::backgrounds, std::nullopt},
      {"the tab shown while a pack is open", openPack,
       [](LibraryState& state) { state.show(Tab::packs); }, {0, 0, 1, 0, 0}, Tab::packs,
       std::nullopt},
      {"the tab shown with nothing open", nothing,
       [](LibraryState& state) { state.show(Tab::packs); }, {0, 0, 0, 0, 0}, Tab::packs,
       std::nullopt},
      {"another tab with nothing open", nothing,
       [](LibraryState& state) { state.show(Tab::countdowns); }, {0, 1, 0, 0, 0},
       Tab::countdowns, std::nullopt},
      {"the same search twice", nothing,
       [](LibraryState& state) {
         state.search.set("easter");
         state.search.set("easter");
       },
       {0, 0, 0, 1, 0}, Tab::packs, std::nullopt},
      {"a search and its clearing", nothing,
       [](LibraryState& state) {
         // Ending on the starting value still counts twice: "" to "e", then "e" to "".
         state.search.set("e");
         state.search.set("");
       },
       {0, 0, 0, 2, 0}, Tab::packs, std::nullopt},
      {"the same message twice", nothing,
       [](LibraryState& state) {
         state.used.set("Sunrise is on Next. Take it when ready.");
         state.used.set("Sunrise is on Next. Take it when ready.");
       },
       {1, 0, 0, 0, 0}, Tab::packs, std::nullopt},
      {"the same item opened twice", nothing,
       [](LibraryState& state) {
         state.openID.set("easter");
         state.openID.set("easter");
       },
       {0, 0, 1, 0, 0}, Tab::packs, "easter"},
      {"the same look twice, then none twice", nothing,
       [](LibraryState& state) {
         // Four writes give four calls, though only two of them change the value: looks are told
         // on every write.
         state.setLooking(sunrise);
         state.setLooking(sunrise);
         state.setLooking(std::nullopt);
         state.setLooking(std::nullopt);
       },
       {0, 0, 0, 0, 4}, Tab::packs, std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Counted counted;
    each.before(counted.state);
    // Drops what `before` caused. Otherwise opening "easter" would add one to the `openID` count,
    // and the first case would see 2 instead of 1.
    counted.counts = {};
    each.act(counted.state);
    EXPECT_EQ(counted.counts, each.counts);
    EXPECT_EQ(counted.state.tab.get(), each.tab);
    EXPECT_EQ(counted.state.openID.get(), each.openID);
  }
}

TEST(LibraryState, TheLookIsHeldAndToldAsWritten) {
  LibraryState state;
  std::vector<std::optional<Look>> told;
  const Platform::Observation watch =
      state.observeLooking([&](const std::optional<Look>& look) { told.push_back(look); });
  state.setLooking(sunrise);
  EXPECT_EQ(state.looking(), sunrise);
  state.setLooking(std::nullopt);
  EXPECT_EQ(state.looking(), std::nullopt);
  // Exactly two entries, so observing does not itself report the value already held, and each
  // write arrives with its own value in order.
  EXPECT_EQ(told, (std::vector<std::optional<Look>>{sunrise, std::nullopt}));
}

// Words are checked in both directions: each tab's word must lead back to the same tab.
TEST(LibraryStateTab, WordsFollowTheStripAndOnlyTheExactWordMakesATab) {
  std::vector<std::string> words;
  for (const Tab tab : LibraryState::tabs) {
    words.emplace_back(LibraryState::word(tab));
    EXPECT_EQ(LibraryState::fromWord(LibraryState::word(tab)), tab);
  }
  // This fixes the strip's order and length as well as its wording, so adding, moving or renaming
  // a tab means changing this list.
  EXPECT_EQ(words, (std::vector<std::string>{"Tolvaras", "Backgrounds", "My designs",
                                             "Sermon slides", "Countdowns"}));
  // Case and surrounding blanks count, so "My Designs" fails where "My designs" is the word. The
  // enumerator's name is no word either: `Tab::packs` is reached by "Tolvaras", not by "packs".
  const struct {
    const char* text;
    std::optional<Tab> tab;
  } cases[] = {
      {"Backgrounds", Tab::backgrounds}, {"Tolvaras", Tab::packs},
      {"Sermon slides", Tab::decks},     {"tolvaras", std::nullopt},
      {"BACKGROUNDS", std::nullopt},     {"My Designs", std::nullopt},
      {" Tolvaras", std::nullopt},       {"Tolvaras ", std::nullopt},
      {"packs", std::nullopt},           {"", std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(LibraryState::fromWord(each.text), each.tab) << '"' << each.text << '"';
  }
}

}  // namespace
