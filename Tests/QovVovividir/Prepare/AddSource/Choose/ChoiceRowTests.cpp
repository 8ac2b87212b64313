// A row of the choose step and a file's thumbnail: which picture the row shows for which choice,
// its check mark and its click, and a thumbnail made off the main queue or the symbol kept.
#include <gtest/gtest.h>

#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChoiceFixture.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChoiceRow.h"
#include "QovVovividir/Prepare/AddSource/Choose/FileThumbnail.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/Documents/PdfDecks.h"

namespace {

using namespace ChoiceFixtures;
using QovVovividir::AddKind;
using QovVovividir::ChoiceRow;
using QovVovividir::FileThumbnail;

// The table pairs what is asked for with what is expected. The camera and web page cases ask for a
// thumbnail and still expect the icon, since neither choice is a picture file; the second image
// case shows that a file also gets the icon when no thumbnail is asked for.
TEST(ChoiceRow, AFileShowsItsThumbnailWhenAskedAndEveryOtherChoiceTheKindsIcon) {
  const TestSupport::TemporaryFolder folder;
  const auto picture = halvesPicture(folder, "welcome.png");
  const struct {
    const char* state;
    Studio::SourceChoice choice;
    AddKind kind;
    bool thumbnail;
    bool showsThumbnail;
  } cases[] = {
      {"file-thumbnail", imageChoice("welcome", picture), AddKind::image, true, true},
      {"file-icon", imageChoice("welcome", picture), AddKind::image, false, false},
      {"camera", cameraChoice("Front camera", "cam-1"), AddKind::camera, true, false},
      {"web-page", webChoice("hymns"), AddKind::webPage, true, false},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.state);
    // The layout makes the stage the row's parent. The row must be destroyed first and so detach
    // itself, or the stage would delete an object that lives on the stack.
    Stage stage;
    ChoiceRow row(each.choice, each.kind, false, each.thumbnail);
    stage.hold(row, {456, 60});
    auto* thumbnail = partOf<FileThumbnail>(row);
    auto* icon = partOf<QovVovividir::SourceIcon>(row);
    EXPECT_EQ(thumbnail != nullptr, each.showsThumbnail);
    EXPECT_EQ(icon != nullptr, !each.showsThumbnail);
    if (thumbnail != nullptr) {
      // A 16:9 box: 96 × 9 / 16 = 54.
      EXPECT_EQ(thumbnail->size(), QSize(96, 54));
      EXPECT_TRUE(pictured(*thumbnail));
    }
    if (icon != nullptr) {
      EXPECT_EQ(icon->mark(), QovVovividir::AddKinds::mark(each.kind));
    }
    EXPECT_GE(row.height(), ChoiceRow::leastHeight);
    ViewTests::saveGrab(stage, "AddSource", std::string("choice-row-") + each.state);
  }
}

TEST(ChoiceRow, APickedRowCarriesTheCheckMarkAndAClickOnItsCardPresses) {
  int presses = 0;
  for (bool picked : {false, true}) {
    Stage stage;
    ChoiceRow row(cameraChoice("Front camera", "cam-1"), AddKind::camera, picked, false,
                  [&presses] { ++presses; });
    stage.hold(row, {456, 44});
    // An unpicked row has no child of this name; the cast of a null pointer is null again, so one
    // check serves both passes of the loop.
    auto* check = dynamic_cast<QovVovividir::SymbolView*>(row.findChild<QWidget*>("addsource.picked"));
    EXPECT_EQ(check != nullptr, picked);
    if (check != nullptr) {
      EXPECT_EQ(check->name(), "checkmark");
      ViewTests::saveGrab(stage, "AddSource", "choice-row-picked");
    }
  }
  ChoiceRow row(cameraChoice("Front camera", "cam-1"), AddKind::camera, false, false,
                [&presses] { ++presses; });
  // Shown as a window of its own, without a stage, and clicked only once exposed. The rows in the
  // loop were never clicked, so the count is still 0 here.
  row.resize(456, 44);
  row.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
  // Over the name, over the icon and over empty card all press; the rounded corner does not.
  for (QPoint at : {QPoint(80, 22), QPoint(20, 22), QPoint(440, 22)})
    QTest::mouseClick(&row, Qt::LeftButton, {}, at);
  EXPECT_EQ(presses, 3);
  // One pixel in from the top left is within the row's rectangle but outside the card's rounded
  // shape, so the count has to stay at 3.
  QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(presses, 3);
}

