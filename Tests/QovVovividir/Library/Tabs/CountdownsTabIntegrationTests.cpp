#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include <string>
#include <vector>

#include "CountdownDesigns/Fixtures.h"
#include "QovVovividir/Library/Cards/CountdownCatalogueJson.h"
#include "LibraryTabsFixture.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Library/Cards/CountdownCard.h"
#include "QovVovividir/Library/Cards/CountdownPreview.h"
#include "QovVovividir/Library/Tabs/LibraryCountdownsTab.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using LibraryViewTests::LibraryTabsFixture;
using QovVovividir::CountdownCard;
using QovVovividir::LibraryState;
using Tab = LibraryState::Tab;

using CountdownCatalogueJson::catalogue;
using CountdownCatalogueJson::design;
const std::string& catalogueAddress = CountdownCatalogueJson::address;

// The shelf reads the fixtures' faces (or none), and draws only when the test runs its work,
// so that the draws can be counted.
struct CountdownsTabTest : LibraryTabsFixture, ::testing::Test {
  std::shared_ptr<TestSupport::HeldWork> drawing = std::make_shared<TestSupport::HeldWork>();

  // Draws and reads a test left waiting hold the shelf, which holds their workers.
  void TearDown() override {
    drawing->drop();
    shelfReading->drop();
  }

  void useShelf(std::optional<std::filesystem::path> fonts) {
    shelf = Studio::CountdownShelf::make(main, BrevaneLibrary::RozuvaPictures("c1", api, library),
                                         std::move(fonts), {shelfReading, drawing});
  }
  // The catalogue on this computer, read by the shelf.
  void stock(const std::vector<std::string>& designs) {
    write(root / "countdowns.json", catalogue(designs));
    shelf->load();
    readShelf();
  }
  void readShelf() {
    while (shelfReading->count() > 0) {
      shelfReading->run(0);
      settle();
    }
  }
  void drawAll() {
    while (drawing->count() > 0) {
      drawing->run(0);
      settle();
    }
  }
  std::unique_ptr<LibraryView> gallery() {
    return tab(Tab::countdowns, QovVovividir::makeCountdownsTab);
  }

  static std::vector<CountdownCard*> cards(QWidget& view) {
    std::vector<CountdownCard*> found;
    for (QWidget* each : view.findChildren<QWidget*>()) {
      if (each->objectName().startsWith("library.card.countdown-")) {
        auto* card = dynamic_cast<CountdownCard*>(each);
        if (card != nullptr) found.push_back(card);
      }
    }
    return found;
  }
  static std::vector<std::string> ids(QWidget& view) {
    std::vector<std::string> names;
    for (CountdownCard* card : cards(view)) names.push_back(card->objectName().toStdString());
    return names;
  }
};

// No catalogue on this computer: only the sentence. The sync the page starts once its check
// ends brings the catalogue, and the grid replaces the sentence.
TEST_F(CountdownsTabTest, TheGalleryAppearsWhenASyncBringsTheCatalogue) {
  useShelf(CountdownFixtures::fontFolder());
  serveEmptyListings();
  server.answer(
      catalogueAddress,
      LibraryTests::reply(200, catalogue({design("dawn", "Dawn"), design("dusk", "Dusk")})));
  const auto view = gallery();
  EXPECT_EQ(notice(*view), "Countdown designs appear here once there is internet.");
  endCheck();
  readShelf();
  EXPECT_EQ(server.requestCount(catalogueAddress), 1);
  EXPECT_EQ(notice(*view), "");
  EXPECT_EQ(ids(*view), (std::vector<std::string>{"library.card.countdown-dawn",
                                                  "library.card.countdown-dusk"}));
}

