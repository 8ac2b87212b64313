/*
 * Drives the strip of shelf tabs over an observable shelf that the test owns. A press writes the
 * shelf at once, while the strip marks its current tab from that shelf once the main queue has
 * run, so the tests run the queue before they look at the tabs. This works in both directions: the
 * caller may set the shelf itself, and the strip follows.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Picker/LibraryShelfTabs.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::LibraryShelfTabs;
using Studio::LibraryShelf;
namespace Theme = QovVovividir::Theme;

// In the order of Studio::allLibraryShelves; the tests use one index for the name, the shelf and
// the tab.
const char* const tabNames[] = {"library.tab.Backgrounds", "library.tab.My designs",
                                "library.tab.Tolvaras", "library.tab.Sermon slides"};

// The strip over a shelf the test holds, as a picker's caller holds it, with every write of
// the shelf counted.
struct TabsStage : ViewTests::CanvasStage {
  Platform::ManualMainQueue main;
  Platform::Observable<LibraryShelf> shelf{LibraryShelf::packs};
  std::vector<LibraryShelf> changes;
  // Declared after the shelf it watches and the list it fills, so both exist when it starts and
  // outlive it. The starting shelf is not reported, only later changes.
  Platform::Observation watch = shelf.observe([this](LibraryShelf now) { changes.push_back(now); });
  LibraryShelfTabs* tabs = new LibraryShelfTabs(main, shelf);

  TabsStage() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(tabs);
    resize(520, 52);
  }

  // Finds a tab by its object name, not its position, so the order of the tabs can be checked
  // separately.
  QAbstractButton* tab(int at) const {
    return tabs->findChild<QAbstractButton*>(tabNames[at]);
  }
  // Returns every checked tab, so that two marked at once, or none, fail as clearly as the wrong
  // one.
  std::vector<std::string> current() const {
    std::vector<std::string> checked;
    for (int at = 0; at < 4; ++at) {
      if (tab(at)->isChecked()) checked.push_back(tab(at)->objectName().toStdString());
    }
    return checked;
  }
  // The colour a little inside the tab's left end, half way down: its box or the canvas.
  QColor behind(const QImage& picture, int at) const {
    // Three points in from the left and at half height, which is meant to miss the words. The
    // point is mapped to the stage because the picture is of the whole stage.
    return picture.pixelColor(tab(at)->mapTo(this, QPoint(3, tab(at)->height() / 2)));
  }
};

TEST(LibraryShelfTabs, FourTabsInTheShelvesOrderWithTheirWords) {
  TabsStage stage;
  stage.present();
  int left = -1;
  const char* const words[] = {"Backgrounds", "My designs", "Tolvaras", "Sermon slides"};
  for (int at = 0; at < 4; ++at) {
    SCOPED_TRACE(tabNames[at]);
    QAbstractButton* tab = stage.tab(at);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->text(), words[at]);
    EXPECT_EQ(tab->height(), 28);
    EXPECT_GT(tab->x(), left);
    if (at > 0) {
      // QRect's right() is the last column inside the tab, so 1 more is its edge and the other 2
      // are the gap between tabs.
      EXPECT_EQ(tab->x(), stage.tab(at - 1)->geometry().right() + 1 + 2);
    }
    left = tab->x();
  }
  // Looks through all descendants, so an extra button anywhere in the strip is noticed.
  EXPECT_EQ(stage.tabs->findChildren<QAbstractButton*>().size(), 4);
}

TEST(LibraryShelfTabs, ExactlyTheCallersShelfIsCurrent) {
  TabsStage stage;
  stage.present();
  // The stage starts on packs, at index 2, so this order makes each set a real change, the last
  // one included.
  for (int at : {0, 3, 1, 2}) {
    SCOPED_TRACE(tabNames[at]);
    stage.shelf.set(Studio::allLibraryShelves[static_cast<std::size_t>(at)]);
    stage.main.runUntilIdle();
    EXPECT_EQ(stage.current(), std::vector<std::string>{tabNames[at]});
    const char* const grabs[] = {"tabs-backgrounds", "tabs-designs", "tabs-tolvaras",
                                 "tabs-slides"};
    const QImage picture = ViewTests::savedGrab(stage, "AlbumPicker", grabs[at]);
    for (int other = 0; other < 4; ++other) {
      // Checks the drawn box as well as the checked state: only the current tab has the hover
      // colour behind it.
      EXPECT_EQ(stage.behind(picture, other), other == at ? Theme::hover() : Theme::canvas())
          << tabNames[other];
    }
  }
}

TEST(LibraryShelfTabs, PressingATabWritesItsShelfAndNothingElse) {
  TabsStage stage;
  stage.present();
  QTest::mouseClick(stage.tab(1), Qt::LeftButton);
  EXPECT_EQ(stage.shelf.get(), LibraryShelf::designs);
  // Exactly one write for one press, read before the queue has run.
  EXPECT_EQ(stage.changes, std::vector<LibraryShelf>{LibraryShelf::designs});
  stage.main.runUntilIdle();
  EXPECT_EQ(stage.current(), std::vector<std::string>{tabNames[1]});

  // The current tab again: the same shelf, which is no change, and the same picture.
  const QImage before = ViewTests::savedGrab(stage, "AlbumPicker", "tabs-before-again");
  QTest::mouseClick(stage.tab(1), Qt::LeftButton);
  stage.main.runUntilIdle();
  EXPECT_EQ(stage.shelf.get(), LibraryShelf::designs);
  EXPECT_EQ(stage.changes.size(), 1u);
  EXPECT_EQ(stage.current(), std::vector<std::string>{tabNames[1]});
  // The two pictures must match point for point, so a second press leaves no trace in the look
  // either.
  EXPECT_EQ(ViewTests::savedGrab(stage, "AlbumPicker", "tabs-after-again"), before);

  // By keys as well: Space on a focused tab presses it.
  stage.tab(3)->setFocus();
  QTest::keyClick(stage.tab(3), Qt::Key_Space);
  EXPECT_EQ(stage.shelf.get(), LibraryShelf::slides);
  stage.main.runUntilIdle();
  EXPECT_EQ(stage.current(), std::vector<std::string>{tabNames[3]});
}

}  // namespace
