#include <gtest/gtest.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QThread>

#include <memory>
#include <string>

#include "AddChooseStepFoundFixture.h"
#include "QovVovividir/Kit/Pictures/PolledPicture.h"
#include "QovVovividir/Support/Grabs.h"
#include "SyntheticCameras.h"

namespace {

using namespace AddChooseStepFoundFixtures;
using QovVovividir::PolledPicture;

// The found cameras tried out are the engine's synthetic test picture.
class AddChooseStepTryOutTest : public AddChooseStepFoundTest {
 protected:
  void SetUp() override {
    AddChooseStepFoundTest::SetUp();
    maker->real = SourcesAddSheetFixtures::syntheticCamera;
    openChurch();
    devices->set({cameraDevice("video7", "Hall camera"), cameraDevice("video8", "Balcony camera")});
  }
  // The synthetic pictures end on threads of their own and tell the studio's queue.
  void TearDown() override {
    delete dialog.data();
    if (rig) rig->inputs().keepRunning({});
    AddChooseStepFoundTest::TearDown();
    EXPECT_TRUE(eventually([&] { return maker->realInputsEnded(); }));
  }

  PolledPicture* look() const {
    QWidget* preview = shown("addsource.preview");
    if (preview == nullptr) return nullptr;
    for (QWidget* each : preview->findChildren<QWidget*>()) {
      if (auto* picture = dynamic_cast<PolledPicture*>(each)) return picture;
    }
    return nullptr;
  }
  static QString value(PolledPicture& picture) {
    return QAccessible::queryAccessibleInterface(&picture)->text(QAccessible::Value);
  }
  // Polls `times` times half a second apart, as the look's timer does, the studio and Qt
  // running in between; true once a picture has come.
  bool pictureWithin(PolledPicture& picture, int times) {
    for (int each = 0; each < times; ++each) {
      picture.poll();
      QElapsedTimer waited;
      waited.start();
      while (waited.elapsed() < PolledPicture::pollMilliseconds) {
        settle();
        if (value(picture) == "Picture") return true;
        QThread::msleep(10);
      }
    }
    return false;
  }
};

TEST_F(AddChooseStepTryOutTest, TheTriedOutCamerasPictureReachesTheLookWithinTwoPolls) {
  openLooked(AddKind::camera);
  EXPECT_EQ(shown("addsource.preview"), nullptr) << "nothing chosen, nothing to look at";
  press("Hall camera");
  ASSERT_TRUE(wizard().trial().has_value());
  ASSERT_TRUE(settledUntil([&] { return rig->inputs().isRunning(*wizard().trial()); }));
  PolledPicture* picture = look();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->key(), wizard().trial()->rawValue) << "the look is the try-out's";
  EXPECT_TRUE(pictureWithin(*picture, 2));
  ViewTests::saveGrab(host(), "AddSourceChoose", "camera-tried-out");

  // Another camera: the look follows the new try-out.
  press("Balcony camera");
  ASSERT_TRUE(wizard().trial().has_value());
  ASSERT_TRUE(settledUntil([&] { return rig->inputs().isRunning(*wizard().trial()); }));
  picture = look();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->key(), wizard().trial()->rawValue);
  EXPECT_TRUE(pictureWithin(*picture, 2));
}

TEST_F(AddChooseStepTryOutTest, ARefusedTryOutKeepsTheHatchAboveTheCheckSentence) {
  openLooked(AddKind::camera);
  // Saved after the look listed it: the engine refuses a second input of the same camera.
  ASSERT_EQ(rig->inputs().add(step()->found().front(), "Hall", {}), std::nullopt);
  settle();
  press("Hall camera");
  EXPECT_FALSE(wizard().trial().has_value());
  ASSERT_EQ(wizard().chosen().size(), 1u) << "still chosen, and can still be added";
  PolledPicture* picture = look();
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(pictureWithin(*picture, 3));
  EXPECT_EQ(value(*picture), "No picture");
  EXPECT_TRUE(reads("Check it is the right one."));
  ViewTests::saveGrab(host(), "AddSourceChoose", "camera-refused-try-out");
}

}  // namespace
