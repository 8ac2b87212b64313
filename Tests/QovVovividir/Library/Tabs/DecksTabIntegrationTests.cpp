#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "LibraryTabsFixture.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Library/Previews/StoreFixture.h"
#include "QovVovividir/Library/Tabs/LibraryDecksTab.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Library/LibraryBoardFixture.h"

namespace {

using LibraryBoardTests::deck;
using LibraryBoardTests::slides;
using LibraryViewTests::LibraryTabsFixture;
using QovVovividir::LibraryState;
using Tab = LibraryState::Tab;

const std::string lowerThirds = LibraryTests::LibraryServer::libraryPath("slides/lower-thirds");

struct DecksTabTest : LibraryTabsFixture, ::testing::Test {
  std::string sunday;

  DecksTabTest() {
    store("slides", slides({}));
    sunday = board->sunday.get();
  }
  std::unique_ptr<LibraryView> decksPage() { return tab(Tab::decks, QovVovividir::makeDecksTab); }

  // The texts of the one-line texts under the widget, in the order they were made.
  static std::vector<std::string> lines(QWidget& under) {
    std::vector<std::string> texts;
    for (auto* line : all<QovVovividir::OneLineText>(under)) {
      texts.push_back(line->text().toStdString());
    }
    return texts;
  }
  static bool holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  static QWidget* card(QWidget& view, const std::string& id) {
    QWidget* button = named(view, "library.card.deck-" + id);
    return button ? button->parentWidget() : nullptr;
  }
  static std::vector<std::string> stateTexts(QWidget& under) {
    std::vector<std::string> texts;
    for (auto* line : all<QovVovividir::StateLine>(under)) {
      texts.push_back(line->line().text);
    }
    return texts;
  }
  // The maker's lower thirds of every deck: one archive of two slides.
  void serveSlides() {
    TestSupport::writeZip(folder / "thirds.zip",
                          {{"lower-third-1.png", LibraryViewTests::png(Qt::darkCyan)},
                           {"lower-third-2.png", LibraryViewTests::png(Qt::darkMagenta)}});
    const auto archive =
        LibraryTests::serve(*this, "thirds.zip", *Platform::readWholeFile(folder / "thirds.zip"));
    server.answer(lowerThirds,
                  LibraryTests::reply(200, R"({"url":")" + archive.url + R"(","bytes":)" +
                                               std::to_string(archive.bytes) + R"(,"sha256":")" +
                                               archive.sha256 + R"("})"));
  }
};

// The card's second line: the date word, a middle dot and the slide count as listed, always
// "slides"; the third line waits for approval unless the deck is exactly "approved".
TEST_F(DecksTabTest, CardsTellTheDateTheCountAndTheApproval) {
  const struct {
    std::string id;
    std::string date;
    std::string approval;
    int count;
    std::string second;
    bool approved;
  } cases[] = {
      {"sun", sunday, "approved", 24, "This Sunday · 24 slides", true},
      {"undated", "", "approved", 1, "No date · 1 slides", true},
      {"old", "2025-03-09", "Approved", 12, "2025-03-09 · 12 slides", false},
      {"odd", "soon", "draft", -1, "soon · -1 slides", false},
  };
  std::vector<std::string> entries;
  for (const auto& each : cases)
    entries.push_back(deck(each.id, each.date, each.approval, each.count));
  store("slides", slides(entries));
  const auto view = decksPage();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.id);
    QWidget* shown = card(*view, each.id);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(holds(lines(*shown), each.second));
    const auto states = stateTexts(*shown);
    EXPECT_EQ(named(*view, "library.download.deck-" + each.id) != nullptr, each.approved);
    if (each.approved) {
      EXPECT_EQ(states, std::vector<std::string>{"Not on this computer"});
    } else {
      EXPECT_EQ(states, std::vector<std::string>{"Approve it in Quillory first"});
    }
  }
  ViewTests::saveGrab(*view, "LibraryTabs", "decks-grid");
}

// A count past what 32 bits hold is shown as listed.
TEST_F(DecksTabTest, AHugeSlideCountIsShownAsListed) {
  store("slides", R"({"version":"s1","time_zone":"America/Chicago","decks":[{"id":"big",)"
                  R"("title":"Big","approval":"approved","version":1,"slide_count":2147483648}]})");
  const auto view = decksPage();
  QWidget* shown = card(*view, "big");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(holds(lines(*shown), "No date · 2147483648 slides"));
}