TEST(ChoiceRow, AnOutsideNameOfAnyLengthStaysOnOneLine) {
  // The piece is 33 bytes long, so the loop stops after 311 of them, at 10263 bytes. Its line
  // feeds and carriage return would make the row taller if they were laid out as line breaks.
  std::string name;
  while (name.size() < 10 * 1024) name += "Camera\nwith a name\r\nfrom outside ";
  // Never shown; it only supplies the height of a row with a plain short name to measure the long
  // one against.
  const ChoiceRow short_(cameraChoice("Front", "cam-1"), AddKind::camera, true, false);
  Stage stage;
  ChoiceRow row(cameraChoice(name, "cam-1"), AddKind::camera, true, false);
  // The stage is given 80 pixels of height, but it aligns the row to the top rather than
  // stretching it, so the row's height below is the one it asked for.
  stage.hold(row, {456, 80});
  EXPECT_EQ(row.sizeHint().height(), short_.sizeHint().height());
  EXPECT_EQ(row.height(), short_.sizeHint().height());
  EXPECT_LE(row.minimumSizeHint().width(), 200) << "cut to the width it is given";
  ViewTests::saveGrab(stage, "AddSource", "choice-row-long-name");
}

TEST(FileThumbnail, APictureComesAtTheSizeShownTimesTheScreensScale) {
  const TestSupport::TemporaryFolder folder;
  Stage stage;
  FileThumbnail thumbnail(halvesPicture(folder, "welcome.png"), "photo", 400);
  EXPECT_EQ(thumbnail.objectName(), "addsource.thumbnail");
  EXPECT_EQ(thumbnail.size(), QSize(400, 225));
  stage.hold(thumbnail, {400, 225});
  ASSERT_TRUE(pictured(thumbnail));
  const double scale = thumbnail.devicePixelRatioF();
  // The picture is made in device pixels: at a scale of 2 it is 800 × 450 and carries the ratio 2,
  // so it still covers 400 × 225 on the stage.
  EXPECT_EQ(thumbnail.picture().size(), QSize(qRound(400 * scale), qRound(225 * scale)));
  EXPECT_EQ(thumbnail.picture().devicePixelRatio(), scale);

  const QImage shown = ViewTests::savedGrab(stage, "AddSource", "thumbnail-picture");
  // The source changes colour at 800 of its 1600 pixels, which is 200 of the 400 shown; 100 and
  // 300 lie well inside either half.
  EXPECT_EQ(shown.pixelColor(100, 112), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(300, 112), QColor(Qt::blue));
}

TEST(FileThumbnail, APdfShowsItsFirstPageFittedInside) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 2);
  Stage stage;
  FileThumbnail thumbnail(folder / "deck.pdf", "doc.richtext", 400);
  stage.hold(thumbnail, {400, 225});
  ASSERT_TRUE(pictured(thumbnail));
  const double scale = thumbnail.devicePixelRatioF();
  EXPECT_EQ(thumbnail.picture().height(), qRound(225 * scale)) << "a letter page, upright";
  EXPECT_LT(thumbnail.picture().width(), thumbnail.picture().height());
  // An 8.5 × 11 page fitted to a height of 225 is about 174 wide and, centred in 400, spans
  // roughly 113 to 287. So x = 200 falls on the page and x = 20 on the card next to it.
  const QImage shown = ViewTests::savedGrab(stage, "AddSource", "thumbnail-pdf");
  EXPECT_EQ(shown.pixelColor(200, 3), QColor(Qt::black)) << "the page's black bar, centred";
  EXPECT_NE(shown.pixelColor(20, 112), shown.pixelColor(200, 112)) << "the dark card beside it";
}

TEST(FileThumbnail, AFileWithoutAPictureKeepsTheSymbol) {
  const TestSupport::TemporaryFolder folder;
  std::filesystem::create_directory(folder / "Sunday.png");
  // Three ways to have no picture: bytes that do not decode, a folder with a picture's name, and a
  // path where nothing exists.
  for (const auto& file : {unreadableFile(folder, "broken.png"), folder / "Sunday.png",
                           folder / "missing.mp4"}) {
    Stage stage;
    FileThumbnail none(file, "film", 400);
    stage.hold(none, {400, 225});
    // The thumbnails are made one after another: once a later one has come, this one's answer
    // has come too.
    FileThumbnail later(halvesPicture(folder, "later.png"), "photo", 96);
    ASSERT_TRUE(pictured(later));
    QApplication::processEvents();
    EXPECT_TRUE(none.picture().isNull()) << file;
    ViewTests::saveGrab(stage, "AddSource", "thumbnail-symbol");
  }
}

}  // namespace
