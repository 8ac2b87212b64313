/*
 * Follows a scene's type to the picture drawn for it: name() turns the type into a file stem, a
 * Shelf reads that stem's PNG from its folder and remembers it, and paintSceneArt fills a rounded
 * square with it. Without a picture the square takes the control colour. Temporary folders stand
 * in for the real illustrations where a test needs missing, damaged or changed files.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/SceneArt.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/OwnProcess.h"
#include "Support/TemporaryFolder.h"

namespace {

using namespace QovVovividir;

void savePicture(const std::filesystem::path& file, const QColor& colour, QSize size = {8, 8}) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  // A failed assertion leaves only this helper; the calling test is marked as failed but carries
  // on.
  ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
}

TEST(SceneArt, TypesNameTheirFileInAnyCaseAndOthersAreCustom) {
  struct Case {
    std::string type;
    std::string stem;
  };
  const std::vector<Case> cases = {
      {"Worship", "worship"},
      {"WORSHIP", "worship"},
      {"worship", "worship"},
      {"Kids", "kids-moment"},
      {"Kids Moment", "kids-moment"},
      {"Baby dedication", "baby-dedication"},
      {"Dedication", "baby-dedication"},
      {"Video or media", "video"},
      {"Media", "video"},
      {"Technical Break", "technical-break"},
      {"Pre-Service", "pre-service"},
      {"Youth", "custom"},
      {"", "custom"},
      {"../x", "custom"},
      {"worship ", "custom"},
  };
  // Case is ignored but spaces are not trimmed, so "worship " is custom. Text outside the table,
  // such as "../x", also becomes custom and so never forms part of a file name.
  for (const Case& each : cases) EXPECT_EQ(SceneArt::name(each.type), each.stem) << each.type;
}

TEST(SceneArt, EveryStemOfTheTableShipsASquarePicture) {
  const auto& folder = SceneArt::folder();
  ASSERT_TRUE(folder.has_value());
  for (const char* type :
       {"pre-service", "welcome", "worship", "prayer", "announcements", "offering", "sermon",
        "response", "closing", "communion", "baptism", "testimony", "interview", "dedication",
        "kids", "media", "technical break", "custom"}) {
    const QImage art = SceneArt::image(type);
    ASSERT_FALSE(art.isNull()) << type;
    EXPECT_EQ(art.width(), art.height()) << type;
  }
}

TEST(SceneArt, AShelfReadsOnlyTheTablesFilesAndLooksAgainForMissingOnes) {
  TestSupport::TemporaryFolder root;
  const std::filesystem::path art = root / "SceneIllustrations";
  std::filesystem::create_directories(art);
  // Lies beside the art folder, exactly where "../x" would lead if the type were joined to the
  // path as it stands.
  savePicture(root / "x.png", Qt::red);
  // A picture cut short is unreadable.
  savePicture(art / "sermon.png", Qt::blue, {64, 64});
  const auto size = std::filesystem::file_size(art / "sermon.png");
  // Half the file still begins like a PNG but lacks the rest of its pixels, so finding the file is
  // not enough: decoding it has to fail.
  std::filesystem::resize_file(art / "sermon.png", size / 2);
  SceneArt::Shelf shelf(art);

  EXPECT_TRUE(shelf.image("../x").isNull()) << "no custom picture, and never ../x.png";
  EXPECT_TRUE(shelf.image("Sermon").isNull()) << "a truncated file";
  EXPECT_TRUE(shelf.image("Worship").isNull()) << "not there yet";

  // The miss above must not have been remembered, or this file would stay unseen for the life of
  // the shelf.
  savePicture(art / "worship.png", Qt::green);
  EXPECT_EQ(shelf.image("Worship").pixelColor(3, 3), QColor(Qt::green)) << "looked for again";
  // Served from memory once read: a changed file is not read again.
  savePicture(art / "worship.png", Qt::yellow);
  // Another spelling of the same stem must reach the same remembered picture, which is still the
  // green one.
  EXPECT_EQ(shelf.image("WORSHIP").pixelColor(3, 3), QColor(Qt::green));

  SceneArt::Shelf none(std::nullopt);
  EXPECT_TRUE(none.image("Worship").isNull());
}

TEST(SceneArt, ASquareIsFilledByItsPictureOrTheControlColourWithRoundedCorners) {
  QImage wide(20, 10, QImage::Format_RGB32);
  wide.fill(Qt::blue);
  // The temporary painter ends with this statement, so the image is no longer being painted on
  // when it is used below.
  QPainter(&wide).fillRect(QRect(0, 0, 4, 10), Qt::red);  // cut off when the square is filled

  for (const QImage& art : {wide, QImage()}) {
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
      // The braces end the painter before the picture's pixels are read.
      QPainter painter(&picture);
      paintSceneArt(painter, QRectF(0, 0, 32, 32), art);
    }
    const QColor middle = art.isNull() ? Theme::control() : QColor(Qt::blue);
    EXPECT_EQ(picture.pixelColor(16, 16), middle);
    // Filling 32 × 32 scales the 20 × 10 picture by 3.2 to 64 × 32 and cuts 16 from each side.
    // That is 5 source columns, which takes in the 4 red ones.
    EXPECT_EQ(picture.pixelColor(1, 16), middle) << "the red left quarter is cut away";
    // Corners of radius 6.4: the corner pixel is outside, a pixel 6 in along the diagonal inside.
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(31, 31).alpha(), 0);
    // The corner's arc is centred on (6.4, 6.4). The centre of pixel (0, 0) lies about 8.3 from
    // it, outside the radius, and that of (3, 3) about 4.1, inside.
    EXPECT_EQ(picture.pixelColor(3, 3), middle);
  }
}

TEST(SceneArt, WithoutTheIllustrationsFolderEverySquareIsTheControlColour) {
  TestSupport::inProcessOfItsOwn([] {
    TestSupport::TemporaryFolder empty;
    // An environment variable belongs to the whole process, so the test runs in one of its own and
    // the other tests keep their illustrations.
    setenv("TESSARY_RESOURCES", empty.path().c_str(), 1);
    EXPECT_FALSE(SceneArt::folder().has_value());
    SceneArtView view("Worship", 32);
    const QImage picture = view.grab().toImage();
    EXPECT_EQ(picture.pixelColor(16, 16), Theme::control());
  });
}

TEST(SceneArt, GrabsOfTheIllustrations) {
  KitTests::Stage stage;
  for (const char* type : {"Pre-service", "Welcome", "Worship", "Prayer", "Sermon", "Communion",
                           "Baptism", "Kids", "Video", "Technical break", "Youth"}) {
    // "Youth" is not in the table, so the grab also shows the custom picture.
    stage.add(new SceneArtView(type, 56));
  }
  auto* small = stage.add(new SceneArtView("Worship", 32));
  stage.present();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(small);
  ASSERT_NE(face, nullptr);
  // Invisible here is only what assistive technology is told; the picture is still drawn on
  // screen.
  EXPECT_TRUE(face->state().invisible) << "the card beside it carries the scene's name";
  ViewTests::saveGrab(stage, "Monitors", "scene-art");
}

}  // namespace
