/*
 * Checks what the Live and Next monitors tell the operator over a real studio: badges, border
 * colours, scene names and the overlay on Next. openBlock() starts each test from one known state,
 * with "notices" on air, "worship" in Next and the layer list on the Live scene. A test then
 * changes the studio through its session, setup, switcher, board or layers and reads the widgets.
 * The block is never told of a change directly, so settle() must come between the change and the
 * checks.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Live/Take/MonitorsBlock.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Setup/SetupAnswers.h"

namespace {

using namespace RigFixtures;
using QovVovividir::Badge;
using QovVovividir::MonitorsBlock;
using QovVovividir::MonitorView;
using QovVovividir::OneLineText;
namespace Theme = QovVovividir::Theme;

// Keeps the block beside the rig it was built over; openBlock() is called by the test itself, not
// by SetUp.
class MonitorsBlockTest : public RigTest {
 protected:
  void openBlock() {
    // The show is saved before the studio opens, so that the studio finds its scenes when it
    // loads.
    saveShow(LiveKeysFixtures::keyShow());
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
    LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);
    // With the list on the Live scene the block has no cause to make an overlay, so the overlay
    // test starts with none.
    rig->layers().showList(false);
    // The slot's overlay here is a plain widget: the placement overlay is another view's.
    block = std::make_unique<MonitorsBlock>(main, *rig, false, [this] {
      // Counted so that a test can tell an overlay that was kept from one that was made again.
      ++overlaysMade;
      auto* overlay = new QWidget;
      overlay->setObjectName(QStringLiteral("placing.next"));
      return overlay;
    });
    LiveTests::onCanvas(*block);
    // A fixed size gives the header a known width for the test of the long name. The block must
    // also be shown, since badges count only when visible.
    block->resize(1100, 300);
    block->show();
    settle();
  }

  void TearDown() override {
    // The block refers to *rig, so it is destroyed before the base class takes the rig down.
    block.reset();
    RigTest::TearDown();
  }

  void settle() {
    // The studio's queue runs first, as its work may ask widgets to change; Qt's events then carry
    // out the layout and drawing.
    main.runUntilIdle();
    QApplication::processEvents();
  }

  // The visible badges over a monitor, in their order.
  static std::vector<const Badge*> badgesOver(const MonitorView& monitor) {
    std::vector<const Badge*> found;
    // The kit's labels carry no meta-object of their own: found as widgets, then cast.
    for (const QWidget* part : monitor.parentWidget()->findChildren<QWidget*>()) {
      const auto* badge = dynamic_cast<const Badge*>(part);
      if (badge && badge->isVisible()) found.push_back(badge);
    }
    return found;
  }

  static std::vector<std::string> badges(const MonitorView& monitor) {
    std::vector<std::string> texts;
    for (const Badge* badge : badgesOver(monitor)) texts.push_back(badge->text().toStdString());
    return texts;
  }

  std::string sceneName(const char* id) const {
    const auto* line =
        dynamic_cast<const OneLineText*>(block->findChild<QWidget*>(QString::fromLatin1(id)));
    EXPECT_NE(line, nullptr) << id;
    // A missing line gives "(none)", which matches no expected name, not even the empty one, and
    // spares the test a null pointer.
    return line ? line->text().toStdString() : std::string("(none)");
  }

  std::unique_ptr<MonitorsBlock> block;
  int overlaysMade = 0;
};

TEST_F(MonitorsBlockTest, TheLiveSideTurnsRedTheMomentAServiceRunsAndBackWhenItEnds) {
  openBlock();
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> liveBadges;
    QColor liveBorder;
  };
  // The steps build on one another: the second starts the service that the third ends, so they
  // cannot be reordered or run alone.
  const std::vector<Step> steps = {
      {"before the service", [] {}, {"Not live yet"}, Theme::hairline()},
      {"recording",
       [&] { ASSERT_EQ(rig->session().goLive("Sunday", true, {}, false, false), std::nullopt); },
       {"LIVE"}, Theme::red()},
      {"ended",
       [&] {
         // end() reports through its callback, so the step waits for it; checking the badges
         // sooner could still find "LIVE".
         bool ended = false;
         rig->session().end([&] { ended = true; });
         ASSERT_TRUE(eventually([&] { return ended; }));
       },
       {"Not live yet"}, Theme::hairline()},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    settle();
    EXPECT_EQ(badges(block->liveMonitor()), step.liveBadges);
    EXPECT_EQ(block->liveMonitor().border(), step.liveBorder);
    // The Next side is checked again at each step to show that a service starting or ending leaves
    // it alone.
    EXPECT_EQ(badges(block->nextMonitor()), std::vector<std::string>{"NEXT"});
    EXPECT_EQ(block->nextMonitor().border(), Theme::amber());
    EXPECT_EQ(sceneName("monitor.next.scene"), "worship");
    EXPECT_EQ(sceneName("monitor.live.scene"), "notices");
    if (std::string(step.what) == "before the service") {
      ViewTests::saveGrab(*block, "Live", "monitors before the service");
    } else if (std::string(step.what) == "recording") {
      ViewTests::saveGrab(*block, "Live", "monitors during the service");
    }
  }
  // The object names must lead to the very widgets that the accessors return, since other lookups
  // go by name.
  EXPECT_EQ(block->findChild<QWidget*>(QStringLiteral("monitor.next")), &block->nextMonitor());
  EXPECT_EQ(block->findChild<QWidget*>(QStringLiteral("monitor.live")), &block->liveMonitor());
}

TEST_F(MonitorsBlockTest, OnlyAChurchWhoseOtherDeviceStreamsIsToldTheLiveMonitorRecordsOnly) {
  openBlock();
  using Studio::SetupAnswers;
  struct Case {
    const char* what;
    SetupAnswers::Sender sender;
    bool recordsOnly;
  };
  const std::vector<Case> cases = {
      {"another device streams", SetupAnswers::Sender::somethingElse, true},
      {"this computer streams", SetupAnswers::Sender::tessary, false},
  };
  // Both cases use one block, so the second also shows that the badge goes away again when the
  // answer changes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rig->setup().answer({SetupAnswers::Switching::severalCameras, false, c.sender}, false);
    settle();
    // The badge exists in both cases and is merely hidden in one, so it is found by name and then
    // asked whether it is visible.
    auto* badge =
        dynamic_cast<Badge*>(block->findChild<QWidget*>(QStringLiteral("monitor.recordingonly")));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->isVisible(), c.recordsOnly);
    if (c.recordsOnly) {
      EXPECT_EQ(badges(block->liveMonitor()),
                (std::vector<std::string>{"Not live yet", "Recording only (not what viewers see)"}));
      EXPECT_EQ(badge->toolTip().toStdString(), "We cannot see your other stream.");
      ViewTests::saveGrab(*block, "Live", "monitors recording only");
    } else {
      EXPECT_EQ(badges(block->liveMonitor()), std::vector<std::string>{"Not live yet"});
    }
  }
}

TEST_F(MonitorsBlockTest, NothingInNextLeavesItsNameEmpty) {
  openBlock();
  rig->switcher().putInNext(std::nullopt);
  settle();
  EXPECT_EQ(badges(block->nextMonitor()), std::vector<std::string>{"NEXT"});
  // The line itself must still be there: had it been removed, sceneName() would return "(none)".
  EXPECT_EQ(sceneName("monitor.next.scene"), "");
  EXPECT_EQ(sceneName("monitor.live.scene"), "notices");
}

TEST_F(MonitorsBlockTest, ALongSceneNameIsCutAtTheHeadersEndAndLeavesTheBadgeWhole) {
  openBlock();
  // Fatal, because front() on an empty vector is undefined.
  ASSERT_EQ(badgesOver(block->nextMonitor()).size(), 1U);
  const Badge* nextBadge = badgesOver(block->nextMonitor()).front();
  const int badgeWidth = nextBadge->width();
  const auto* name = dynamic_cast<const OneLineText*>(
      block->findChild<QWidget*>(QStringLiteral("monitor.next.scene")));
  ASSERT_NE(name, nullptr);
  // Measured once before the rename and used after it, so a pane that grew to fit the name would
  // be caught.
  const int paneRight = block->nextMonitor().geometry().right();
  EXPECT_EQ(name->drawnText().toStdString(), "worship");
  EXPECT_EQ(name->geometry().right(), paneRight) << "the name sits at the header's end";

  // At even one pixel a letter, 10,000 letters are far wider than the 1,100 pixel block, so the
  // name must be cut whatever the font.
  rig->board().rename(SceneID("worship"), std::string(10000, 'W'));
  settle();
  EXPECT_EQ(nextBadge->width(), badgeWidth);
  // U+2026 is the ellipsis. drawnText() is what fits on screen, as against text(), which gives the
  // name in full.
  EXPECT_TRUE(name->drawnText().endsWith(QChar(0x2026)));
  EXPECT_LE(name->geometry().right(), paneRight);
  // Strictly greater, so name and badge do not share even one column of pixels.
  EXPECT_GT(name->geometry().left(), nextBadge->geometry().right());
  EXPECT_EQ(block->nextMonitor().parentWidget()->width(),
            block->liveMonitor().parentWidget()->width())
      << "the panes keep equal widths";
}

TEST_F(MonitorsBlockTest, TheNextMonitorCarriesThePlacementOverlayOnlyWhileTheListShowsNext) {
  openBlock();
  EXPECT_EQ(block->nextMonitor().overlay(), nullptr) << "the list shows the Live scene";

  rig->layers().showList(true);
  settle();
  QWidget* overlay = block->nextMonitor().overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->objectName(), QStringLiteral("placing.next"));
  // A widget's geometry is in whole pixels while pictureRect() may hold fractions, so the
  // picture's rectangle is rounded before the two are compared.
  EXPECT_EQ(QRectF(overlay->geometry()), block->nextMonitor().pictureRect().toRect());
  EXPECT_EQ(block->liveMonitor().overlay(), nullptr);

  rig->switcher().putInNext(SceneID("sermon"));
  settle();
  EXPECT_EQ(block->nextMonitor().overlay(), overlay) << "another scene in Next keeps it";
  // The same address could in principle be reused by a new widget, so the count confirms that the
  // factory ran once.
  EXPECT_EQ(overlaysMade, 1);

  rig->layers().showList(false);
  settle();
  // From here `overlay` may point to a deleted widget, so the test asks the monitor and leaves the
  // old pointer alone.
  EXPECT_EQ(block->nextMonitor().overlay(), nullptr);
}

}  // namespace
