#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BrevaneLibrary/RozuvaPictures.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/BackgroundGroupCard.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Library/Page/LibraryView.h"
#include "QovVovividir/Library/Page/PictureSheet.h"
#include "QovVovividir/Library/Tabs/LibraryBackgroundsTab.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Library/CountdownShelf.h"
#include "Studio/Library/LibraryBoardFixture.h"
#include "Studio/Support/RigFixture.h"

namespace {

using namespace LibraryBoardTests;
using QovVovividir::LibraryState;
using QovVovividir::LibraryView;
using QovVovividir::QovButton;

// The stills "s0" … of one category, so that they make one pack, "Nature".
std::vector<std::string> stills(int count, const std::string& published = "p1") {
  std::vector<std::string> entries;
  for (int at = 0; at < count; ++at)
    entries.push_back(background("s" + std::to_string(at), published));
  return entries;
}

// The Library page on its Backgrounds tab over the church's real board, its listing read from
// the church folder and the maker served over TLS. The board's checks and downloads wait for
// the test to run them; the page's own check on showing is left waiting unless the maker is
// out of reach.
struct BackgroundsStage : HeldBoardTest {
  std::shared_ptr<TestSupport::HeldWork> shelfReading = std::make_shared<TestSupport::HeldWork>();
  std::shared_ptr<Studio::CountdownShelf> shelf;
  Platform::Observable<QovVovividir::SignInAction> signInAgain{QovVovividir::SignInAction()};
  std::unique_ptr<LibraryView> view;

  ~BackgroundsStage() {
    view.reset();
    while (shelfReading->count() > 0) shelfReading->run(0);
  }

  void show(bool offline = false) {
    const BrevaneLibrary::LibraryAPI through = offline ? unreachable() : api;
    open(through, {checks, downloads});
    shelf = Studio::CountdownShelf::make(
        main, BrevaneLibrary::RozuvaPictures("c1", through, library), std::nullopt,
        {shelfReading, std::make_shared<Platform::SerialQueue>("Tessary test countdowns")});
    view = std::make_unique<LibraryView>(
        LibraryView::Inputs{main, board, shelf, nullptr, signInAgain},
        LibraryView::Bodies{{LibraryState::Tab::backgrounds, QovVovividir::makeBackgroundsTab}});
    view->resize(1200, 720);
    view->state().show(LibraryState::Tab::backgrounds);
    view->show();
    settle();
    if (offline) {
      step(*checks);
      settle();
      ASSERT_TRUE(board->isOffline.get());
    }
  }
  void settle() {
    for (int round = 0; round < 6; ++round) {
      drain();
      QApplication::processEvents();
    }
  }
  // Opens the first pack of the board.
  void openPack() {
    ASSERT_FALSE(board->groups->empty());
    view->state().openID.set(board->groups->front().id);
    settle();
  }
  void search(const std::string& text) {
    view->state().search.set(text);
    settle();
  }

