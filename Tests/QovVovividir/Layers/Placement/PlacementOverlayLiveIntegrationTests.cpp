// The placement overlay in the real live window, as the signed-in view fills it: over the Next
// monitor's picture while the layer list shows the scene in Next, with the window's key map in
// front of it.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "QovVovividir/Account/LiveParts.h"
#include "QovVovividir/Layers/Placement/PlacementStage.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Live/Window/LiveView.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Setup/SetupAnswers.h"

namespace {

using namespace PlacementFixtures;
using QovVovividir::LiveView;

class PlacementOverlayLiveTest : public PlacementStudioTest {
 protected:
  void openWindow() {
    openStudio();
    rig->setup().answer(Studio::SetupAnswers{}, false);
    // Something on air, so the Live list shows a scene of its own.
    rig->switcher().putInNext(SceneID("other"));
    rig->switcher().cut();
    rig->switcher().putInNext(SceneID("talk"));
    rig->layers().showList(true);
    rig->layers().select(LayerID("talk-slide"));
    rig->layers().showList(false);
    view = std::make_unique<LiveView>(main, *rig, defaults, "St Anne's", LiveView::ForgetPIN{},
                                      &model, nullptr, LiveView::SignIn{},
                                      QovVovividir::liveParts(main, *rig));
    view->resize(1440, 900);
    view->show();
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    settle();
  }

  void TearDown() override {
    view.reset();
    settle();
    PlacementStudioTest::TearDown();
  }

  QWidget* placing() const { return view->findChild<QWidget*>("next.placement"); }

  QovVovividir::LiveModel model;
  std::unique_ptr<LiveView> view;
};

TEST_F(PlacementOverlayLiveTest, TheNextMonitorCarriesItWhileTheListShowsTheSceneInNext) {
  openWindow();
  EXPECT_EQ(placing(), nullptr) << "the list shows the Live scene";

  rig->layers().showList(true);
  settle();
  QWidget* overlay = placing();
  ASSERT_NE(overlay, nullptr);
  auto* monitor = dynamic_cast<QovVovividir::MonitorView*>(view->findChild<QWidget*>("monitor.next"));
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(overlay->parentWidget(), monitor);
  EXPECT_EQ(QRectF(overlay->geometry()), monitor->pictureRect().toRect());
  QWidget* box = overlay->findChild<QWidget*>("next.box");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible()) << "the selected slide";
  ViewTests::saveGrab(*view, "Layers", "live window with the overlay");

  rig->layers().showList(false);
  settle();
  EXPECT_EQ(placing(), nullptr);
}

// The key map sees every key first: "c" reaches the overlay (no row has the letter C), Escape
// does not, and Return cuts, ending crop mode on the way.
TEST_F(PlacementOverlayLiveTest, CStartsCropModeEscapeIsTheKeyMapsAndReturnCutsEndingItFirst) {
  openWindow();
  rig->layers().showList(true);
  settle();
  showSideCamera();
  QWidget* overlay = placing();
  ASSERT_NE(overlay, nullptr);
  overlay->setFocus();

  QTest::keyClick(overlay, 'C');
  settle();
  EXPECT_EQ(rig->layers().cropping(), std::nullopt) << "a capital C is not the crop key";

  QTest::keyClick(overlay, 'c');
  settle();
  EXPECT_EQ(rig->layers().cropping(), LayerID("talk-slide"));

  QTest::keyClick(overlay, Qt::Key_Escape);
  settle();
  EXPECT_EQ(rig->layers().cropping(), LayerID("talk-slide"))
      << "the key map keeps Escape, which clears the graphics";

  QTest::keyClick(overlay, Qt::Key_Return);
  settle();
  EXPECT_EQ(rig->layers().cropping(), std::nullopt);
  EXPECT_EQ(rig->liveScene(), SceneID("talk")) << "Return cut the scene to Live";
  EXPECT_EQ(rig->said(), std::nullopt);
}

}  // namespace
