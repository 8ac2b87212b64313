/*
 * Puts the media controls of a running NDI source in a real window and clicks them, reading the
 * outcome from the count of receivers the fake runtime has made.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "QovVovividir/Layers/Media/MediaControls.h"
#include "QovVovividir/Layers/Media/NDIRigFixture.h"
#include "QovVovividir/Support/CanvasStage.h"

namespace {

using QovVovividir::MediaControls;
using RigFixtures::SourceID;

class MediaControlsNDITests : public ViewTests::NDIRigTest {
 protected:
  // The view is built on `*rig`, so its window goes before the base fixture's teardown.
  void TearDown() override {
    stage.reset();
    NDIRigTest::TearDown();
  }
  QWidget* find(const char* id) const {
    return view->findChild<QWidget*>(QString::fromLatin1(id));
  }

  std::unique_ptr<ViewTests::CanvasStage> stage;
  // Owned by `stage` once in its layout; dangles after `stage` is reset.
  MediaControls* view = nullptr;
};

// The hall camera's receiver over the stand-in NDI runtime: its feed section tells its health
// beside its sound block, and "Reconnect" off air starts a new receiver at once.
TEST_F(MediaControlsNDITests, AnNDIFeedReconnectsItsReceiver) {
  runHall();
  const SourceID hall("hall");
  // Health must exist before the view is built, as the checks below run without a re-read.
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return rig->inputs().health(hall).has_value(); }));
  stage = std::make_unique<ViewTests::CanvasStage>();
  auto* column = new QVBoxLayout(stage.get());
  view = new MediaControls(*rig, hall, false);
  column->addWidget(view);
  stage->resize(320, 400);
  stage->present();
  QWidget* health = find("layers.selected.health");
  ASSERT_NE(health, nullptr);
  EXPECT_TRUE(health->isVisible());
  ASSERT_NE(find("layers.selected.sound"), nullptr);
  EXPECT_TRUE(find("layers.selected.sound")->isVisible());

  // Counted just before the click, so receivers made by `runHall` don't satisfy the wait: from 1,
  // it needs 2.
  const int before = fake.receiversMade();
  QWidget* reconnect = find("layers.selected.reconnect");
  ASSERT_NE(reconnect, nullptr);
  QTest::mouseClick(reconnect, Qt::LeftButton, {}, reconnect->rect().center());
  EXPECT_TRUE(RunnerFixtures::eventually(main, [&] { return fake.receiversMade() > before; }));
}

}  // namespace