  QWidget* named(const std::string& name) const {
    QWidget* found = view->findChild<QWidget*>(QString::fromStdString(name));
    return found != nullptr && found->isVisibleTo(view.get()) ? found : nullptr;
  }
  QovButton* button(const std::string& name) const { return dynamic_cast<QovButton*>(named(name)); }
  // Every text the page shows now: labels, one-line texts and status lines.
  std::vector<std::string> texts() const {
    std::vector<std::string> shown;
    for (QWidget* each : view->findChildren<QWidget*>()) {
      if (!each->isVisibleTo(view.get())) continue;
      if (auto* label = dynamic_cast<QLabel*>(each)) shown.push_back(label->text().toStdString());
      if (auto* line = dynamic_cast<QovVovividir::OneLineText*>(each))
        shown.push_back(line->text().toStdString());
      if (auto* state = dynamic_cast<QovVovividir::StateLine*>(each))
        shown.push_back(state->line().text);
    }
    return shown;
  }
  bool shows(const std::string& text) const {
    for (const std::string& each : texts())
      if (each == text) return true;
    return false;
  }
  // The texts inside one still's card.
  std::vector<std::string> cardTexts(const std::string& slug) const {
    std::vector<std::string> shown;
    QWidget* open = named("library.card.background-" + slug);
    if (open == nullptr) return shown;
    QWidget* card = open->parentWidget();
    for (QWidget* each : card->findChildren<QWidget*>()) {
      if (!each->isVisibleTo(view.get())) continue;
      if (auto* label = dynamic_cast<QLabel*>(each)) shown.push_back(label->text().toStdString());
      if (auto* state = dynamic_cast<QovVovividir::StateLine*>(each))
        shown.push_back(state->line().text);
    }
    return shown;
  }
  // The colour a shown label of that text is drawn in.
  QColor colourOf(const std::string& text) const {
    for (QLabel* label : view->findChildren<QLabel*>()) {
      if (label->isVisibleTo(view.get()) && label->text().toStdString() == text)
        return label->palette().color(label->foregroundRole());
    }
    return {};
  }
  const QovVovividir::LibraryColumns* grid() const {
    // The grid class is not a QObject class of its own: found by its C++ type.
    for (QWidget* each : view->findChildren<QWidget*>()) {
      auto* grid = dynamic_cast<const QovVovividir::LibraryColumns*>(each);
      if (grid != nullptr && each->isVisibleTo(view.get())) return grid;
    }
    return nullptr;
  }
};

bool holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Without a listing the tab says when backgrounds come; with one it shows a card per pack,
// counting its stills in the singular for one.
TEST(BackgroundsTab, SaysWhenThereIsNoListingAndCountsEachPacksStills) {
  {
    BackgroundsStage test;
    test.show();
    EXPECT_TRUE(test.shows("Backgrounds appear here once there is internet."));
    EXPECT_EQ(test.grid(), nullptr);
  }
  BackgroundsStage test;
  test.store("backgrounds", backgrounds({background("hills"), background("sea"),
                                         background("city", "p1", R"("category":"Urban")")}));
  test.show();
  EXPECT_FALSE(test.shows("Backgrounds appear here once there is internet."));
  ASSERT_EQ(test.board->groups->size(), 2u);
  EXPECT_TRUE(test.shows("2 stills"));
  EXPECT_TRUE(test.shows("1 still"));
  EXPECT_EQ(test.colourOf("2 stills"), QovVovividir::Theme::secondaryText());
  EXPECT_TRUE(test.shows("Not on this computer"));
  for (const auto& group : test.board->groups.get()) {
    EXPECT_NE(test.named("library.card." + group.id), nullptr) << group.id;
    EXPECT_NE(test.named("library.open." + group.id), nullptr) << group.id;
  }
  ViewTests::saveGrab(*test.view, "LibraryTabs", "backgrounds-grid");
}

TEST(BackgroundsTab, CountsReadInTheSingularOnlyForOne) {
  EXPECT_EQ(QovVovividir::stillCount(0), "0 stills");
  EXPECT_EQ(QovVovividir::stillCount(1), "1 still");
  EXPECT_EQ(QovVovividir::stillCount(24), "24 stills");
}

// A pack's card downloads all of it in one press only up to 24 stills.
TEST(BackgroundsTab, TheCardDownloadsAllOfAPackOfAtMost24) {
  for (const int count : {24, 25}) {
    SCOPED_TRACE(count);
    BackgroundsStage test;
    test.store("backgrounds", backgrounds(stills(count)));
    test.show();
    const std::string id = test.board->groups->front().id;
    EXPECT_NE(test.named("library.open." + id), nullptr);
    EXPECT_EQ(test.button("library.downloadall." + id) != nullptr, count <= 24);
  }
}

// The header's button downloads what is missing, 1 to 24 stills, worded by whether any is
// here; a still with a newer version is missing there yet its own card says it is here.
TEST(BackgroundsTab, TheDownloadTheRestButtonOffersOneTo24MissingStills) {
  const struct {
    const char* name;
    int count;
    int here;
    int old;  // of those here, how many have a newer version
    const char* button;
    const char* counts;
  } cases[] = {
      {"24 missing", 24, 0, 0, "Download all 24", "24 stills \u00b7 0 on this computer"},
      {"25 missing", 25, 0, 0, nullptr, "25 stills \u00b7 0 on this computer"},
      {"none missing", 3, 3, 0, nullptr, "3 stills \u00b7 3 on this computer"},
      {"some here", 3, 1, 0, "Download the other 2", "3 stills \u00b7 1 on this computer"},
      {"one of one", 1, 0, 0, "Download all 1", "1 stills \u00b7 0 on this computer"},
      {"an update", 3, 2, 1, "Download the other 2", "3 stills \u00b7 1 on this computer"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    BackgroundsStage test;
    test.store("backgrounds", backgrounds(stills(each.count, "p2")));
    for (int at = 0; at < each.here; ++at)
      test.downloaded("background-s" + std::to_string(at), at < each.old ? "p1" : "p2",
                      {"still.png"});
    test.show();
    test.openPack();
    EXPECT_TRUE(test.shows(each.counts));
    QovButton* rest = test.button("group.downloadrest");
    EXPECT_EQ(rest != nullptr, each.button != nullptr);
    if (rest != nullptr && each.button != nullptr) {
      EXPECT_EQ(rest->text().toStdString(), each.button);
      EXPECT_EQ(rest->symbol(), "arrow.down.to.line");
      EXPECT_EQ(rest->height(), 36);
    }
    if (each.old > 0) {
      EXPECT_TRUE(holds(test.cardTexts("s0"), "On this computer"));
    }
  }
}

// A search found in the pack's name keeps all its stills; one found in a still's title keeps
// the pack in the grid and only that still in its view.
TEST(BackgroundsTab, SearchKeepsAPackByNameOrByOneStill) {
  BackgroundsStage test;
  test.store("backgrounds", backgrounds({background("hills"), background("sea"),
                                         background("city", "p1", R"("category":"Urban")")}));
  test.show();
  ASSERT_EQ(test.board->groups->size(), 2u);
  const std::string nature = test.board->groups->at(0).id;
  const std::string urban = test.board->groups->at(1).id;
  ASSERT_EQ(test.board->groups->at(0).name, "Nature");

  test.search("NATU");
  EXPECT_NE(test.named("library.card." + nature), nullptr);
  EXPECT_EQ(test.named("library.card." + urban), nullptr);
  test.openPack();
  EXPECT_NE(test.named("library.card.background-hills"), nullptr);
  EXPECT_NE(test.named("library.card.background-sea"), nullptr);

  test.view->state().openID.set(std::nullopt);
  test.search("sea");
  EXPECT_NE(test.named("library.card." + nature), nullptr);
  EXPECT_EQ(test.named("library.card." + urban), nullptr);
  test.openPack();
  EXPECT_EQ(test.named("library.card.background-hills"), nullptr);
  EXPECT_NE(test.named("library.card.background-sea"), nullptr);

  test.search("nothing like it");
  EXPECT_NE(test.named("library.back"), nullptr) << "the open pack stays open";
  EXPECT_EQ(test.named("library.card.background-sea"), nullptr);
}

// Offline, a missing still says it needs internet and the header offers no download.
TEST(BackgroundsTab, OfflineAMissingStillNeedsInternet) {
  BackgroundsStage test;
  test.store("backgrounds", backgrounds({background("hills"), background("sea")}));
  test.downloaded("background-hills", "p1", {"still.png"});
  test.show(true);
  test.openPack();
  EXPECT_TRUE(holds(test.cardTexts("sea"), "Needs internet"));
  EXPECT_FALSE(holds(test.cardTexts("hills"), "Needs internet"));
  EXPECT_TRUE(holds(test.cardTexts("hills"), "On this computer"));
  EXPECT_EQ(test.button("group.downloadrest"), nullptr);
}

// Downloading the rest goes one still after another and stops at the first refused: the
// refusal shows on its card, the third still is never asked for and the header tells how far
// it got.
TEST(BackgroundsTab, DownloadingTheRestStopsAtTheFirstRefusal) {
  BackgroundsStage test;
  test.store("backgrounds", backgrounds({background("a"), background("b"), background("c")}));
  serveStills(test, {"b"});
  test.show();
  test.openPack();
  QovButton* rest = test.button("group.downloadrest");
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->text(), "Download all 3");
  QTest::mouseClick(rest, Qt::LeftButton);
  test.settle();
  QovButton* first = test.button("library.download.background-a");
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isEnabled()) << "its download runs";

