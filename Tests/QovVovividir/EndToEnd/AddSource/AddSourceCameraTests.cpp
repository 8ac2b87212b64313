// A camera plugged into the computer, found by the wizard's look, added to "Welcome", its
// pictures reaching the studio's monitors.
#include "AddSourceEndToEndFixture.h"

namespace {

using AddSourceEndToEnd::AddSourceEndToEndTest;
using QovVovividir::AddKind;
using Kind = Studio::SavedInput::Kind;

// The scripted camera's red, through the studio's conversions.
bool showsTheCamerasRed(const QImage& picture) {
  return AddSourceEndToEndTest::middleIs(picture, QColor(255, 20, 0), 40);
}

TEST_F(AddSourceEndToEndTest, TheTestbedCameraIsFoundAddedToWelcomeAndShowsItsPicture) {
  feedCamera();
  ASSERT_NO_FATAL_FAILURE(startAdding(AddKind::camera));
  ASSERT_NO_FATAL_FAILURE(choose(AddSourceEndToEnd::cameraName));
  grabChoosePage(AddKind::camera, showsTheCamerasRed);
  const std::optional<Studio::SavedInput> camera =
      addedAndShown(AddKind::camera, Kind::camera, showsTheCamerasRed);
  ASSERT_TRUE(camera.has_value());
  EXPECT_EQ(camera->deviceID, AddSourceEndToEnd::cameraDevice);
  EXPECT_EQ(camera->name, AddSourceEndToEnd::cameraName);
  expectKeptOverReopening(*camera, true);
}

}  // namespace
