#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <set>
#include <string>
#include <vector>

#include "LibraryTabsFixture.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "QovVovividir/Library/Page/PictureSheet.h"
#include "QovVovividir/Library/Previews/StoreFixture.h"
#include "QovVovividir/Library/Tabs/LibraryDesignsTab.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Library/LibraryBoardFixture.h"

namespace {

using LibraryViewTests::LibraryTabsFixture;
using QovVovividir::LibraryState;
using Tab = LibraryState::Tab;

std::string design(const std::string& id, const std::string& title) {
  return R"({"id":")" + id + R"(","title":")" + title +
         R"(","thumbnail_url":"https://cdn.example/)" + id + R"(.png"})";
}

struct DesignsTabTest : LibraryTabsFixture, ::testing::Test {
  std::unique_ptr<LibraryView> designsPage() {
    return tab(Tab::designs, QovVovividir::makeDesignsTab);
  }

  static std::string hint(QWidget& view) {
    for (auto* line : all<QovVovividir::StateLine>(view)) {
      if (line->line().symbol == "eye") return line->line().text;
    }
    return "";
  }
};

// Never read, read empty, read with designs: each says so under the same hint, and the page
// follows the board from one to the next.
TEST_F(DesignsTabTest, TheTabFollowsTheListingFromUnreadToEmptyToDesigns) {
  const auto view = designsPage();
  const std::string hintText =
      "Designs your church made in the Easelry app. To put one on the stream, use the Holding "
      "slide's Add from Brevane.";
  EXPECT_EQ(hint(*view), hintText);
  EXPECT_EQ(notice(*view), "Your designs cannot be listed yet.");
  EXPECT_EQ(grid(*view), nullptr);

  store("designs", LibraryBoardTests::designs({}));
  EXPECT_EQ(notice(*view), "No designs yet.");
  ViewTests::saveGrab(*view, "LibraryTabs", "designs-none");

  store("designs", LibraryBoardTests::designs({design("n1", "Welcome"), design("n2", "Advent")}));
  EXPECT_EQ(notice(*view), "");
  EXPECT_EQ(hint(*view), hintText);
  EXPECT_EQ(cardNames(*view),
            (std::vector<std::string>{"library.card.design-n1", "library.card.design-n2"}));
  // Every card names where designs are added.
  int notes = 0;
  for (auto* line : all<QovVovividir::OneLineText>(*view)) {
    if (line->text() == "Added on the Holding slide") ++notes;
  }
  EXPECT_EQ(notes, 2);
  auto* viewButton = named(*view, "design.view.n2");
  ASSERT_NE(viewButton, nullptr);
  EXPECT_EQ(viewButton->text(), "View");
  EXPECT_EQ(viewButton->accessibleName(), "View Advent");
  ViewTests::saveGrab(*view, "LibraryTabs", "designs-grid");
}

// The search goes by title only, keeps designs that share a title, and when it matches nothing
// leaves an empty grid without a sentence.
TEST_F(DesignsTabTest, TheSearchMatchesTitlesAndKeepsDesignsOfTheSameTitle) {
  store("designs", LibraryBoardTests::designs({design("n1", "Welcome"), design("n2", "Welcome"),
                                               design("advent", "Candles")}));
  const auto view = designsPage();
  const struct {
    const char* search;
    std::vector<std::string> cards;
  } cases[] = {
      {"", {"library.card.design-n1", "library.card.design-n2", "library.card.design-advent"}},
      {"WELCOME", {"library.card.design-n1", "library.card.design-n2"}},
      {"advent", {}},
      {"n1", {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.search);
    view->state().search.set(each.search);
    settle();
    EXPECT_EQ(cardNames(*view), each.cards);
    EXPECT_EQ(notice(*view), "");
    const auto* cells = grid(*view);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->count(), each.cards.size());
  }
}

