// A camera plugged into the computer, found by the wizard's look, added to "Welcome", its
// pictures reaching the studio's monitors.
#include "AddSourceEndToEndFixture.h"

namespace {

using AddSourceEndToEnd::AddSourceEndToEndTest;
using QovVovividir::AddKind;
using Kind = Studio::SavedInput::Kind;

// The scripted camera's red, through the studio's conversions.
bool showsTheCamerasRed(const QImage& picture) {
  // A null picture has no middle pixel to read, so it counts as not red yet.
  if (picture.isNull()) return false;
  const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
  // Bounds instead of an exact colour leave room for conversion losses: (230, 40, 35) passes,
  // while an orange (230, 120, 40) fails on its green.
  return middle.red() > 200 && middle.green() < 80 && middle.blue() < 80;
}

TEST_F(AddSourceEndToEndTest, TheTestbedCameraIsFoundAddedToWelcomeAndShowsItsPicture) {
  feedCamera();
  ASSERT_NO_FATAL_FAILURE(startAdding(AddKind::camera));
  ASSERT_NO_FATAL_FAILURE(choose(AddSourceEndToEnd::cameraName));
  EXPECT_TRUE(lookShows(showsTheCamerasRed)) << "the try-out shows no picture";
  grabChoosePage(AddKind::camera);
  const auto added = addToWelcome();
  // A fatal failure inside a helper ends only that helper, so the test has to stop itself here.
  ASSERT_FALSE(HasFatalFailure());

  const std::optional<Studio::SavedInput> camera = savedOf(Kind::camera);
  ASSERT_TRUE(camera.has_value());
  EXPECT_EQ(camera->deviceID, AddSourceEndToEnd::cameraDevice);
  EXPECT_EQ(camera->name, AddSourceEndToEnd::cameraName);
  EXPECT_TRUE(sceneShows(AddSourceEndToEnd::welcome, camera->source()));
  const std::optional<double> seconds =
      secondsToPicture(camera->source(), added, showsTheCamerasRed);
  ASSERT_TRUE(seconds.has_value()) << "no red picture; the last was "
                                   << lastPicture.pixelColor(160, 90).name().toStdString();
  report(AddKind::camera, *seconds, "picture");

  reopenStudio();
  // `camera` is a copy taken before reopening, and whole optionals are compared: an input that was
  // lost fails here just as a changed one does.
  EXPECT_EQ(savedOf(Kind::camera), camera);
  EXPECT_TRUE(sceneShows(AddSourceEndToEnd::welcome, camera->source()));
}

}  // namespace