// Without decks there is only the sentence; a search that hides every deck leaves an empty grid.
TEST_F(DecksTabTest, NoDecksSayOneSentenceAndAFailedSearchSaysNothing) {
  const auto view = decksPage();
  EXPECT_EQ(notice(*view), "No Quillory decks yet.");
  store("slides", slides({deck("d1", "2025-03-09")}));
  EXPECT_EQ(notice(*view), "");
  view->state().search.set("psalm");
  settle();
  const auto* cells = grid(*view);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->count(), 0u);
  EXPECT_EQ(notice(*view), "");
}

// Space on a card's Open opens the deck; a search that would hide its card keeps it open; Space
// on the back button brings the grid back. An open id the listing lacks shows the grid.
TEST_F(DecksTabTest, TheKeyboardOpensADeckAndGoesBack) {
  store("slides", slides({deck("d1", "2025-03-09"), deck("d2", "", "pending")}));
  const auto view = decksPage();
  QAbstractButton* open = named(*view, "library.open.deck-d2");
  ASSERT_NE(open, nullptr);
  open->setFocus();
  QTest::keyClick(open, Qt::Key_Space);
  settle();
  EXPECT_EQ(view->state().openID.get(), "d2");
  ASSERT_NE(view->findChild<QWidget*>("library.deck"), nullptr);
  EXPECT_EQ(notice(*view), "Approve this deck in Quillory first.");
  EXPECT_EQ(named(*view, "deck.usesunday"), nullptr) << "a deck not approved cannot be chosen";

  view->state().search.set("nothing like it");
  settle();
  EXPECT_NE(view->findChild<QWidget*>("library.deck"), nullptr);

  QAbstractButton* back = named(*view, "library.back");
  ASSERT_NE(back, nullptr);
  back->setFocus();
  QTest::keyClick(back, Qt::Key_Space);
  settle();
  EXPECT_FALSE(view->state().openID.get());
  EXPECT_EQ(view->findChild<QWidget*>("library.deck"), nullptr);

  view->state().search.set("");
  view->state().openID.set("gone");
  settle();
  EXPECT_EQ(view->findChild<QWidget*>("library.deck"), nullptr);
  EXPECT_EQ(cardNames(*view).size(), 2u);
}

// "Use this Sunday" stands on approved decks until the board's pick is that deck dated this
// Sunday.
TEST_F(DecksTabTest, UseThisSundayStandsUntilTheDeckIsThisSundays) {
  const std::string first = deck("first", sunday);
  const std::string second = deck("second", sunday);
  const struct {
    const char* name;
    std::vector<std::string> listing;
    const char* open;
    bool offered;
  } cases[] = {
      {"approved, another day", {deck("d1", "2025-03-09")}, "d1", true},
      {"approved, undated", {deck("d1", "")}, "d1", true},
      {"not approved", {deck("d1", "2025-03-09", "approved ")}, "d1", false},
      {"the only deck of this Sunday, picked by itself", {first}, "first", false},
      {"one of two for this Sunday", {first, second}, "first", true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    store("slides", slides(each.listing));
    const auto view = decksPage();
    view->state().openID.set(each.open);
    settle();
    ASSERT_NE(view->findChild<QWidget*>("library.deck"), nullptr);
    EXPECT_EQ(named(*view, "deck.usesunday") != nullptr, each.offered);
  }
}

// Pressing it stores the choice, which a board made again over the folder reads back, and
// downloads the deck in the background; the button goes and the open deck shows its slides.
TEST_F(DecksTabTest, UsingADeckThisSundayStoresTheChoiceAndDownloadsIt) {
  serveSlides();
  store("slides", slides({deck("first", sunday), deck("second", sunday)}));
  const auto view = decksPage();
  view->state().openID.set("second");
  settle();
  EXPECT_EQ(notice(*view), "Download this deck to see its slides.");
  QAbstractButton* use = named(*view, "deck.usesunday");
  ASSERT_NE(use, nullptr);
  QTest::mouseClick(use, Qt::LeftButton);
  settle();
  downloadAll();
  EXPECT_EQ(server.requestCount(lowerThirds), 1);
  EXPECT_EQ(named(*view, "deck.usesunday"), nullptr);
  const auto* cells = grid(*view);
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->count(), 2u);
  ViewTests::saveGrab(*view, "LibraryTabs", "deck-view-slides");

  const auto again = Studio::LibraryBoard::make(
      main, BrevaneLibrary::ContentLibrary("c1", api, library), {checks, downloads});
  settle();
  const auto used = again->sundayDeck();
  ASSERT_TRUE(used);
  EXPECT_EQ(used->id, "second");
}

}  // namespace
