/*
 * Checks the life of the single browse window: BrowseWindow::open() makes it, brings it forward or
 * turns it to another source or layer, and shown() gives the current one or null. Whether a page
 * runs serves as the evidence of what the window holds on to, since no scene shows these pages.
 * The window is shared by the whole process, so each test must leave none behind for the next.
 */
#include "QovVovividir/Layers/Browse/BrowseWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <string>

#include "QovVovividir/Live/Sheets/SheetFixture.h"

namespace {

using QovVovividir::BrowseWindow;
using StreamBase::LayerID;
using StreamBase::SourceID;

const SourceID notices("page");
// The blank name this source gets in SetUp() leads to the title "Browse web page".
const SourceID giving("giving");

// The church's studio with two web pages no scene shows: only the browse window keeps one
// running.
class BrowseWindowTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    using InputActionsFixtures::record;
    using InputActionsFixtures::withUrl;
    auto inputs = RigFixtures::churchInputs();
    inputs.push_back(withUrl(record("page", "Notices page", RigFixtures::Kind::webPage),
                             "https://notices.example.org/"));
    inputs.push_back(withUrl(record("giving", "", RigFixtures::Kind::webPage), "https://give.example.org/"));
    // Both healths are in place before open() builds the studio, so the two pages count as
    // receiving from the start.
    maker->healths.insert_or_assign(notices, StreamBase::InputHealth::receiving());
    maker->healths.insert_or_assign(giving, StreamBase::InputHealth::receiving());
    open(inputs);
    settle();
  }
  void TearDown() override {
    if (BrowseWindow* browse = BrowseWindow::shown()) browse->close();
    // Deferred deletions otherwise wait for an event loop. Delivering them here destroys the
    // closed window before the base fixture takes down the rig it was opened with.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SheetTest::TearDown();
  }

  static int browseWindows() {
    int count = 0;
    for (QWidget* each : QApplication::topLevelWidgets()) {
      // A closed window stays among the top-level widgets until it is deleted, so only visible
      // ones are counted.
      if (each->objectName() == "browse" && each->isVisible()) ++count;
    }
    return count;
  }
};

TEST_F(BrowseWindowTest, OpeningShowsTheOneWindowAndKeepsThePageRunning) {
  BrowseWindow::open(*rig, notices, std::nullopt);
  BrowseWindow* browse = BrowseWindow::shown();
  ASSERT_NE(browse, nullptr);
  EXPECT_TRUE(browse->isVisible());
  EXPECT_TRUE(browse->isWindow());
  EXPECT_EQ(browse->windowTitle().toStdString(), "Browse Notices page");
  EXPECT_EQ(browse->size(), QSize(1180, 800));
  EXPECT_EQ(browse->minimumSize(), QSize(640, 480));
  EXPECT_EQ(browse->source(), notices);
  EXPECT_EQ(browse->layer(), std::nullopt);
  EXPECT_TRUE(eventually([&] { return rig->inputs().isRunning(notices); }))
      << "browsed, the page runs though no scene shows it";

  BrowseWindow::open(*rig, giving, LayerID("giving-layer"));
  EXPECT_EQ(BrowseWindow::shown(), browse) << "one window for the whole application";
  EXPECT_EQ(browseWindows(), 1);
  EXPECT_EQ(browse->windowTitle().toStdString(), "Browse web page") << "a source with a blank name";
  EXPECT_TRUE(eventually([&] { return rig->inputs().isRunning(giving); }));
  EXPECT_TRUE(eventually([&] { return !rig->inputs().isRunning(notices); }))
      << "the page browsed before is no longer kept running";
}

TEST_F(BrowseWindowTest, ReopeningWhatItShowsOnlyBringsItForwardAndAnythingElseStartsAnew) {
  BrowseWindow::open(*rig, notices, LayerID("notices-layer"));
  BrowseWindow* browse = BrowseWindow::shown();
  ASSERT_NE(browse, nullptr);
  // The size and title serve as marks: a fresh start would put back 1180 × 800 and "Browse Notices
  // page", so their survival shows that nothing was set up again.
  browse->resize(900, 600);
  browse->setWindowTitle("Renamed meanwhile");

  BrowseWindow::open(*rig, notices, LayerID("notices-layer"));
  EXPECT_EQ(browse->size(), QSize(900, 600));
  EXPECT_EQ(browse->windowTitle().toStdString(), "Renamed meanwhile");

  // Another layer of the same page counts as something else.
  BrowseWindow::open(*rig, notices, std::nullopt);
  EXPECT_EQ(browse->size(), QSize(1180, 800));
  EXPECT_EQ(browse->windowTitle().toStdString(), "Browse Notices page");
  EXPECT_EQ(browse->layer(), std::nullopt);
}

TEST_F(BrowseWindowTest, ClosingForgetsTheWindowAndLetsThePageStop) {
  BrowseWindow::open(*rig, notices, std::nullopt);
  // A QPointer turns null when its object is destroyed, which lets the test tell closing from
  // deletion.
  QPointer<BrowseWindow> first = BrowseWindow::shown();
  ASSERT_TRUE(eventually([&] { return rig->inputs().isRunning(notices); }));

  ASSERT_FALSE(first.isNull());
  first->close();
  // The window is forgotten as soon as it closes, before its deletion is delivered below, so an
  // open() in between would not pick up the dying one.
  EXPECT_EQ(BrowseWindow::shown(), nullptr);
  EXPECT_TRUE(eventually([&] { return !rig->inputs().isRunning(notices); }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull());

  BrowseWindow::open(*rig, notices, std::nullopt);
  ASSERT_NE(BrowseWindow::shown(), nullptr) << "the next open makes a new window";
  EXPECT_EQ(BrowseWindow::shown()->source(), notices);
  EXPECT_EQ(browseWindows(), 1);
}

}  // namespace
