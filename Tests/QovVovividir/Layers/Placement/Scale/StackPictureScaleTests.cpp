// A stack's picture on screens of other scales than 1: its preview is drawn at the pixels the
// screen has under the picture's points. Qt fixes the scale when the program starts, so the
// build runs this program once at each scale (TESSARY_PICTURE_PIXELS: the pixels a picture 640
// points wide must be drawn at there), and once over two screens of scales 2 and 1.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <memory>

#include "QovVovividir/Layers/List/StackFixture.h"
#include "QovVovividir/Layers/Placement/StackPicture.h"
#include "QovVovividir/Pieces/Monitors/MonitorView.h"

namespace {

using QovVovividir::StackPicture;

class StackPictureScaleTest : public StackFixtures::StackTest {
 protected:
  // The sermon's picture 640 points wide in the window.
  StackPicture& showPicture() {
    editor = editorOf("sermon");
    picture = new StackPicture(main, *rig, *editor, "scenes.picture", &window);
    picture->setGeometry(0, 0, 640, 360);
    picture->show();
    settleAll();
    return *picture;
  }

  std::shared_ptr<Studio::StackEditor> editor;
  StackPicture* picture = nullptr;
};

TEST_F(StackPictureScaleTest, APictureIsDrawnAtTheScreensPixels) {
  const QByteArray pixels = qgetenv("TESSARY_PICTURE_PIXELS");
  if (pixels.isEmpty()) GTEST_SKIP() << "run by the build at a chosen scale";
  showPicture();
  ASSERT_EQ(picture->monitor().width(), 640);
  EXPECT_EQ(picture->devicePixelRatioF() * 640, pixels.toDouble());
  EXPECT_EQ(editor->pictureWidth(), pixels.toInt());
}

TEST_F(StackPictureScaleTest, MovingToAScreenOfAnotherScaleRedrawsThePicture) {
  QScreen* sharp = nullptr;
  QScreen* plain = nullptr;
  for (QScreen* each : QGuiApplication::screens()) {
    if (each->devicePixelRatio() == 2.0) sharp = each;
    if (each->devicePixelRatio() == 1.0) plain = each;
  }
  if (sharp == nullptr || plain == nullptr) GTEST_SKIP() << "run by the build over two screens";
  showPicture();
  window.windowHandle()->setScreen(sharp);
  settleAll();
  ASSERT_EQ(picture->devicePixelRatioF(), 2.0);
  EXPECT_EQ(editor->pictureWidth(), 1280);

  window.windowHandle()->setScreen(plain);
  settleAll();
  ASSERT_EQ(picture->devicePixelRatioF(), 1.0);
  EXPECT_EQ(editor->pictureWidth(), 640);

  window.windowHandle()->setScreen(sharp);
  settleAll();
  EXPECT_EQ(editor->pictureWidth(), 1280);
}

}  // namespace
