// A part's still over a church's real studio: 16:9 inside the room it is given, black until
// the first picture of its scene's preview, and one preview shared by every still of a scene.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include <memory>

#include "QovVovividir/Kit/Pictures/FeedImage.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/ThisSunday/People/PartStill.h"

namespace {

using QovVovividir::PartStill;
using StreamBase::SceneID;

// The show is saved before open(), so the studio launches with it, and each test begins only once
// the launch is through. A failed wait in SetUp() keeps the test body from running.
class PartStillTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    saveShow(LiveKeysFixtures::keyShow(3));
    open();
    ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  }

  // A scene with no entry counts as 0, the same answer as an entry without users, so a test that
  // needs the entry gone looks at the map itself.
  std::int64_t users(const SceneID& scene) const {
    const auto& stills = rig->monitors().stills();
    const auto found = stills.find(scene);
    return found == stills.end() ? 0 : found->second.users;
  }
};

TEST_F(PartStillTest, KeepsSixteenByNineInsideTheRoomItIsGiven) {
  // At 320 × 320 the width decides: 320 × 9 / 16 = 180 high, with (320 - 180) / 2 = 70 left above.
  // At 160 × 45 the height decides: 45 × 16 / 9 = 80 wide, with 40 left at the side.
  const struct {
    QSize room;
    QRect picture;
  } cases[] = {
      {{320, 320}, {0, 70, 320, 180}},
      {{160, 45}, {40, 0, 80, 45}},
      {{320, 180}, {0, 0, 320, 180}},
  };
  for (const auto& each : cases) {
    PartStill still(*rig, SceneID("sermon"));
    still.resize(each.room);
    still.show();
    settle();
    EXPECT_EQ(still.picture().geometry(), each.picture)
        << each.room.width() << "x" << each.room.height();
  }
  PartStill still(*rig, SceneID("sermon"));
  EXPECT_EQ(still.heightForWidth(320), 180);
}

TEST_F(PartStillTest, IsBlackUntilTheFirstPictureOfItsScene) {
  PartStill still(*rig, SceneID("sermon"), &window);
  still.setGeometry(0, 0, 320, 180);
  still.show();
  settle();
  EXPECT_TRUE(still.picture().image().isNull());
  const QImage black = ViewTests::savedGrab(still, "Prepare", "part still before a picture");
  EXPECT_EQ(QColor(black.pixel(160, 90)), QColor(Qt::black));

  // The preview's frames wait for the still's next once-a-second pass.
  ASSERT_TRUE(eventually([&] { return still.picture().framesReceived() > 0; }));
  EXPECT_TRUE(still.picture().image().isNull());
  // A frame counts as received while image() is still null; moving main on by one second lets the
  // pass take it.
  main.advance(1);
  EXPECT_FALSE(still.picture().image().isNull());
  ViewTests::saveGrab(still, "Prepare", "part still with a picture");
}

TEST_F(PartStillTest, StillsOfOneSceneShareItsPreviewUntilTheLastGoes) {
  const SceneID sermon("sermon");
  auto first = std::make_unique<PartStill>(*rig, sermon, &window);
  auto second = std::make_unique<PartStill>(*rig, sermon, &window);
  first->show();
  second->show();
  settle();
  EXPECT_EQ(users(sermon), 2);
  EXPECT_EQ(rig->monitors().stills().size(), 1u) << "one preview for the scene";

  first.reset();
  settle();
  EXPECT_EQ(users(sermon), 1) << "the other still keeps it";
  // Hiding gives up the preview just as destruction does, so the scene's entry goes while the
  // still itself lives on, and showing it again takes a new one.
  second->hide();
  settle();
  EXPECT_EQ(users(sermon), 0) << "a hidden still costs nothing";
  EXPECT_TRUE(rig->monitors().stills().empty());
  second->show();
  settle();
  EXPECT_EQ(users(sermon), 1);
  second.reset();
  settle();
  EXPECT_TRUE(rig->monitors().stills().empty());
}

}  // namespace