  test.step(*test.downloads);
  test.settle();
  EXPECT_TRUE(holds(test.cardTexts("a"), "On this computer"));
  EXPECT_TRUE(test.shows("3 stills \u00b7 1 on this computer"));
  ASSERT_EQ(test.downloads->count(), 1u) << "the second still";
  test.step(*test.downloads);
  test.settle();
  EXPECT_EQ(test.downloads->count(), 0u);
  EXPECT_EQ(test.server.requestCount(backgroundDownload), 2);
  EXPECT_TRUE(holds(test.cardTexts("b"), notEntitled.message));
  EXPECT_EQ(test.colourOf(notEntitled.message), QovVovividir::Theme::amber());
  // The card grew by the refusal's line: its cell is laid out at its new height, not cut.
  QWidget* refusedCell = test.named("library.card.background-b")->parentWidget()->parentWidget();
  ASSERT_NE(refusedCell, nullptr);
  EXPECT_EQ(refusedCell->height(), refusedCell->heightForWidth(refusedCell->width()));
  EXPECT_GT(refusedCell->height(),
            test.named("library.card.background-c")->parentWidget()->parentWidget()->height());
  EXPECT_FALSE(holds(test.cardTexts("c"), notEntitled.message));
  EXPECT_TRUE(test.shows("3 stills \u00b7 1 on this computer"));
  rest = test.button("group.downloadrest");
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->text(), "Download the other 2");

  // The third still's own button, its download held while the refusal still shows.
  QovButton* third = test.button("library.download.background-c");
  ASSERT_NE(third, nullptr);
  QTest::mouseClick(third, Qt::LeftButton);
  test.settle();
  third = test.button("library.download.background-c");
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(third->isEnabled()) << "its download runs";
  ViewTests::saveGrab(*test.view, "LibraryTabs", "background-pack-downloading-refused");
  test.step(*test.downloads);
  test.settle();
  EXPECT_TRUE(holds(test.cardTexts("c"), "On this computer"));
  EXPECT_EQ(test.named("library.download.background-c"), nullptr);
  EXPECT_TRUE(test.shows("3 stills \u00b7 2 on this computer"));
}

