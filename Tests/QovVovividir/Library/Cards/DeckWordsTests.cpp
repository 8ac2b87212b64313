/*
 * Checks two answers about a deck and the coming Sunday: the word that stands for its date, and
 * whether it is the deck picked for that day. The Sunday is passed in as text, so no result
 * depends on the clock. deckOn fixes all but the date, and each table row changes one thing from
 * there.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "QovVovividir/Library/Cards/DeckWords.h"

namespace {

using BrevaneLibrary::Deck;
using BrevaneLibrary::DeckPick;
using QovVovividir::dateWord;
using QovVovividir::isThisSundaysDeck;

Deck deckOn(std::optional<std::string> date) {
  return {"d1", "Advent hope", std::move(date), "approved", 3, 12, std::nullopt};
}

TEST(DeckWords, TheDateWordNamesOnlyTheExactComingSunday) {
  const struct {
    std::optional<std::string> date;
    const char* word;
  } cases[] = {
      {std::nullopt, "No date"},
      {"2027-01-03", "This Sunday"},
      {"2025-03-09", "2025-03-09"},
      // Stored text that is not a date, or another spelling of the same day, reads as stored.
      {"next week", "next week"},
      {"2027-1-3", "2027-1-3"},
      {"", ""},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.word);
    EXPECT_EQ(dateWord(deckOn(each.date), "2027-01-03"), each.word);
  }
}

TEST(DeckWords, ThisSundaysDeckIsDatedThatSundayAndIsTheVeryDeckPicked) {
  const Deck sunday = deckOn("2027-01-03");
  // Same id and date as the first deck, version 4 instead of 3, so only a comparison that includes
  // the version can tell the two apart.
  Deck newer = sunday;
  newer.version = 4;
  const Deck undated = deckOn(std::nullopt);
  const struct {
    const char* name;
    Deck deck;
    DeckPick pick;
    bool isThisSundays;
  } cases[] = {
      {"picked and dated", sunday, {DeckPick::Use{sunday}}, true},
      {"picked in an older version", newer, {DeckPick::Use{sunday}}, false},
      {"picked but undated", undated, {DeckPick::Use{undated}}, false},
      {"dated, one of several to choose", sunday, {DeckPick::Choose{{sunday, newer}}}, false},
      {"dated, not approved yet", sunday, {DeckPick::NotApproved{{sunday}}}, false},
      {"dated, nothing picked", sunday, {DeckPick::None{}}, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(isThisSundaysDeck(each.deck, "2027-01-03", each.pick), each.isThisSundays);
  }
  // The deck is still dated 2027-01-03 and still picked; moving the Sunday asked about one week on
  // is enough to turn the answer.
  EXPECT_FALSE(isThisSundaysDeck(sunday, "2027-01-10", {DeckPick::Use{sunday}}));
}

}  // namespace
