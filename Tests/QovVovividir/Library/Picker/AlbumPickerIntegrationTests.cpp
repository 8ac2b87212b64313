#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AlbumPickerFixture.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/HeldWork.h"

namespace {

using namespace AlbumPickerTests;
using Strings = std::vector<std::string>;

const char* const suite = "AlbumPicker";

void press(QWidget* target) {
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

QLineEdit* searchOf(QWidget& picker) { return picker.findChild<QLineEdit*>("library.search"); }

// Each shelf shows its albums in the board's order, and the search finds an album by its title
// or a group of backgrounds by one of its stills, the filter following each key typed.
TEST(AlbumPickerOverTheBoard, TheSearchFindsAlbumsByTitleOrByABackgroundOfTheGroup) {
  PickerTest test;
  const struct {
    LibraryShelf shelf;
    const char* grab;
    Strings albums;
  } shelves[] = {
      {LibraryShelf::backgrounds, "albums-backgrounds",
       {"library.album.group-easter", "library.album.group-kind:Nature"}},
      {LibraryShelf::designs, "albums-designs",
       {"library.album.design-single", "library.album.design-triple"}},
      {LibraryShelf::packs, "albums-tolvaras",
       {"library.album.pack-bars", "library.album.pack-one", "library.album.pack-spare"}},
      {LibraryShelf::slides, "albums-sermon-slides", {"library.album.deck-slides-ready"}},
  };
  for (const auto& each : shelves) {
    SCOPED_TRACE(each.grab);
    const auto picker = test.picker(each.shelf);
    EXPECT_EQ(tileNames(*picker), each.albums);
    EXPECT_EQ(searchOf(*picker)->placeholderText().toStdString(),
              QovVovividir::pickerWords(each.shelf).prompt);
    ViewTests::saveGrab(*picker, suite, each.grab);
  }

  const auto picker = test.picker(LibraryShelf::backgrounds);
  const struct {
    const char* typed;
    Strings albums;
  } searches[] = {
      {"nat", {"library.album.group-kind:Nature"}},
      {"EASTER", {"library.album.group-easter"}},
      // The Easter group's name does not hold it; one of its stills does.
      {"background lily", {"library.album.group-easter"}},
      {"background n", {"library.album.group-kind:Nature"}},
      {"background", {"library.album.group-easter", "library.album.group-kind:Nature"}},
      {"", {"library.album.group-easter", "library.album.group-kind:Nature"}},
  };
  for (const auto& each : searches) {
    SCOPED_TRACE(each.typed);
    searchOf(*picker)->clear();
    QTest::keyClicks(searchOf(*picker), each.typed);
    test.settle();
    EXPECT_EQ(tileNames(*picker), each.albums);
    EXPECT_EQ(picker->state().search.get(), each.typed);
  }
  QTest::keyClicks(searchOf(*picker), "zzz");
  test.settle();
  EXPECT_TRUE(tileNames(*picker).empty());
  const auto* empty = picker->findChild<QLabel*>("librarypick.empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisibleTo(picker.get()));
  EXPECT_EQ(empty->text(), "Nothing by that name.");
}

// The search runs on the picker's worker: a key leaves the grid as it is until the worker has
// searched, and the grid ends on the newest text's albums whichever search the worker runs
// last. Searches still waiting when the picker goes are dropped.
TEST(AlbumPickerOverTheBoard, TheGridEndsOnTheNewestKeysAlbumsWhicheverSearchEndsLast) {
  PickerTest test;
  const Strings both{"library.album.group-easter", "library.album.group-kind:Nature"};
  const Strings easter{"library.album.group-easter"};
  {
    SCOPED_TRACE("two keys typed quickly");
    const auto picker = test.picker(LibraryShelf::backgrounds);
    QTest::keyClicks(searchOf(*picker), "background");
    test.settle();
    ASSERT_EQ(tileNames(*picker), both);
    QTest::keyClick(searchOf(*picker), ' ');
    test.drain();
    QTest::keyClick(searchOf(*picker), 'l');
    test.settle();
    EXPECT_EQ(tileNames(*picker), easter);
  }

  SCOPED_TRACE("the searches run newest first");
  const auto held = std::make_shared<TestSupport::HeldWork>();
  auto picker = test.picker(LibraryShelf::backgrounds, held);
  ASSERT_EQ(tileNames(*picker), both);
  for (const char key : std::string("lily")) {
    QTest::keyClick(searchOf(*picker), key);
    test.settle();
  }
  EXPECT_EQ(picker->state().search.get(), "lily");
  EXPECT_EQ(tileNames(*picker), both) << "the main thread does not search";
  ASSERT_GE(held->count(), 2u);
  held->run(held->count() - 1);
  test.settle();
  EXPECT_EQ(tileNames(*picker), easter);
  while (held->count() > 0) held->run(0);
  test.settle();
  EXPECT_EQ(tileNames(*picker), easter);
  // A key's search that finds nothing shows the empty shelf once it has run.
  QTest::keyClick(searchOf(*picker), 'z');
  test.settle();
  EXPECT_FALSE(picker->findChild<QLabel*>("librarypick.empty")->isVisibleTo(picker.get()));
  while (held->count() > 0) held->run(0);
  test.settle();
  EXPECT_TRUE(tileNames(*picker).empty());
  EXPECT_TRUE(picker->findChild<QLabel*>("librarypick.empty")->isVisibleTo(picker.get()));
  // Emptying the search shows every album at once.
  searchOf(*picker)->clear();
  test.settle();
  EXPECT_EQ(tileNames(*picker), both);
  EXPECT_EQ(held->count(), 0u);

  QTest::keyClick(searchOf(*picker), 'n');
  test.settle();
  ASSERT_EQ(held->count(), 1u);
  picker.reset();
  held->run(0);
  test.settle();
}

// Opening and closing an album keeps the search; the picks of the album are forgotten.
TEST(AlbumPickerOverTheBoard, TheSearchSurvivesAnAlbumOpenedAndClosed) {
  PickerTest test;
  const auto picker = test.picker(LibraryShelf::packs);
  QTest::keyClicks(searchOf(*picker), "bar");
  test.settle();
  ASSERT_EQ(tileNames(*picker), Strings{"library.album.pack-bars"});
  press(tile(*picker, "library.album.pack-bars"));
  test.settle();
  ASSERT_TRUE(test.choice->album.get());
  EXPECT_EQ(test.choice->album.get()->id, "pack-bars");
  EXPECT_FALSE(searchOf(*picker)->isVisibleTo(picker.get()));
  press(tile(*picker, "library.picture.pack-bars/2-up.png"));
  test.settle();
  EXPECT_EQ(test.choice->chosen.get().size(), 1u);

  press(button(*picker, "library.all"));
  test.settle();
  EXPECT_FALSE(test.choice->album.get());
  EXPECT_TRUE(test.choice->chosen.get().empty());
  EXPECT_EQ(searchOf(*picker)->text(), "bar");
  EXPECT_EQ(tileNames(*picker), Strings{"library.album.pack-bars"});
}

// What opening an album hands the caller, and how its pictures are drawn then.
TEST(AlbumPickerOverTheBoard, OpeningAnAlbumPreChoosesALonePictureAndTakesADeckWhole) {
  PickerTest test;
  const struct {
    LibraryShelf shelf;
    const char* album;
    std::size_t chosen;
    bool whole;
    bool wholeButton;
    const char* detail;
  } cases[] = {
      {LibraryShelf::designs, "design-single", 1, false, false, "On this computer"},
      {LibraryShelf::designs, "design-triple", 0, false, true, "On this computer"},
      {LibraryShelf::slides, "deck-slides-ready", 0, true, true, "On this computer"},
      // A group opens without a download, its stills to come when added.
      {LibraryShelf::backgrounds, "group-easter", 1, false, false, "Downloads when added"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.album);
    const auto picker = test.picker(each.shelf);
    press(tile(*picker, std::string("library.album.") + each.album));
    test.settle();
    EXPECT_EQ(test.downloads->count(), 0u);
    ASSERT_TRUE(test.choice->album.get());
    EXPECT_EQ(test.choice->album.get()->id, each.album);
    EXPECT_EQ(test.choice->chosen.get().size(), each.chosen);
    EXPECT_EQ(test.choice->whole.get(), each.whole);
    EXPECT_EQ(button(*picker, "library.whole") != nullptr, each.wholeButton);
    for (const auto& [at, shown] : picker->grid().made()) {
      EXPECT_EQ(shown->isSelected(), each.whole || each.chosen == 1);
      EXPECT_EQ(badgeOn(*shown), each.chosen == 1 ? "\u2713 Chosen" : "");
      EXPECT_EQ(shown->detailLine().text().toStdString(), each.detail);
      const auto accessible = QAccessible::queryAccessibleInterface(shown);
      ASSERT_NE(accessible, nullptr);
      EXPECT_EQ(accessible->text(QAccessible::Value), shown->isSelected() ? "Chosen" : "");
    }
    if (each.whole) {
      auto* whole = dynamic_cast<QovVovividir::QovButton*>(button(*picker, "library.whole"));
      ASSERT_NE(whole, nullptr);
      EXPECT_EQ(whole->text(), "Add the whole deck");
      EXPECT_EQ(whole->symbol(), "checkmark");
      EXPECT_EQ(whole->buttonStyle().kind, QovVovividir::QovButtonStyle::Kind::primary);
      ViewTests::saveGrab(*picker, suite, "deck-whole");
      // A slide pressed leaves only it chosen.
      press(tile(*picker, "library.picture.deck-slides-ready/2.png"));
      test.settle();
      EXPECT_FALSE(test.choice->whole.get());
      ASSERT_EQ(test.choice->chosen.get().size(), 1u);
      EXPECT_EQ(test.choice->chosen.get()[0].id, "deck-slides-ready/2.png");
      EXPECT_EQ(whole->buttonStyle().kind, QovVovividir::QovButtonStyle::Kind::secondary);
      EXPECT_EQ(whole->symbol(), "square.stack");
    }
    if (each.chosen == 1 && each.shelf == LibraryShelf::designs) {
      ViewTests::saveGrab(*picker, suite, "design-one-chosen");
    }
    press(button(*picker, "library.all"));
    test.settle();
  }
}

// Picked pictures carry their place in the order of picking; dropping one moves the later ones
// up, and a refresh that takes a chosen picture away does the same.
TEST(AlbumPickerOverTheBoard, BadgesCountThePicksInOrderAndFollowDropsAndRefreshes) {
  PickerTest test;
  const auto picker = test.picker(LibraryShelf::packs);
  press(tile(*picker, "library.album.pack-bars"));
  test.settle();
  const std::string stem = "library.picture.pack-bars/";
  const auto badges = [&] {
    Strings each;
    for (const char* name : {"2-up.png", "lower-third-left.png", "welcome-bar.png"}) {
      LibraryTile* shown = tile(*picker, stem + name);
      each.push_back(shown != nullptr ? badgeOn(*shown) : "gone");
    }
    return each;
  };
  for (const char* name : {"welcome-bar.png", "2-up.png", "lower-third-left.png"}) {
    press(tile(*picker, stem + name));
    test.settle();
  }
  EXPECT_EQ(badges(), (Strings{"\u2713 2nd", "\u2713 3rd", "\u2713 1st"}));
  ViewTests::saveGrab(*picker, suite, "album-ordinals");

  press(tile(*picker, stem + "welcome-bar.png"));
  test.settle();
  EXPECT_EQ(badges(), (Strings{"\u2713 1st", "\u2713 2nd", ""}));
  EXPECT_FALSE(tile(*picker, stem + "welcome-bar.png")->isSelected());

  // The pack's second pick goes from this computer and the board reads the folder again.
  fs::remove(test.items / "pack-bars" / "2-up.png");
  test.board->reload();
  test.settle();
  EXPECT_EQ(badges(), (Strings{"gone", "\u2713 Chosen", ""}));
  ASSERT_EQ(test.choice->chosen.get().size(), 1u);
  EXPECT_EQ(test.choice->chosen.get()[0].id, "pack-bars/lower-third-left.png");
  EXPECT_EQ(button(*picker, "library.whole") != nullptr, true);

  // With one picture left the whole-album button goes.
  fs::remove(test.items / "pack-bars" / "welcome-bar.png");
  test.board->reload();
  test.settle();
  EXPECT_EQ(button(*picker, "library.whole"), nullptr);
}

// An album with nothing here downloads first: meanwhile only its tile spins and no album can be
// pressed; then it opens, or stays closed with the maker's refusal until pressed again.
TEST(AlbumPickerOverTheBoard, AnAlbumDownloadsBeforeItOpensAndARefusalLeavesItClosed) {
  PickerTest test;
  test.live.signInAgain.set(QovVovividir::SignInAction([] {}));
  const auto picker = test.picker(LibraryShelf::packs);
  EXPECT_GT(test.checks->count(), 0u) << "coming on screen checks the stale library";
  const auto spinning = [&] {
    Strings names;
    for (const std::string album : {"pack-bars", "pack-one", "pack-spare"}) {
      LibraryTile* shown = tile(*picker, "library.album." + album);
      EXPECT_NE(shown, nullptr);
      if (shown == nullptr) continue;
      if (shown->isEnabled()) names.push_back("enabled " + album);
      if (shown->findChild<QWidget*>("library.busy") != nullptr) names.push_back("busy " + album);
    }
    return names;
  };

  const struct {
    const char* name;
    int status;
    const char* body;
    const char* problem;
  } refusals[] = {
      {"refused-403", 403, R"({"error":{"code":"not_entitled","message":"Not in your plan."}})",
       "Not in your plan."},
      {"refused-401", 401, R"({"error":{"code":"expired"}})",
       "Your sign-in has expired. Sign in again."},
  };
  for (const auto& each : refusals) {
    SCOPED_TRACE(each.name);
    press(tile(*picker, "library.album.pack-one"));
    test.settle();
    EXPECT_EQ(picker->state().opening.get(), "pack-one");
    EXPECT_EQ(spinning(), Strings{"busy pack-one"});
    // Pressing another album meanwhile does nothing.
    press(tile(*picker, "library.album.pack-spare"));
    test.settle();
    EXPECT_EQ(picker->state().opening.get(), "pack-one");
    ViewTests::saveGrab(*picker, suite, "downloading");

    test.server.answer(packDownload, reply(each.status, each.body));
    test.finishDownloads();
    EXPECT_FALSE(test.choice->album.get());
    EXPECT_FALSE(picker->state().opening.get());
    const auto* problem = picker->findChild<QLabel*>("library.problem");
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->isVisibleTo(picker.get()));
    EXPECT_EQ(problem->text(), each.problem);
    EXPECT_NE(button(*picker, "signin.again"), nullptr);
    EXPECT_EQ(spinning(), (Strings{"enabled pack-bars", "enabled pack-one", "enabled pack-spare"}));
    ViewTests::saveGrab(*picker, suite, each.name);
  }

  // Pressed again, the message goes and the download starts anew, and this time it opens.
  test.servePack();
  const int asked = test.server.requestCount(packDownload);
  press(tile(*picker, "library.album.pack-one"));
  test.settle();
  EXPECT_FALSE(picker->findChild<QLabel*>("library.problem")->isVisibleTo(picker.get()));
  test.finishDownloads();
  ASSERT_TRUE(test.choice->album.get());
  EXPECT_EQ(test.choice->album.get()->id, "pack-one");
  ASSERT_EQ(test.choice->chosen.get().size(), 1u);
  EXPECT_TRUE(test.choice->chosen.get()[0].file);
  EXPECT_GT(test.server.requestCount(packDownload), asked);
}

// The picker may go while its download runs: the download still hands the caller the album,
// as the board describes it then, or as pressed when the listing lost it meanwhile.
TEST(AlbumPickerOverTheBoard, ADownloadEndingAfterThePickerWentStillOpensTheAlbum) {
  for (const bool vanishes : {false, true}) {
    SCOPED_TRACE(vanishes ? "the album left the listing" : "the album is listed");
    PickerTest test;
    auto picker = test.picker(LibraryShelf::packs);
    const Studio::LibraryAlbum pressed = test.board->albums(LibraryShelf::packs)[1];
    press(tile(*picker, "library.album.pack-one"));
    test.settle();
    picker.reset();
    test.settle();
    if (vanishes) test.store("tolvaras", packs({pack("bars", "3")}));
    test.servePack();
    test.finishDownloads();
    ASSERT_TRUE(test.choice->album.get());
    EXPECT_EQ(test.choice->album.get()->id, "pack-one");
    EXPECT_EQ(test.choice->album.get()->title, pressed.title);
    EXPECT_EQ(test.choice->chosen.get().size(), vanishes ? 0u : 1u);
  }
}

// A download that never ends keeps its spinner and the other albums disabled; closing the
// picker then is safe, and so is the board going with the download still held.
TEST(AlbumPickerOverTheBoard, ADownloadThatNeverEndsCanBeLeftBehind) {
  PickerTest test;
  auto picker = test.picker(LibraryShelf::packs);
  press(tile(*picker, "library.album.pack-one"));
  test.settle();
  test.settle();
  EXPECT_NE(tile(*picker, "library.album.pack-one")->findChild<QWidget*>("library.busy"), nullptr);
  EXPECT_FALSE(tile(*picker, "library.album.pack-bars")->isEnabled());
  picker.reset();
  test.board.reset();
  test.settle();
  EXPECT_FALSE(test.choice->album.get());
}

// The keyboard alone opens an album, goes back, and reaches the search and its clear button.
TEST(AlbumPickerOverTheBoard, TheKeyboardOpensAlbumsGoesBackAndClearsTheSearch) {
  PickerTest test;
  const auto picker = test.picker(LibraryShelf::designs);
  picker->activateWindow();
  test.settle();
  ASSERT_TRUE(picker->isActiveWindow());
  // From the last album, the focus goes round to the search.
  tile(*picker, "library.album.design-triple")->setFocus();
  for (int presses = 0; presses < 8; ++presses) {
    if (QApplication::focusWidget()->objectName() == "library.search") break;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "library.search");
  QTest::keyClicks(QApplication::focusWidget(), "triple");
  test.settle();
  EXPECT_EQ(picker->state().search.get(), "triple");
  QAbstractButton* clear = button(*picker, "library.search.clear");
  ASSERT_NE(clear, nullptr);
  press(clear);
  test.settle();
  EXPECT_EQ(picker->state().search.get(), "");
  EXPECT_EQ(button(*picker, "library.search.clear"), nullptr);

  LibraryTile* triple = tile(*picker, "library.album.design-triple");
  ASSERT_NE(triple, nullptr);
  triple->setFocus();
  QTest::keyClick(triple, Qt::Key_Space);
  test.settle();
  ASSERT_TRUE(test.choice->album.get());
  EXPECT_EQ(test.choice->album.get()->id, "design-triple");
  QAbstractButton* all = button(*picker, "library.all");
  ASSERT_NE(all, nullptr);
  all->setFocus();
  QTest::keyClick(all, Qt::Key_Space);
  test.settle();
  EXPECT_FALSE(test.choice->album.get());
}

// A shelf of thousands makes only the tiles in view, whatever the titles and ids hold, and
// follows the search as it is typed. The main thread's longest wait for a key is written out.
TEST(AlbumPickerOverTheBoard, AShelfOfThousandsMakesOnlyTheTilesInView) {
  PickerTest test;
  const std::string strange = "a/b\x01\t\n" + std::string(10'000, 'x') + "/../c";
  nlohmann::json listing{{"version", "n2"}, {"designs", nlohmann::json::array()}};
  for (int at = 0; at < 5000; ++at) {
    listing["designs"].push_back({{"id", "d" + std::to_string(at)},
                                  {"title", "Design d" + std::to_string(at)}});
  }
  listing["designs"].push_back({{"id", strange}, {"title", "Long " + strange}});
  test.store("designs", listing.dump());
  test.board->reload();
  const auto picker = test.picker(LibraryShelf::designs);
  const std::size_t inView = picker->grid().made().size();
  EXPECT_GT(inView, 0u);
  EXPECT_LE(inView, 10u * QovVovividir::TileGrid::columns);

  QScrollBar* bar = picker->grid().verticalScrollBar();
  bar->setValue(bar->maximum());
  test.settle();
  EXPECT_LE(picker->grid().made().size(), 10u * QovVovividir::TileGrid::columns);
  LibraryTile* last = tile(*picker, "library.album.design-" + strange);
  ASSERT_NE(last, nullptr);
  LibraryTile* before = tile(*picker, "library.album.design-d4999");
  ASSERT_NE(before, nullptr);
  // Its title keeps to one line, so the tile is as high as its neighbour.
  EXPECT_EQ(last->height(), before->height());
  EXPECT_EQ(last->text().toStdString(), "Long " + strange);

  std::chrono::steady_clock::duration longest{};
  for (const char key : std::string("d4999")) {
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(searchOf(*picker), key);
    test.settle();
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
  }
  EXPECT_EQ(tileNames(*picker), Strings{"library.album.design-d4999"});
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(longest).count();
  std::printf("Longest wait for a key over 5001 albums: %lld ms\n",
              static_cast<long long>(milliseconds));
  testing::Test::RecordProperty("longestKeyMilliseconds", static_cast<int>(milliseconds));
}

}  // namespace
