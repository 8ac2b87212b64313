// The After screen over a church's real studio and a real clip flow: the sidebar's two pages,
// the notice over them while the Volunteer view is locked, and the rescans it asks for when the
// church goes live or stops, and when the app comes to the front.

#include "QovVovividir/After/Parts/AfterView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <memory>
#include <set>

#include "FlowRig.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/Session/VolunteerLock.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::AfterView;

class AfterViewTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetFixtures::SheetTest::SetUp();
    openReady();
  }
  void TearDown() override {
    view.reset();
    boardWork->drop();
    SheetFixtures::SheetTest::TearDown();
  }

  void makeView() {
    AfterView::Pages pages;
    // Stand-ins of the two pages, each named for what it stands for.
    pages.make = [this](Studio::Rig&, Studio::ClipsFlow&) {
      ++madeClipPages;
      auto* stand = new QLabel(QStringLiteral("clip-making page stand-in"));
      stand->setObjectName(QStringLiteral("makeStandIn"));
      return stand;
    };
    pages.recordings = [this](Studio::ClipsFlow&, std::function<void()> makeClips) {
      makeClipsAction = std::move(makeClips);
      auto* stand = new QLabel(QStringLiteral("recordings page stand-in"));
      stand->setObjectName(QStringLiteral("recordingsStandIn"));
      return stand;
    };
    view = std::make_unique<AfterView>(*rig, *flow, std::move(pages), &window);
    LiveTests::onCanvas(*view);
    view->setGeometry(0, 0, 1000, 640);
    view->show();
    settle();
  }

  // Whether a widget of that name is on the screen (a page left waits hidden for its deletion).
  bool shows(const char* name) const {
    for (const QWidget* found : view->findChildren<QWidget*>(QString::fromLatin1(name))) {
      if (found->isVisibleTo(view.get())) return true;
    }
    return false;
  }

  void press(const char* name) {
    auto* button = view->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }

  // Runs the board's held scans and the flow's queue until both are idle.
  void drainBoard() {
    do {
      flowRig.main.runUntilIdle();
    } while (boardWork->runOne());
  }

  // Whether the board began a scan since it was last drained.
  bool scanning() {
    settle();
    flowRig.main.runUntilIdle();
    return board->isScanning.get();
  }

  // The flow's clip service and file work are scripted: the test counts what it is asked.
  ClipFlowTests::FlowRig flowRig;
  std::shared_ptr<ClipFlowTests::HeldQueue> boardWork = flowRig.boardWork;
  std::shared_ptr<Studio::AfterBoard> board = flowRig.board;
  std::shared_ptr<Studio::ClipsFlow> flow = flowRig.flow;
  std::unique_ptr<AfterView> view;
  int madeClipPages = 0;
  std::function<void()> makeClipsAction;
};

TEST_F(AfterViewTest, OpensOnMakeClipsAndTheRecordingsPageLeadsBackToIt) {
  makeView();
  EXPECT_EQ(view->page(), AfterView::Page::make);
  EXPECT_TRUE(shows("makeStandIn"));
  EXPECT_EQ(madeClipPages, 1);
  ViewTests::saveGrab(*view, "After", "make-page");

  press("after.page.recordings");
  EXPECT_EQ(view->page(), AfterView::Page::recordings);
  EXPECT_TRUE(shows("recordingsStandIn"));
  EXPECT_FALSE(shows("makeStandIn"));
  ASSERT_TRUE(makeClipsAction);
  makeClipsAction();
  settle();
  EXPECT_EQ(view->page(), AfterView::Page::make);
  EXPECT_TRUE(shows("makeStandIn"));
  EXPECT_EQ(madeClipPages, 2) << "the clip-making page is made afresh";
}

TEST_F(AfterViewTest, TheLockCoversBothPagesAndUncoveringKeepsThePage) {
  makeView();
  press("after.page.recordings");
  ASSERT_TRUE(rig->lock().setPIN("2468"));
  rig->lock().lock();
  settle();
  EXPECT_TRUE(shows("after.locked"));
  EXPECT_FALSE(shows("recordingsStandIn"));
  EXPECT_FALSE(shows("after.page.make"));
  ViewTests::saveGrab(*view, "After", "locked");
  ASSERT_TRUE(rig->lock().unlock("2468", Platform::Date::now()));
  settle();
  EXPECT_FALSE(shows("after.locked"));
  EXPECT_TRUE(shows("recordingsStandIn"));
  EXPECT_EQ(view->page(), AfterView::Page::recordings);
}

// Showing the screen opens the flow, which scans the board; going live and ending each scan it
// again; showing it while live asks for nothing more than the opening's own scan.
TEST_F(AfterViewTest, GoingLiveAndEndingEachRescanTheBoard) {
  makeView();
  EXPECT_TRUE(scanning()) << "showing the screen opens the flow, which scans the board";
  drainBoard();
  EXPECT_FALSE(scanning());
  ASSERT_EQ(rig->session().goLiveAtOnce("", true, {}, false), std::nullopt);
  EXPECT_TRUE(scanning()) << "going live";
  drainBoard();
  endService();
  EXPECT_TRUE(scanning()) << "ending";
  drainBoard();

  view.reset();
  ASSERT_EQ(rig->session().goLiveAtOnce("", true, {}, false), std::nullopt);
  settle();
  EXPECT_FALSE(scanning());
  makeView();
  EXPECT_TRUE(scanning()) << "the opening's own scan";
  drainBoard();
  EXPECT_FALSE(scanning()) << "no scan for the live state the screen found";
}

// Each time the app comes to the front the flow asks the clip service again, also while the
// screen is locked; another flow, as another church's screen has, is opened when shown.
TEST_F(AfterViewTest, ComingToTheFrontAsksTheClipServiceAgain) {
  flowRig.sender->load();
  makeView();
  drainBoard();
  const std::size_t opened = flowRig.prechecks.size();
  EXPECT_GE(opened, 1u) << "showing the screen opens the flow";
  Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  settle();
  EXPECT_EQ(flowRig.prechecks.size(), opened) << "going to the back asks nothing";
  Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  settle();
  EXPECT_EQ(flowRig.prechecks.size(), opened + 1);

  ASSERT_TRUE(rig->lock().setPIN("2468"));
  rig->lock().lock();
  settle();
  Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
  settle();
  EXPECT_EQ(flowRig.prechecks.size(), opened + 2) << "locked";
  ASSERT_TRUE(rig->lock().unlock("2468", Platform::Date::now()));

  const auto another =
      Studio::ClipsFlow::make(flowRig.main, flowRig.sender, board, flowRig.outside());
  AfterView other(*rig, *another, {}, &window);
  other.show();
  settle();
  drainBoard();
  EXPECT_EQ(flowRig.prechecks.size(), opened + 3) << "another flow opens when shown";
  ASSERT_FALSE(flowRig.prechecks.empty());
  EXPECT_EQ(flowRig.prechecks.back().first, "c1");
}

}  // namespace
