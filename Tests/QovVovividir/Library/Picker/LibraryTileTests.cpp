/*
 * Checks the picker's tile as it is laid out and drawn: a 16 by 9 preview, a title line and a
 * detail line, with an optional badge in the preview's corner. TileStage puts one tile in a column
 * whose width the test chooses and counts its clicks. The tests read widget geometry for the
 * layout and the colours of grabbed pictures for the border and the preview. Changes to a shown
 * tile need the event loop to run before they are measured.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <string>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Picker/LibraryTile.h"
#include "QovVovividir/Library/Previews/PreviewFixture.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using LibraryViewTests::middle;
using LibraryViewTests::PreviewFixture;
using QovVovividir::LibraryTile;
namespace Theme = QovVovividir::Theme;

// One tile in a column of the given width, as a picker's grid lays it out, over the canvas.
struct TileStage : ViewTests::CanvasStage {
  // Declared before the tile, which is built from its source.
  PreviewFixture previews;
  LibraryTile* tile = new LibraryTile(previews.source(nullptr, previews.folder.path()));
  int clicks = 0;

  explicit TileStage(int width = 240) {
    tile->setTitle("Easter Sunrise");
    tile->setDetail("12 backgrounds");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(tile);
    column->addStretch();
    // Adds the column's two margins of 10 to the width, so the tile gets exactly the width asked
    // for. For 240 the stage is 260 by 255: 135 for the preview and 120 for the rest.
    resize(width + 20, width * 9 / 16 + 120);
    QObject::connect(tile, &QAbstractButton::clicked, [this] { ++clicks; });
  }

  // In the tile's own coordinates, so it can be compared directly with the two lines, the corner
  // and points of a click.
  QRect previewBox() const { return tile->preview().geometry(); }
};

// A badge whose text may grow, as the picker's "✓ 1st" badges do.
QLabel* badge(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet("background: #000; color: #f4f4f5; padding: 2px 6px;");
  return label;
}

TEST(LibraryTile, SelectingChangesTheBorderOnlyNeverTheSize) {
  TileStage stage;
  stage.present();
  const QSize before = stage.tile->size();
  // A width the tile does not have now, so the answer cannot simply be its present height.
  const int heightBefore = stage.tile->heightForWidth(233);
  const QImage plain = ViewTests::savedGrab(*stage.tile, "AlbumPicker", "tile");

  stage.tile->setSelected(true);
  QApplication::processEvents();
  EXPECT_TRUE(stage.tile->isSelected());
  EXPECT_EQ(stage.tile->size(), before);
  EXPECT_EQ(stage.tile->heightForWidth(233), heightBefore);
  const QImage chosen = ViewTests::savedGrab(*stage.tile, "AlbumPicker", "tile-selected");

  // Along the preview's left edge, half way down: the outer point is border in both looks, the
  // next one only in the 2 pt border; inside them the picture is the same.
  const int y = stage.previewBox().height() / 2;
  // Six points in is past the border in both looks, so this is the preview's own colour.
  const QColor picture = plain.pixelColor(6, y);
  EXPECT_EQ(chosen.pixelColor(6, y), picture);
  EXPECT_EQ(chosen.pixelColor(0, y), Theme::text());
  EXPECT_EQ(chosen.pixelColor(1, y), Theme::text());
  EXPECT_NE(plain.pixelColor(0, y), picture);
  EXPECT_NE(plain.pixelColor(0, y), Theme::text());
  // The plain border is one point wide: the second point already has the picture's colour, where
  // the selected tile still has its border.
  EXPECT_EQ(plain.pixelColor(1, y), picture);
}

TEST(LibraryTile, ThePreviewKeepsSixteenByNineAtEveryWidth) {
  for (const int width : {120, 240, 333, 517}) {
    SCOPED_TRACE(width);
    TileStage stage(width);
    stage.present();
    ASSERT_EQ(stage.tile->width(), width);
    EXPECT_EQ(stage.previewBox().topLeft(), QPoint(0, 0));
    EXPECT_EQ(stage.previewBox().width(), width);
    // Rounded to the nearest point: 120 gives 67.5 and so 68, 333 gives 187.3 and so 187, and 517
    // gives 290.8 and so 291.
    EXPECT_EQ(stage.previewBox().height(), std::lround(width * 9.0 / 16.0));
    // Preview, title and detail 4 pt apart, and nothing else below.
    const QRect title = stage.tile->titleLine().geometry();
    const QRect detail = stage.tile->detailLine().geometry();
    // QRect's bottom() is the last row inside, so 1 more is the first row below and the other 4
    // are the gap.
    EXPECT_EQ(title.top(), stage.previewBox().bottom() + 1 + 4);
    EXPECT_EQ(detail.top(), title.bottom() + 1 + 4);
    EXPECT_EQ(stage.tile->height(), detail.bottom() + 1);
  }
}

TEST(LibraryTile, LongOrOddTextsStayOnOneLineEach) {
  TileStage stage;
  stage.present();
  const int height = stage.tile->height();
  // Far wider than the tile, with a line break, a tab and a control character that could otherwise
  // start a second line or upset the drawing.
  const std::string huge = std::string(10'000, 'W') + "/\n\t\x01 end";
  stage.tile->setTitle(huge);
  stage.tile->setDetail(huge);
  stage.present();
  QApplication::processEvents();
  EXPECT_EQ(stage.tile->height(), height);
  for (const QovVovividir::OneLineText* line :
       {&stage.tile->titleLine(), &stage.tile->detailLine()}) {
    EXPECT_LE(line->width(), stage.tile->width());
    // U+2026 is the ellipsis, which shows that the text was cut to fit and not just clipped at the
    // edge.
    EXPECT_TRUE(line->drawnText().endsWith(QChar(0x2026))) << line->drawnText().size();
  }
  // Only the drawing is shortened. The button's text keeps all 10,008 characters, and as they are
  // ASCII the byte count and the character count agree.
  EXPECT_EQ(stage.tile->text().size(), static_cast<qsizetype>(huge.size()));
  ViewTests::saveGrab(stage, "AlbumPicker", "tile-long-title");
}

TEST(LibraryTile, TheCornerSitsSixPointsInFromThePreviewsTopRight) {
  TileStage stage;
  stage.present();
  QLabel* label = badge("✓ Chosen");
  // A QPointer turns null when its object is deleted, so it can tell later whether the tile
  // deleted the badge.
  const QPointer<QLabel> first = label;
  stage.tile->setCorner(label);
  QApplication::processEvents();
  ASSERT_EQ(stage.tile->corner(), label);
  // Reads the geometry anew on each call, as the badge's text and the tile's width change between
  // calls.
  const auto expectPlaced = [&] {
    const QRect corner = label->geometry();
    EXPECT_EQ(corner.top(), 6);
    EXPECT_EQ(corner.right() + 1, stage.previewBox().right() + 1 - 6);
    EXPECT_EQ(corner.size(), label->sizeHint());
  };
  expectPlaced();

  // A longer text grows the badge to the left; a wider tile takes it along.
  label->setText("✓ 111th of all");
  QApplication::processEvents();
  expectPlaced();
  // The stage grows from 260 to 420 wide, so the tile goes from 240 to 400 and the badge has to
  // move right with the preview's edge.
  stage.resize(420, 300);
  QApplication::processEvents();
  expectPlaced();
  ViewTests::saveGrab(stage, "AlbumPicker", "tile-corner");

  // Another corner replaces the first, which goes; none leaves the corner empty.
  QLabel* next = badge("✓ 2nd");
  const QPointer<QLabel> second = next;
  stage.tile->setCorner(next);
  // Checked without running the event loop: the tile deletes the old badge within setCorner, so a
  // caller must not use its pointer afterwards.
  EXPECT_TRUE(first.isNull());
  // The tile becomes the badge's parent and owns it from here on.
  EXPECT_EQ(next->parentWidget(), stage.tile);
  stage.tile->setCorner(nullptr);
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(stage.tile->corner(), nullptr);
}

TEST(LibraryTile, TheWholeRectangleTakesTheClick) {
  TileStage stage;
  stage.tile->setCorner(badge("✓ Chosen"));
  stage.present();
  const QRect preview = stage.previewBox();
  const QRect title = stage.tile->titleLine().geometry();
  const QRect detail = stage.tile->detailLine().geometry();
  const struct {
    const char* where;
    QPoint point;
  } places[] = {
      {"the preview", preview.center()},
      {"the corner view", stage.tile->corner()->geometry().center()},
      {"the gap under the preview", QPoint(preview.center().x(), preview.bottom() + 2)},
      {"the title", title.center()},
      {"the gap under the title", QPoint(5, title.bottom() + 2)},
      {"the detail's far end", QPoint(detail.right() - 1, detail.center().y())},
  };
  int expected = 0;
  for (const auto& each : places) {
    SCOPED_TRACE(each.where);
    QTest::mouseClick(stage.tile, Qt::LeftButton, {}, each.point);
    // Exactly one click for each press, so a place that gave none or two would fail.
    EXPECT_EQ(stage.clicks, ++expected);
  }
  stage.tile->setFocus();
  QTest::keyClick(stage.tile, Qt::Key_Space);
  EXPECT_EQ(stage.clicks, ++expected);
}

TEST(LibraryTile, ShowsItsPictureAndStillItsFrameWithoutOne) {
  TileStage stage;
  const auto file = stage.previews.picture("cover.png", QColor(40, 160, 90));
  stage.present();
  const QImage bare = ViewTests::savedGrab(*stage.tile, "AlbumPicker", "tile-no-picture");
  const QRect box = stage.previewBox();
  // Column 0 is the frame and column 6 is inside it; were they equal, no frame would be visible.
  EXPECT_NE(bare.pixelColor(0, box.height() / 2), bare.pixelColor(6, box.height() / 2))
      << "the frame shows without a picture";
  EXPECT_EQ(stage.tile->titleLine().drawnText(), "Easter Sunrise");
  EXPECT_EQ(stage.tile->detailLine().drawnText(), "12 backgrounds");

  stage.tile->setPicture(std::nullopt, "", file);
  // The picture arrives later than the call that sets it, so the previews have to settle before it
  // can be read.
  stage.previews.settle();
  EXPECT_EQ(middle(stage.tile->preview().image()), QColor(40, 160, 90));
  const QImage shown = ViewTests::savedGrab(*stage.tile, "AlbumPicker", "tile-picture");
  // The image held by the preview was checked above; this checks that it is also what the tile
  // draws.
  EXPECT_EQ(shown.pixelColor(box.center()), QColor(40, 160, 90));
}

}  // namespace
