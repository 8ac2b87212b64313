#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QSlider>

#include <cmath>

#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Layers/Media/MediaControlsFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace MediaControlsFixtures;
using QovVovividir::SwitchToggle;

class MediaControlsVideoTests : public MediaControlsTest {
 protected:
  double position() { return rig->inputs().playback(film)->position; }
  bool playing() { return rig->inputs().playback(film)->playing; }
  // Within a frame of the clip (5 a second) of that time.
  bool isAt(double seconds) {
    return eventually([&] { return std::abs(position() - seconds) < 0.21; });
  }
  QSlider* slider() { return find<QSlider>("layers.selected.video.scrub"); }
};

// The sermon in Next: Play and Pause take turns as the video does, From the start goes back,
// and the time line counts down over the whole video; its sound block is there, as it is for
// any video with sound.
TEST_F(MediaControlsVideoTests, PlaysPausesAndRestartsTheRunningVideo) {
  openStudio();
  inNext("sermon");
  ASSERT_TRUE(filmRuns());
  controls(film, true);
  EXPECT_EQ(state(), "IN NEXT");
  EXPECT_TRUE(shows("layers.selected.video.play"));
  EXPECT_FALSE(shows("layers.selected.video.pause"));
  EXPECT_EQ(text("layers.selected.video.left"), "2:00 left of 2:00");
  EXPECT_TRUE(shows("layers.selected.sound"));
  EXPECT_TRUE(shows("layers.selected.file.change"));
  ViewTests::saveGrab(*stage, "Inspector", "video");

  click("layers.selected.video.play");
  ASSERT_TRUE(eventually([&] { return playing(); }));
  redraw();
  EXPECT_TRUE(shows("layers.selected.video.pause"));
  EXPECT_FALSE(shows("layers.selected.video.play"));

  click("layers.selected.video.pause");
  ASSERT_TRUE(eventually([&] { return !playing(); }));
  rig->inputs().seek(film, 75.4);
  ASSERT_TRUE(isAt(75.4));
  redraw();
  EXPECT_EQ(text("layers.selected.video.left"), "0:44 left of 2:00");
  EXPECT_NEAR(slider()->value(), 75400, 200);

  click("layers.selected.video.restart");
  EXPECT_TRUE(isAt(0));
}

// Dragging the thumb to 42.5 s leaves the video where it is until the hand lets go, however
// often the view re-reads meanwhile; letting go seeks there, and the slider follows the video
// again.
TEST_F(MediaControlsVideoTests, ALetGoSeeksOnceToWhereTheThumbWas) {
  openStudio();
  inNext("sermon");
  ASSERT_TRUE(filmRuns());
  controls(film, true);
  QSlider* thumb = slider();
  ASSERT_NE(thumb, nullptr);
  EXPECT_EQ(thumb->maximum(), static_cast<int>(std::lround(rig->inputs().playback(film)->duration * 1000)));

  thumb->setSliderDown(true);
  thumb->setSliderPosition(42500);
  for (int pass = 0; pass < 3; ++pass) redraw();
  EXPECT_EQ(thumb->value(), 42500) << "a re-read moved the thumb under the hand";
  main.runUntilIdle();
  EXPECT_EQ(position(), 0) << "a seek before the hand let go";

  thumb->setSliderDown(false);
  ASSERT_TRUE(isAt(42.5)) << position();
  rig->inputs().seek(film, 10);
  ASSERT_TRUE(isAt(10));
  redraw();
  EXPECT_NEAR(thumb->value(), 10000, 200);

  // A key's step is a move that ends at once.
  thumb->setFocus();
  QTest::keyClick(thumb, Qt::Key_PageUp);
  EXPECT_TRUE(isAt(20));
}

// On air in Live, a scene editor's transport is held with the amber line while "Play again at
// the end" and the file stay at hand; the live list's transport works.
TEST_F(MediaControlsVideoTests, OnAirTheTransportWorksOnlyFromTheLiveList) {
  openStudio();
  onAir("sermon");
  ASSERT_TRUE(filmRuns());
  for (const bool live : {false, true}) {
    SCOPED_TRACE(live ? "live list" : "scene editor");
    controls(film, live);
    EXPECT_EQ(state(), live ? "ON AIR NOW: CHANGES AT ONCE" : "ON AIR NOW");
    EXPECT_EQ(shows("layers.selected.media.fromlive"), !live);
    EXPECT_EQ(enabled("layers.selected.video.play"), live);
    EXPECT_EQ(enabled("layers.selected.video.scrub"), live);
    EXPECT_TRUE(enabled("layers.selected.video.loop"));
    EXPECT_TRUE(enabled("layers.selected.file.change"));
  }
}

// A video that does not run offers what the saved input holds: whether it plays again and its
// file; both are saved, said, and kept when the studio is opened again. A video without sound
// has no sound block.
TEST_F(MediaControlsVideoTests, LoopingAndTheFileAreSavedWhileItDoesNotRun) {
  openStudio();
  controls(quiet, false);
  EXPECT_TRUE(shows("layers.selected.media.idle"));
  EXPECT_EQ(state(), std::nullopt);
  EXPECT_FALSE(shows("layers.selected.video.left"));
  auto* loop = find<SwitchToggle>("layers.selected.video.loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_FALSE(loop->isChecked());

  click("layers.selected.video.loop");
  EXPECT_TRUE(loop->isChecked());
  EXPECT_EQ(text("layers.selected.said"), "Viewers see the change at the next Take.");

  click("layers.selected.file.change");
  QFileDialog* dialog = shownPicker();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->nameFilters().front().contains(QStringLiteral("*.mp4")));
  EXPECT_FALSE(dialog->nameFilters().front().contains(QStringLiteral("*.pdf")));
  choose(StudioFixtures::clipFolder() / "anthem.mp4");
  EXPECT_EQ(rig->inputs().file(quiet), StudioFixtures::clip("anthem.mp4"));

  reopen();
  controls(quiet, false);
  loop = find<SwitchToggle>("layers.selected.video.loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->isChecked());
  EXPECT_EQ(rig->inputs().file(quiet), StudioFixtures::clip("anthem.mp4"));
  EXPECT_FALSE(shows("layers.selected.said")) << "a new view starts without a sentence";
}

}  // namespace
