// The live look of a source being tried out: the engine's picture of that one source, asked for
// at twice the look's size, and the hatch on black without a trial or before a picture.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "Platform/Media/PixelBuffer.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Pictures/PolledPicture.h"
#include "QovVovividir/Prepare/AddSource/Choose/LiveLook.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Support/RigFixture.h"
#include "Support/VideoPictures.h"

namespace {

using namespace RigFixtures;
using QovVovividir::LiveLook;
using QovVovividir::PolledPicture;

// A church's studio whose front camera shows its left two fifths black, the rest white.
class LiveLookTest : public RigTest {
 protected:
  void SetUp() override {
    saveShow(ProgramFixtures::churchShow());
    open();
    Platform::PixelBuffer::Ref pixels = TestSupport::videoPicture(64, 36, [](std::int64_t x) {
      return static_cast<std::uint8_t>(x < 64 * 2 / 5 ? 16 : 235);
    });
    const auto entry = rig->engine().sources().entry(SourceID("camA"));
    ASSERT_TRUE(entry.has_value());
    rig->engine().renderer().video({std::move(pixels), EngineFixtures::at(0)}, entry->key());
  }

  static PolledPicture& pictureOf(LiveLook& look) {
    for (QWidget* part : look.findChildren<QWidget*>())
      if (auto* picture = dynamic_cast<PolledPicture*>(part)) return *picture;
    ADD_FAILURE() << "no polled picture";
    std::abort();
  }

  // Polls as the half-second timer would, running the studio and Qt between polls.
  void pollTimes(PolledPicture& picture, int times) {
    for (int tick = 0; tick < times; ++tick) {
      picture.poll();
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }
};

TEST_F(LiveLookTest, ATrialShowsTheEnginesPictureAskedAtTwiceItsSize) {
  KitTests::Stage stage;
  auto* look = stage.add(new LiveLook(*rig, SourceID("camA"), 456));
  stage.present();
  EXPECT_EQ(look->objectName(), "addsource.preview");
  PolledPicture& picture = pictureOf(*look);
  EXPECT_EQ(picture.key(), "camA");
  EXPECT_EQ(look->size(), QSize(456, 257)) << "456 wide, 16:9";
  ASSERT_TRUE(eventually([&] {
    QApplication::processEvents();
    return !picture.image().isNull();
  }));
  // Asked for 912 × 512, the engine fits its 16:9 picture inside: 910 × 512.
  EXPECT_EQ(picture.image().size(), QSize(910, 512));
  const QImage shown = ViewTests::savedGrab(stage, "AddSource", "live-look");
  EXPECT_TRUE(KitTests::near(KitTests::sample(shown, *look, {60, 128}), Qt::black, 4));
  EXPECT_TRUE(KitTests::near(KitTests::sample(shown, *look, {400, 128}), Qt::white, 4));
}

TEST_F(LiveLookTest, WithoutATrialOrBeforeAPictureTheHatchShowsOnBlack) {
  KitTests::Stage stage;
  auto* none = stage.add(new LiveLook(*rig, std::nullopt, 456));
  auto* unknown = stage.add(new LiveLook(*rig, SourceID("not-registered"), 456));
  stage.present();
  for (LiveLook* look : {none, unknown}) {
    PolledPicture& picture = pictureOf(*look);
    pollTimes(picture, 3);
    EXPECT_TRUE(picture.image().isNull());
  }
  EXPECT_EQ(pictureOf(*none).key(), "");
  const QImage shown = ViewTests::savedGrab(stage, "AddSource", "live-look-hatch");
  // Between the hatch's lines, 5 apart, the black shows; the lines are white at 7 %.
  // The hatch's white lines at 7 %, 5 apart, over black: one through the pixel at (129, 131),
  // none near the one two to its right.
  EXPECT_TRUE(KitTests::near(KitTests::sample(shown, *none, {131, 131}), Qt::black, 1));
  const QColor line = KitTests::sample(shown, *none, {129, 131});
  EXPECT_TRUE(KitTests::near(line, QColor(14, 14, 14), 5)) << KitTests::describe(line);
  EXPECT_TRUE(KitTests::near(KitTests::sample(shown, *none, {1, 1}),
                             KitTests::sample(shown, *none, {-1, -1}), 1))
      << "the rounded corner shows the stage";
}

}  // namespace
