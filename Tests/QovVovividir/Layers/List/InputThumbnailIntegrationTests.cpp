#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/List/InputThumbnail.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/Pictures.h"
#include "Studio/Support/RigFixture.h"
#include "Support/VideoPictures.h"

namespace {

using namespace RigFixtures;
using Platform::PixelBuffer;
using QovVovividir::InputThumbnail;
using QovVovividir::Theme::control;
using QovVovividir::Theme::panel;

const SceneID worship("worship");

// A church's studio with the worship scene listed: its lower third and its front camera.
class InputThumbnailTest : public RigTest {
 protected:
  void SetUp() override {
    saveShow(ProgramFixtures::churchShow());
    open();
    rig->layers().showList(true);
    ASSERT_EQ(rig->listing().scene(), worship);
  }

  Studio::LayerItem row(const std::string& id) const {
    const std::vector<Studio::LayerItem> rows = rig->rows();
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const Studio::LayerItem& each) {
      return each.id.rawValue == id;
    });
    EXPECT_NE(found, rows.end()) << id;
    return *found;
  }

  // The front camera shows its marked test picture: the left two fifths black, the rest white.
  void showMarkedPicture() {
    PixelBuffer::Ref pixels = TestSupport::videoPicture(64, 36, [](std::int64_t x) {
      return static_cast<std::uint8_t>(x < 64 * 2 / 5 ? 16 : 235);
    });
    const auto entry = rig->engine().sources().entry(SourceID("camA"));
    ASSERT_TRUE(entry.has_value());
    rig->engine().renderer().video({std::move(pixels), EngineFixtures::at(0)}, entry->key());
  }

  // Runs the studio's queue and Qt's events until the thumbnail holds a picture.
  bool pictured(const InputThumbnail& thumbnail) {
    return eventually([&] {
      QApplication::processEvents();
      return !thumbnail.image().isNull();
    });
  }
};

QImage drawn(QWidget& widget) { return widget.grab().toImage(); }

TEST_F(InputThumbnailTest, ACameraLayerShowsTheEnginesPictureOfIt) {
  showMarkedPicture();
  InputThumbnail thumbnail(*rig, row("worship-cam"), worship);
  thumbnail.show();
  ASSERT_TRUE(pictured(thumbnail));
  EXPECT_EQ(thumbnail.image().size(), QSize(128, 72)) << "drawn at twice the point size";

  const QImage picture = drawn(thumbnail);
  EXPECT_TRUE(KitTests::near(picture.pixelColor(8, 6), Qt::black, 4))
      << KitTests::describe(picture.pixelColor(8, 6));
  EXPECT_TRUE(KitTests::near(picture.pixelColor(50, 18), Qt::white, 4))
      << KitTests::describe(picture.pixelColor(50, 18));
  // The badge's black at 0.6 over the picture's white, left of the symbol.
  EXPECT_TRUE(KitTests::near(picture.pixelColor(3, 30), Qt::black, 4)) << "over the black part";
  EXPECT_EQ(ViewTests::drawnAlone(thumbnail).pixelColor(0, 0).alpha(), 0) << "the rounded corner";
}

TEST_F(InputThumbnailTest, WithoutASceneNothingIsAskedAndTheEmptyLookStays) {
  showMarkedPicture();
  struct Case {
    std::string layer;
    QColor between;  // between hatch lines for an input, the control colour for a graphic
  };
  for (const Case& each : {Case{"worship-cam", panel()}, Case{"worship-name", control()}}) {
    InputThumbnail thumbnail(*rig, row(each.layer), std::nullopt);
    thumbnail.show();
    for (int tick = 0; tick < 3; ++tick) {
      thumbnail.poll();
      main.runUntilIdle();
      QApplication::processEvents();
    }
    EXPECT_TRUE(thumbnail.image().isNull()) << each.layer;
    // The pixel centred at (40.5, 11.5) lies 1.4 pt from the nearest line of the hatch at 5.
    const QColor seen = drawn(thumbnail).pixelColor(40, 11);
    EXPECT_TRUE(KitTests::near(seen, each.between, 1))
        << each.layer << ": " << KitTests::describe(seen);
  }
}

TEST_F(InputThumbnailTest, ANewLayerKeepsTheOldPictureUntilItsOwnComes) {
  showMarkedPicture();
  InputThumbnail thumbnail(*rig, row("worship-cam"), worship);
  thumbnail.show();
  ASSERT_TRUE(pictured(thumbnail));
  const QImage camera = thumbnail.image();

  // The lower third's answer comes from the renderer's thread, through Qt's events.
  thumbnail.setLayer(row("worship-name"), worship);
  EXPECT_EQ(thumbnail.key(), "worship-name");
  EXPECT_EQ(thumbnail.image(), camera) << "the camera's picture until the lower third's comes";
  EXPECT_TRUE(eventually([&] {
    QApplication::processEvents();
    return thumbnail.image() != camera;
  })) << "the lower third's picture, asked for at once";
}

TEST_F(InputThumbnailTest, IsHiddenFromAssistiveTechnology) {
  InputThumbnail thumbnail(*rig, row("worship-cam"), std::nullopt);
  thumbnail.show();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&thumbnail);
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(face->state().invisible);
}

TEST_F(InputThumbnailTest, GrabsOfTheThumbnails) {
  showMarkedPicture();
  // A graphic with transparent parts: the top half clear, the bottom half a light bar.
  const auto seeThrough = [](std::int64_t width, std::int64_t height,
                             QovVovividir::PolledPicture::Done done) {
    PixelBuffer::Ref picture = PixelBuffer::make(width, height, Platform::PixelFormat::bgra);
    const Platform::PixelPlane& plane = picture->plane(0);
    for (std::int64_t y = 0; y < plane.rows; ++y) {
      auto* line =
          reinterpret_cast<QRgb*>(plane.data + y * static_cast<std::int64_t>(plane.bytesPerRow));
      std::fill_n(line, plane.width, y < height / 2 ? qRgba(0, 0, 0, 0) : qRgba(200, 180, 60, 255));
    }
    done(picture);
  };
  KitTests::Stage stage;
  stage.add(new InputThumbnail(*rig, row("worship-cam"), std::nullopt));   // the hatch
  stage.add(new InputThumbnail(*rig, row("worship-name"), std::nullopt));  // the control colour
  auto* transparent = stage.add(new InputThumbnail(*rig, row("worship-name"), worship, seeThrough));
  auto* camera = stage.add(new InputThumbnail(*rig, row("worship-cam"), worship));
  stage.present();
  ASSERT_TRUE(pictured(*camera));
  ASSERT_TRUE(pictured(*transparent));
  const QImage through = drawn(*transparent);
  EXPECT_TRUE(KitTests::near(through.pixelColor(32, 3), QColor(58, 58, 64), 1) ||
              KitTests::near(through.pixelColor(32, 3), QColor(42, 42, 46), 1))
      << "the checkerboard through the clear half";
  ViewTests::saveGrab(stage, "Monitors", "thumbnails");
}

}  // namespace