// Pressing a still puts it in the picture sheet: its title, its picture, no note.
TEST(BackgroundsTab, ClickingAStillOpensThePictureSheet) {
  BackgroundsStage test;
  test.store("backgrounds", backgrounds({background("hills"), background("sea")}));
  test.downloaded("background-sea", "p1", {"still.png"});
  test.show();
  test.openPack();
  auto* card = dynamic_cast<QAbstractButton*>(test.named("library.card.background-sea"));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->accessibleName(), "Look at Background sea");
  QTest::mouseClick(card, Qt::LeftButton);
  test.settle();
  const std::optional<QovVovividir::Look>& look = test.view->state().looking();
  ASSERT_TRUE(look.has_value());
  EXPECT_EQ(look->id, "background-sea");
  EXPECT_EQ(look->title, "Background sea");
  EXPECT_EQ(look->address, "https://cdn.example/sea.jpg");
  EXPECT_EQ(look->file, test.items / "background-sea" / "still.png");
  EXPECT_EQ(look->note, "");
  EXPECT_NE(test.view->sheet(), nullptr);
}

// Space on a focused Open button opens the pack; on the back button it returns to the grid.
TEST(BackgroundsTab, TheKeyboardOpensAPackAndGoesBack) {
  BackgroundsStage test;
  test.store("backgrounds", backgrounds({background("hills")}));
  test.show();
  const std::string id = test.board->groups->front().id;
  QWidget* open = test.named("library.open." + id);
  ASSERT_NE(open, nullptr);
  open->setFocus();
  QTest::keyClick(open, Qt::Key_Space);
  test.settle();
  EXPECT_EQ(test.view->state().openID.get(), id);
  QWidget* back = test.named("library.back");
  ASSERT_NE(back, nullptr);
  back->setFocus();
  QTest::keyClick(back, Qt::Key_Space);
  test.settle();
  EXPECT_EQ(test.view->state().openID.get(), std::nullopt);
  EXPECT_NE(test.named("library.open." + id), nullptr);
}

// A pack of 1,000 stills makes only the cards in view, so only their previews are asked for;
// an open item of another tab shows the grid.
TEST(BackgroundsTab, AThousandStillsMakeOnlyTheCardsInView) {
  BackgroundsStage test;
  test.store("backgrounds", backgrounds(stills(1000)));
  test.show();
  test.view->state().openID.set("pack-of-another-tab");
  test.settle();
  EXPECT_EQ(test.named("library.back"), nullptr);
  ASSERT_NE(test.grid(), nullptr);
  EXPECT_EQ(test.grid()->count(), 1u);
  test.openPack();
  const QovVovividir::LibraryColumns* grid = test.grid();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->count(), 1000u);
  EXPECT_GT(grid->made(), 0u);
  EXPECT_LT(grid->made(), 40u);
}

// Titles from the maker are shown as they are, as plain text: markup, path pieces, none at
// all or 10 kB of it, each card kept to its cell.
TEST(BackgroundsTab, OddTitlesShowAsPlainTextInTheirCells) {
  const std::string longTitle(10'000, 'x');
  const auto entry = [](const std::string& slug, const std::string& title) {
    return R"({"slug":")" + slug + R"(","title":")" + title +
           R"(","published_at":"p1","category":"Nature","thumbnail_url":"https://cdn.example/)" +
           slug + R"(.jpg"})";
  };
  BackgroundsStage test;
  test.store("backgrounds", backgrounds({entry("marked", "<b>a/../b</b>"), entry("blank", ""),
                                         entry("long", longTitle)}));
  test.show();
  test.openPack();
  const struct {
    const char* slug;
    std::string title;
  } cases[] = {{"marked", "<b>a/../b</b>"}, {"blank", ""}, {"long", longTitle}};
  const QovVovividir::LibraryColumns* grid = test.grid();
  ASSERT_NE(grid, nullptr);
  const int cellWidth = grid->width() / QovVovividir::LibraryColumns::columnsFor(grid->width());
  for (const auto& each : cases) {
    SCOPED_TRACE(each.slug);
    auto* card = dynamic_cast<QAbstractButton*>(
        test.named(std::string("library.card.background-") + each.slug));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->accessibleName().toStdString(), "Look at " + each.title);
    EXPECT_LE(card->width(), cellWidth);
    bool titled = false;
    for (auto* line : card->findChildren<QWidget*>()) {
      if (auto* text = dynamic_cast<QovVovividir::OneLineText*>(line))
        titled = titled || text->text().toStdString() == each.title;
    }
    EXPECT_TRUE(titled);
  }
  for (QLabel* label : test.view->findChildren<QLabel*>())
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

}  // namespace

