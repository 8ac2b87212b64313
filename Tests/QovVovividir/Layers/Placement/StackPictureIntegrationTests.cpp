// A stack's picture over a scene's real editor and engine: the monitor keeps the canvas's
// shape, the editor draws at the monitor's width, and the engine draws the stack's preview
// only while the picture is shown, following every edit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "QovVovividir/Layers/List/StackFixture.h"
#include "QovVovividir/Layers/Placement/PlacementOverlay.h"
#include "QovVovividir/Layers/Placement/StackPicture.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::StackPicture;
using StackFixtures::LayerID;

class StackPictureTest : public StackFixtures::StackTest {
 protected:
  // A 16:9 canvas gives whole heights at the widths tested below: 800 × 9 / 16 = 450 and 640 × 9 /
  // 16 = 360.
  StackPictureTest() { canvas = StreamBase::CanvasSize(1280, 720); }

  // The sermon's picture alone in the window, at that size.
  StackPicture& showPicture(QSize size) {
    editor = editorOf("sermon");
    // The window is the parent and owns the picture, so a test that deletes it early also clears
    // the pointer.
    picture = new StackPicture(main, *rig, *editor, "scenes.picture", &window);
    picture->setGeometry(QRect(QPoint(0, 0), size));
    picture->show();
    settleAll();
    return *picture;
  }

  std::shared_ptr<Studio::StackEditor> editor;
  StackPicture* picture = nullptr;
};

TEST_F(StackPictureTest, ThePictureKeepsTheCanvasShapeAndTheEditorDrawsAtItsWidth) {
  showPicture({800, 800});
  // At scale 1 a point is a pixel, so the editor's picture width can be compared with the
  // monitor's width in points.
  ASSERT_EQ(picture->devicePixelRatioF(), 1.0);
  EXPECT_EQ(picture->objectName(), "scenes.picture");
  EXPECT_EQ(picture->monitor().objectName(), "scenes.picture");
  EXPECT_EQ(picture->overlay().objectName(), "scenes.picture.placement");
  EXPECT_EQ(picture->monitor().overlay(), &picture->overlay());
  // Width limits the first room: 800 wide gives 450 high, centred at (800 - 450) / 2 = 175. Height
  // limits the second: 450 high gives 800 wide, centred at (1600 - 800) / 2 = 400. The last two
  // differ only in spare height, so the monitor moves from 120 to 170 and keeps its size.
  const struct {
    QSize room;
    QRect monitor;  // in the picture's points
  } cases[] = {
      {{800, 800}, {0, 175, 800, 450}},
      {{1600, 450}, {400, 0, 800, 450}},
      {{640, 600}, {0, 120, 640, 360}},
      {{640, 700}, {0, 170, 640, 360}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.room.width() << " × " << each.room.height());
    picture->resize(each.room);
    settleAll();
    EXPECT_EQ(picture->monitor().mapTo(picture, QPoint(0, 0)), each.monitor.topLeft());
    EXPECT_EQ(picture->monitor().size(), each.monitor.size());
    EXPECT_EQ(picture->overlay().size(), each.monitor.size());
    EXPECT_EQ(editor->pictureWidth(), each.monitor.width());
    if (each.room == QSize(800, 800)) ViewTests::saveGrab(*picture, "Scenes", "stack-picture");
  }
}

TEST_F(StackPictureTest, ThePreviewIsDrawnOnlyWhileThePictureIsShown) {
  // The side camera running is the sign of a drawn preview throughout, so it must start out
  // stopped.
  ASSERT_FALSE(runs("camB")) << "nothing draws the sermon yet";
  showPicture({640, 360});
  EXPECT_TRUE(runs("camB"));
  EXPECT_EQ(editor->target(),
            StreamBase::RenderTarget::scene(StackFixtures::SceneID("editing sermon")));

  picture->hide();
  settleAll();
  EXPECT_FALSE(runs("camB")) << "hidden, the preview is forgotten";

  picture->show();
  settleAll();
  EXPECT_TRUE(runs("camB")) << "shown again, drawn again";
  EXPECT_EQ(editor->pictureWidth(), 640);

  // Hidden with its window, then gone: forgotten once, and nothing drawn after.
  window.hide();
  settleAll();
  EXPECT_FALSE(runs("camB"));
  delete picture;
  picture = nullptr;
  settleAll();
  EXPECT_FALSE(runs("camB"));

  // A child widget is visible only in a shown window, so the window returns before the new
  // picture.
  window.show();
  showPicture({640, 360});
  ASSERT_TRUE(runs("camB"));
  delete picture;
  picture = nullptr;
  settleAll();
  EXPECT_FALSE(runs("camB")) << "gone while shown, the preview is forgotten";
}

TEST_F(StackPictureTest, AnEditShowsTheNewPlanWhileShownAndOnlyThen) {
  showPicture({640, 360});
  ASSERT_TRUE(runs("camB"));
  editor->eye(LayerID("sermon-side"), false);
  settleAll();
  EXPECT_FALSE(runs("camB")) << "the side camera is no longer drawn";
  editor->undo();
  settleAll();
  EXPECT_TRUE(runs("camB"));

  picture->hide();
  settleAll();
  editor->eye(LayerID("sermon-side"), false);
  // Undoing puts the side camera back in the stack. With its eye left off, the camera would stay
  // stopped even if the hidden preview were drawn, and the check below would prove nothing.
  editor->undo();
  settleAll();
  EXPECT_FALSE(runs("camB")) << "an edit while hidden shows nothing";
}

}  // namespace
