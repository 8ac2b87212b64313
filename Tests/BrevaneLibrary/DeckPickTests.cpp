/*
 * Two tables test how the deck for a Sunday service is found. The first turns a moment and a zone
 * name into the date of the coming Sunday as text. The second takes such a date with a list of
 * decks and an optional saved choice, and compares the whole result: the deck to use, the decks to
 * choose from, the unapproved decks of that date, or none. The moments are built in UTC, so the
 * machine's own zone doesn't affect the results.
 */
#include "BrevaneLibrary/DeckPick.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using BrevaneLibrary::Deck;
using BrevaneLibrary::DeckPick;

// timegm reads the fields as UTC, where mktime would apply the machine's zone and shift the cases
// near midnight. std::tm counts years from 1900 and months from 0, so December 2026 is stored as
// 126 and 11.
Platform::Date utc(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return Platform::Date::fromUnixSeconds(static_cast<double>(timegm(&time)));
}

TEST(DeckPickSunday, TheComingSundayInTheNamedZone) {
  struct Case {
    const char* name;
    Platform::Date moment;
    const char* zone;
    const char* sunday;
  };
  // Chicago is six hours behind UTC in December. 05:59:59 UTC on the 21st is therefore still
  // Sunday the 20th there, and one second later it is Monday and the answer moves a week on, to
  // the 27th. A Sunday counts as its own coming Sunday until it ends.
  const Case cases[] = {
      // Saturday 19 December 2026, 23:30 in Chicago is Sunday 06:30 in Berlin: the coming
      // Sunday is tomorrow in one zone and today in the other.
      {"late Saturday in Chicago", utc(2026, 12, 20, 5, 30), "America/Chicago", "2026-12-20"},
      {"Sunday morning in Berlin", utc(2026, 12, 20, 5, 30), "Europe/Berlin", "2026-12-20"},
      // Sunday 23:30 in Chicago is already Monday in Berlin.
      {"late Sunday in Chicago", utc(2026, 12, 21, 5, 30), "America/Chicago", "2026-12-20"},
      {"Monday morning in Berlin", utc(2026, 12, 21, 5, 30), "Europe/Berlin", "2026-12-27"},
      {"Saturday noon in Chicago", utc(2026, 12, 19, 18, 0), "America/Chicago", "2026-12-20"},
      {"the last moment of Sunday", utc(2026, 12, 21, 5, 59, 59), "America/Chicago", "2026-12-20"},
      {"Monday at midnight", utc(2026, 12, 21, 6, 0), "America/Chicago", "2026-12-27"},
      {"a Monday morning", utc(2026, 12, 21, 15, 0), "America/Chicago", "2026-12-27"},
      {"across the year's end", utc(2026, 12, 28, 12, 0), "UTC", "2027-01-03"},
      {"onto the day the clocks change", utc(2026, 3, 8, 5, 30), "America/Chicago", "2026-03-08"},
      {"an unknown zone counts as Chicago", utc(2026, 12, 21, 5, 30), "Mars/Olympus", "2026-12-20"},
      {"so does an empty one", utc(2026, 12, 21, 5, 30), "", "2026-12-20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeckPick::sunday(c.moment, c.zone), c.sunday);
  }
}

// The id is repeated in the title, so a result holding the wrong deck can't compare equal.
Deck deck(const std::string& id, std::optional<std::string> date,
          const std::string& approval = "approved") {
  return Deck{id, "Deck " + id, std::move(date), approval, 1, 10, std::nullopt};
}

TEST(DeckPickPick, TheSavedChoiceThenTheApprovedDecksOfTheDate) {
  const std::string sunday = "2026-12-20";
  const Deck a = deck("a", sunday);
  const Deck b = deck("b", sunday);
  const Deck draft = deck("draft", sunday, "draft");
  const Deck shouted = deck("shouted", sunday, "APPROVED");
  const Deck undated = deck("undated", std::nullopt);
  const Deck lastWeek = deck("last", "2026-12-13");
  const Deck waiting = deck("waiting", "2026-12-13", "pending");
  struct Case {
    const char* name;
    StreamBase::SharedList<Deck> decks;
    std::optional<std::string> chosen;
    DeckPick pick;
  };
  // A saved choice wins if it is listed and approved, even for another date or with none.
  // Otherwise "waiting" or "gone" is ignored and the decks of the date decide. Approval matches by
  // letter case, so "APPROVED" counts as unapproved.
  const Case cases[] = {
      {"one approved deck of the date", {undated, a, lastWeek}, std::nullopt, {DeckPick::Use{a}}},
      {"two approved decks, in listing order",
       {b, draft, a},
       std::nullopt,
       {DeckPick::Choose{{b, a}}}},
      {"a choice settles two", {a, b}, "b", {DeckPick::Use{b}}},
      {"a choice of another date", {a, lastWeek}, "last", {DeckPick::Use{lastWeek}}},
      {"a choice without a date", {a, undated}, "undated", {DeckPick::Use{undated}}},
      {"a choice no longer approved", {a, b, waiting}, "waiting", {DeckPick::Choose{{a, b}}}},
      {"a choice no longer listed", {a}, "gone", {DeckPick::Use{a}}},
      {"only unapproved decks of the date",
       {draft, shouted, lastWeek},
       std::nullopt,
       {DeckPick::NotApproved{{draft, shouted}}}},
      {"undated decks never count", {undated, lastWeek}, std::nullopt, {DeckPick::None{}}},
      {"no decks", {}, "a", {DeckPick::None{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeckPick::pick(c.decks, sunday, c.chosen), c.pick);
  }
}

}  // namespace