// Every card says it is on this computer while its spinner turns; once drawn the picture takes
// the spinner's place, and a design drawn over nothing shows the checkerboard through.
TEST_F(CountdownsTabTest, CardsWaitWithASpinnerThenShowTheirPictureOverTheCheckerboard) {
  useShelf(CountdownFixtures::fontFolder());
  stock({design("over", "Over the picture", "on-background"), design("full", "Full screen")});
  const auto view = gallery();
  const auto shown = cards(*view);
  ASSERT_EQ(shown.size(), 2u);
  for (CountdownCard* card : shown) {
    SCOPED_TRACE(card->objectName().toStdString());
    EXPECT_TRUE(card->preview().waiting());
    const auto spinners = all<QovVovividir::ActivitySpinner>(*card);
    ASSERT_EQ(spinners.size(), 1u);
    EXPECT_TRUE(spinners[0]->isVisible());
    std::vector<std::string> states;
    for (auto* line : all<QovVovividir::StateLine>(*card)) {
      states.push_back(line->line().text);
    }
    EXPECT_EQ(states, std::vector<std::string>{"On this computer"});
  }
  ViewTests::saveGrab(*view, "LibraryTabs", "countdowns-drawing");

  drawAll();
  for (CountdownCard* card : shown) EXPECT_FALSE(card->preview().waiting());
  const QImage grab = ViewTests::savedGrab(*view, "LibraryTabs", "countdowns-gallery");
  // Two neighbouring checkerboard cells near each card's top-left corner, past its rounding.
  const auto sample = [&](CountdownCard& card, int x, int y) {
    const QPoint at = card.preview().mapTo(view.get(), QPoint(x, y));
    return grab.pixelColor(at);
  };
  CountdownCard& over = *shown[0];
  CountdownCard& full = *shown[1];
  const QColor dark = sample(over, 15, 9);
  const QColor light = sample(over, 15, 15);
  EXPECT_NE(dark, light) << "the transparent corner shows the checkerboard";
  EXPECT_LT(std::abs(dark.red() - dark.blue()), 12) << "grey, not the design's blue";
  const QColor blue = sample(full, 15, 9);
  EXPECT_EQ(blue, sample(full, 15, 15)) << "an opaque design hides the checkerboard";
  EXPECT_GT(blue.blue(), blue.red() + 40);
}

// Only the cards on screen ask for a preview, each once; coming back on screen asks again, but
// the shelf does not draw what it has.
TEST_F(CountdownsTabTest, EachCardOnScreenAsksOnceAndDrawnPreviewsAreNotDrawnAgain) {
  useShelf(CountdownFixtures::fontFolder());
  std::vector<std::string> many;
  for (int at = 0; at < 60; ++at)
    many.push_back(design("d" + std::to_string(at), "Design " + std::to_string(at)));
  stock(many);
  const auto view = gallery();
  const std::size_t made = cards(*view).size();
  ASSERT_GT(made, 0u);
  EXPECT_LT(made, 60u);
  EXPECT_EQ(drawing->count(), made);
  drawAll();
  view->hide();
  view->show();
  settle();
  EXPECT_EQ(drawing->count(), 0u);
}

// Without faces nothing can be drawn: the spinner stays and nothing is said. The search goes by
// name only, and a click on a card does nothing.
TEST_F(CountdownsTabTest, TheSearchGoesByNameAndCardsHaveNoAction) {
  useShelf(std::nullopt);
  stock({design("sunrise", "Sunrise", "full"), design("psalm", "Psalm", "on-background")});
  const auto view = gallery();
  drawAll();
  for (CountdownCard* card : cards(*view)) EXPECT_TRUE(card->preview().waiting());
  EXPECT_EQ(notice(*view), "");

  const struct {
    const char* search;
    std::vector<std::string> cards;
  } cases[] = {
      {"SUN", {"library.card.countdown-sunrise"}},
      {"full", {}},
      {"psalm", {"library.card.countdown-psalm"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.search);
    view->state().search.set(each.search);
    settle();
    EXPECT_EQ(ids(*view), each.cards);
    EXPECT_EQ(notice(*view), "");
  }

  const auto shown = cards(*view);
  ASSERT_EQ(shown.size(), 1u);
  // One element for assistive technology, with nothing to do.
  QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(shown[0]);
  ASSERT_NE(spoken, nullptr);
  EXPECT_EQ(spoken->text(QAccessible::Name), "Psalm, On this computer");
  EXPECT_EQ(spoken->childCount(), 0);
  ASSERT_NE(spoken->actionInterface(), nullptr);
  EXPECT_TRUE(spoken->actionInterface()->actionNames().isEmpty());
  QTest::mouseClick(shown[0], Qt::LeftButton);
  settle();
  EXPECT_FALSE(view->state().openID.get());
  EXPECT_FALSE(view->state().looking());
  EXPECT_EQ(view->state().tab.get(), Tab::countdowns);
  EXPECT_EQ(view->sheet(), nullptr);
  EXPECT_EQ(cards(*view).size(), 1u);
}

}  // namespace