namespace {

// The tab over the church's real studio: a still on this computer offers the use buttons, and
// using it puts it in the chosen scene.
class BackgroundsTabRig : public RigFixtures::RigTest {
 protected:
  void SetUp() override {
    SceneCore::Scene welcome = ShowBuilders::scene("welcome");
    welcome.name = "Welcome";
    SceneCore::SceneSetup setup;
    setup.scenes = std::vector<SceneCore::Scene>{welcome};
    saveShow(setup);
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));

    const auto library = maker.folder / "Library";
    const auto root = library / "c1";
    const auto items = root / "items";
    std::filesystem::create_directories(items / "background-hills");
    std::ofstream(root / "backgrounds.json")
        << backgrounds({background("hills"), background("sea")});
    std::ofstream(items / "background-hills" / ".version") << "p1";
    QImage still(64, 36, QImage::Format_RGB32);
    still.fill(Qt::darkCyan);
    ASSERT_TRUE(
        still.save(QString::fromStdString((items / "background-hills" / "still.png").string())));
    board = Studio::LibraryBoard::make(
        main, BrevaneLibrary::ContentLibrary("c1", maker.api, library), {held, held});
    shelf = Studio::CountdownShelf::make(
        main, BrevaneLibrary::RozuvaPictures("c1", maker.api, library), std::nullopt, {held, held});
    view = std::make_unique<LibraryView>(
        LibraryView::Inputs{main, board, shelf, rig.get(), signInAgain},
        LibraryView::Bodies{{LibraryState::Tab::backgrounds, QovVovividir::makeBackgroundsTab}});
    view->resize(1200, 720);
    view->state().show(LibraryState::Tab::backgrounds);
    view->state().openID.set(board->groups->front().id);
    view->show();
    settle();
  }
  // The page ends its watch of the studio before it goes; the held work is dropped unrun.
  void TearDown() override {
    view.reset();
    held->drop();
    RigTest::TearDown();
  }
  void settle() {
    for (int round = 0; round < 4; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }
  QWidget* named(const std::string& name) const {
    QWidget* found = view->findChild<QWidget*>(QString::fromStdString(name));
    return found != nullptr && found->isVisibleTo(view.get()) ? found : nullptr;
  }

  LibraryTests::LibraryServer maker;
  std::shared_ptr<TestSupport::HeldWork> held = std::make_shared<TestSupport::HeldWork>();
  std::shared_ptr<Studio::LibraryBoard> board;
  std::shared_ptr<Studio::CountdownShelf> shelf;
  Platform::Observable<QovVovividir::SignInAction> signInAgain{QovVovividir::SignInAction()};
  std::unique_ptr<LibraryView> view;
};

TEST_F(BackgroundsTabRig, AStillHereIsUsedInAScene) {
  EXPECT_EQ(named("library.download.background-hills"), nullptr);
  EXPECT_EQ(named("library.background-sea.use"), nullptr);
  EXPECT_NE(named("library.download.background-sea"), nullptr);
  EXPECT_NE(named("library.background-hills.next"), nullptr);
  auto* use = dynamic_cast<QToolButton*>(named("library.background-hills.use"));
  ASSERT_NE(use, nullptr);
  ASSERT_NE(use->menu(), nullptr);
  ASSERT_EQ(use->menu()->actions().size(), 1);
  EXPECT_EQ(use->menu()->actions().at(0)->text(), "Welcome");
  ViewTests::saveGrab(*view, "LibraryTabs", "background-pack-use");
  use->menu()->actions().at(0)->trigger();
  ASSERT_TRUE(eventually([&] { return view->state().used.get().has_value(); }));
  EXPECT_EQ(view->state().used.get(), "Background hills is in Welcome. It goes on air at a Take.");
}

}  // namespace