// View, or the card itself, puts the design in the picture sheet with the note that it goes
// on the stream through the Holding slide; the second design looked at replaces the first.
TEST_F(DesignsTabTest, ViewingTwoDesignsShowsTheSecondInTheSheet) {
  store("designs", LibraryBoardTests::designs({design("n1", "Welcome"), design("n2", "Welcome")}));
  const auto view = designsPage();
  QTest::mouseClick(named(*view, "design.view.n1"), Qt::LeftButton);
  settle();
  ASSERT_TRUE(view->state().looking());
  EXPECT_EQ(view->state().looking()->id, "n1");
  EXPECT_EQ(view->state().looking()->note,
            "To put it on the stream, use the Holding slide's Add from Brevane.");
  EXPECT_EQ(view->state().looking()->address, "https://cdn.example/n1.png");
  EXPECT_FALSE(view->state().looking()->file);
  ASSERT_NE(view->sheet(), nullptr);

  QTest::mouseClick(named(*view, "library.card.design-n2"), Qt::LeftButton);
  settle();
  ASSERT_TRUE(view->state().looking());
  EXPECT_EQ(view->state().looking()->id, "n2");
  EXPECT_EQ(view->state().looking()->title, "Welcome");
  EXPECT_NE(view->sheet(), nullptr);
}

// Names as the maker may send them, very long, empty or shaped like paths or markup, are shown
// as they are, each on its card, and the search still finds them.
TEST_F(DesignsTabTest, OddTitlesAreShownAsPlainText) {
  const std::string longTitle(10'000, 'x');
  store("designs", LibraryBoardTests::designs({design("long", longTitle), design("empty", ""),
                                               design("path", "../../etc/<b>passwd</b>")}));
  const auto view = designsPage();
  EXPECT_EQ(cardNames(*view),
            (std::vector<std::string>{"library.card.design-long", "library.card.design-empty",
                                      "library.card.design-path"}));
  QWidget* cards = view->findChild<QWidget*>("library.grid");
  ASSERT_NE(cards, nullptr);
  std::multiset<std::string> titles;
  for (auto* line : all<QovVovividir::OneLineText>(*cards)) {
    if (line->text() != "Added on the Holding slide") titles.insert(line->text().toStdString());
  }
  EXPECT_TRUE(titles == (std::multiset<std::string>{longTitle, "", "../../etc/<b>passwd</b>"}))
      << "the titles are not shown as sent";
  view->state().search.set("<b>");
  settle();
  EXPECT_EQ(cardNames(*view), std::vector<std::string>{"library.card.design-path"});
  ViewTests::saveGrab(*view, "LibraryTabs", "designs-odd-titles");
}

// Of a thousand designs only the cards on screen are made, and only their previews are fetched.
TEST_F(DesignsTabTest, OnlyTheCardsOnScreenFetchTheirPreviews) {
  const std::string picture = LibraryViewTests::png(Qt::darkGreen);
  std::vector<std::string> entries;
  for (int at = 0; at < 1000; ++at) {
    const std::string path = "/thumbs/" + std::to_string(at) + ".png";
    server.answer(path, {200, picture, "image/png", {}});
    entries.push_back(R"({"id":")" + std::to_string(at) + R"(","title":"Design )" +
                      std::to_string(at) + R"(","thumbnail_url":")" + server.url(path) + R"("})");
  }
  store("designs", LibraryBoardTests::designs(entries));
  const auto view = designsPage();
  const auto* cells = grid(*view);
  ASSERT_NE(cells, nullptr);
  const std::size_t made = cells->made();
  ASSERT_GT(made, 0u);
  ASSERT_LT(made, 100u);
  // The fetches run side by side: once every card's has come, no other has.
  for (std::size_t at = 0; at < made; ++at) {
    ASSERT_TRUE(server.waitForRequests("/thumbs/" + std::to_string(at) + ".png", 1)) << at;
  }
  int fetched = 0;
  for (int at = 0; at < 1000; ++at) {
    fetched += server.requestCount("/thumbs/" + std::to_string(at) + ".png");
  }
  EXPECT_EQ(fetched, static_cast<int>(made));
}

}  // namespace
