/*
 * Checks which service deck a ContentLibrary offers for the coming Sunday, and how a saved choice
 * steers that. Church lays a slides.json and, where a test wants one, a deck-choice.txt into a
 * temporary library folder; thisSunday then reads them for a given instant and returns the
 * Sunday's date with a DeckPick. A pick is None, Use for a single deck or Choose for several. The
 * listing has to be on disk before fetched reads a deck back from it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BrevaneLibrary/ContentLibrary.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Support/FileTimes.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/ScriptedWebAccount.h"

namespace {

using namespace BrevaneLibrary;

// Saturday 19 December 2026, 23:30 in Chicago; already Sunday 06:30 in Berlin.
const Platform::Date saturdayNightInChicago = Platform::Date::fromUnixSeconds(1'797'744'600);

// The folder is declared before the library because the library's initializer takes its path; in
// the other order it would read a member not yet constructed.
struct Church {
  TestSupport::TemporaryFolder folder;
  ContentLibrary library{
      "c1",
      LibraryAPI(std::make_shared<TestSupport::ScriptedWebAccount>("https://127.0.0.1:1/"),
                 std::make_shared<Platform::CurlHttpSession>()),
      folder.path()};

  Church() { std::filesystem::create_directories(library.root()); }

  // The decks text goes between the array brackets as it stands, so several decks need their own
  // commas: deck("a", ...) + "," + deck("b", ...) gives a listing of two.
  void slides(const std::string& zone, const std::string& decks) {
    TestSupport::writeFile(
        library.root() / "slides.json",
        R"({"version":"1","time_zone":")" + zone + R"(","decks":[)" + decks + "]}");
  }
  // Writes the bytes untouched, which lets a test save malformed choices as well as good ones.
  void choice(const std::string& text) {
    TestSupport::writeFile(library.root() / "deck-choice.txt", text);
  }
};

std::string deck(const std::string& id, const std::string& date,
                 const std::string& approval = "approved") {
  return R"({"id":")" + id + R"(","title":"T","service_date":")" + date + R"(","approval":")" +
         approval + R"(","version":1,"slide_count":1})";
}

// Expected decks come from the library's own reading of the listing, so they carry whatever it
// fills in. A listing must exist and the index must lie within it, as neither is checked here.
Deck fetched(const ContentLibrary& library, std::size_t index) {
  return library.cached().slides->decks[index];
}

TEST(ThisSunday, WorksTheSundayOutInTheListingsZone) {
  Church church;
  church.slides("America/Chicago", deck("a", "2026-12-20"));
  // At this instant both zones lead to the 20th: Chicago's Saturday looks ahead one day, and
  // Berlin is already on that Sunday. The zones part only a day later.
  const auto [sunday, pick] = church.library.thisSunday(saturdayNightInChicago);
  EXPECT_EQ(sunday, "2026-12-20");
  EXPECT_EQ(pick, DeckPick{DeckPick::Use{fetched(church.library, 0)}});

  // One day on, it is Sunday night in Chicago and Monday in Berlin.
  const auto sundayNight = saturdayNightInChicago.advanced(24 * 3600);
  EXPECT_EQ(church.library.thisSunday(sundayNight).first, "2026-12-20");
  church.slides("Europe/Berlin", deck("a", "2026-12-20"));
  // The library has already read the first listing, so the new one gets a file time of its own
  // instead of relying on two writes made moments apart.
  TestSupport::setModified(church.library.root() / "slides.json", std::chrono::seconds(5));
  const auto [berlin, none] = church.library.thisSunday(sundayNight);
  // Berlin is at Monday the 21st, 06:30, so the next Sunday is the 27th and the deck dated the
  // 20th no longer fits.
  EXPECT_EQ(berlin, "2026-12-27");
  EXPECT_EQ(none, DeckPick{DeckPick::None{}});
}

TEST(ThisSunday, WithoutAListingNothingIsPickedForTheComputersSunday) {
  Church church;
  const auto [sunday, pick] = church.library.thisSunday(saturdayNightInChicago);
  EXPECT_EQ(sunday, DeckPick::sunday(saturdayNightInChicago, DeckPick::computerZone()));
  EXPECT_EQ(pick, DeckPick{DeckPick::None{}});
}

TEST(ThisSunday, ASavedChoiceCountsOnlyForItsSundayAndAsWritten) {
  Church church;
  church.slides("America/Chicago", deck("a", "2026-12-20") + "," + deck("b", "2026-12-20"));
  // Two approved decks share the Sunday, so without a valid choice the person is asked, with the
  // decks in listing order.
  const DeckPick both{DeckPick::Choose{{fetched(church.library, 0), fetched(church.library, 1)}}};
  const DeckPick b{DeckPick::Use{fetched(church.library, 1)}};
  struct Case {
    const char* name;
    std::optional<std::string> file;
    DeckPick pick;
  };
  const Case cases[] = {
      {"no choice", std::nullopt, both},
      {"a choice for this Sunday", "2026-12-20 b", b},
      {"extra spaces", "  2026-12-20   b ", b},
      {"the Sunday before", "2026-12-13 b", both},
      {"a line break after the id", "2026-12-20 b\n", both},
      {"three pieces", "2026-12-20 b more", both},
      {"one piece", "2026-12-20", both},
      {"not text", "2026-12-20 \xff", both},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One Church serves all the cases, so the file of the case before must go; removing a file
    // that isn't there is no error.
    std::filesystem::remove(church.library.root() / "deck-choice.txt");
    if (c.file) church.choice(*c.file);
    EXPECT_EQ(church.library.thisSunday(saturdayNightInChicago).second, c.pick);
  }
}

TEST(ThisSunday, ChoosingSavesTheChoiceWhateverTheDecksApproval) {
  Church church;
  church.slides("America/Chicago", deck("a", "2026-12-20") + "," + deck("b", "2026-12-20") + "," +
                                       deck("w", "2026-12-13", "pending"));
  const Deck b = fetched(church.library, 1);
  church.library.choose(b, "2026-12-20");
  // No line break may follow the id, since a choice ending in one is ignored on reading.
  EXPECT_EQ(Platform::readWholeFile(church.library.root() / "deck-choice.txt"),
            std::string("2026-12-20 b"));
  EXPECT_EQ(church.library.thisSunday(saturdayNightInChicago).second, DeckPick{DeckPick::Use{b}});

  // A deck waiting for approval is saved, yet never picked from the choice.
  church.library.choose(fetched(church.library, 2), "2026-12-20");
  EXPECT_EQ(Platform::readWholeFile(church.library.root() / "deck-choice.txt"),
            std::string("2026-12-20 w"));
  EXPECT_EQ(church.library.thisSunday(saturdayNightInChicago).second,
            (DeckPick{DeckPick::Choose{{fetched(church.library, 0), b}}}));
}

TEST(ThisSunday, ChoosingMakesTheChurchFolderAndGivesUpQuietlyWhenItCannot) {
  TestSupport::TemporaryFolder folder;
  const auto api = LibraryAPI(std::make_shared<TestSupport::ScriptedWebAccount>("https://x/"),
                              std::make_shared<Platform::CurlHttpSession>());
  const Deck deck{"d", "T", std::nullopt, "approved", 1, 1, std::nullopt};
  // Neither "new" nor "Library" exists yet, so the choice can be saved only if choose makes the
  // folders first.
  const ContentLibrary fresh("c1", api, folder.path() / "new" / "Library");
  fresh.choose(deck, "2026-12-20");
  EXPECT_EQ(Platform::readWholeFile(fresh.root() / "deck-choice.txt"), std::string("2026-12-20 d"));

  TestSupport::writeFile(folder.path() / "file", "");
  // A plain file stands where a folder is needed, so nothing can be saved; an exception leaving
  // choose would fail the test.
  const ContentLibrary blocked("c1", api, folder.path() / "file");
  blocked.choose(deck, "2026-12-20");
  EXPECT_EQ(blocked.thisSunday(saturdayNightInChicago).second, DeckPick{DeckPick::None{}});
}

}  // namespace
