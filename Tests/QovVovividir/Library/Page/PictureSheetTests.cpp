/*
 * Drives the picture sheet with pictures from a local folder and no server behind them. One test
 * closes it by key and by button and expects the same outcome; the other measures its layout with
 * a picture and a note, then with neither. Previews load after the sheet is shown, so the layout
 * checks come after settle().
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <string>

#include "QovVovividir/Library/Page/PictureSheet.h"
#include "QovVovividir/Library/Previews/PreviewFixture.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using LibraryViewTests::middle;
using LibraryViewTests::PreviewFixture;
using QovVovividir::PictureSheet;

// Null when the sheet has no such button, so callers assert on it before pressing.
QAbstractButton* closeButton(PictureSheet& sheet) {
  return sheet.findChild<QAbstractButton*>("design.close");
}

TEST(PictureSheet, EscapePutsTheSheetDownAsCloseDoes) {
  PreviewFixture fixture;
  QWidget window;
  window.resize(900, 700);
  window.show();
  // Each round builds its own sheet and counter, so the second cannot pass on what the first left
  // behind.
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "Close");
    int closed = 0;
    PictureSheet sheet(fixture.source(nullptr, fixture.folder.path()),
                       {"Easter morning", std::nullopt, fixture.picture("still.png", Qt::red),
                        "Download it to use it.", [&closed] { ++closed; }},
                       &window);
    sheet.open();
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    if (escape) {
      QTest::keyClick(&sheet, Qt::Key_Escape);
    } else {
      QAbstractButton* close = closeButton(sheet);
      ASSERT_NE(close, nullptr);
      QTest::mouseClick(close, Qt::LeftButton);
    }
    // Exactly one: a sheet that reported both the press and the rejection that follows would count
    // two.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
  }
}

TEST(PictureSheet, ShowsTheLookedAtPictureAtItsSizeWithTheNote) {
  PreviewFixture fixture;
  PictureSheet sheet(
      fixture.source(nullptr, fixture.folder.path()),
      {"Easter morning", std::nullopt, fixture.picture("still.png", Qt::red, 1920, 1080),
       "Download it to use it in a scene.", [] {}});
  sheet.show();
  fixture.settle();
  EXPECT_EQ(sheet.width(), 720);
  // The sheet's 720 less a margin of 24 on each side leaves 672, and 1920 by 1080 scaled to that
  // width is 378 high.
  EXPECT_EQ(sheet.picture().size(), QSize(672, 378));
  EXPECT_EQ(sheet.picture().key(), "|" + (fixture.folder / "still.png").string());
  EXPECT_EQ(middle(sheet.picture().image()), QColor(Qt::red));
  auto* note = sheet.findChild<QWidget*>("picture.note");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  ViewTests::saveGrab(sheet, "Library", "picture sheet");

  // No note: the row holds only Close, at its right end.
  PictureSheet bare(fixture.source(nullptr, fixture.folder.path()),
                    {"Nothing to see", std::nullopt, std::nullopt, "", [] {}});
  bare.show();
  fixture.settle();
  EXPECT_TRUE(bare.picture().image().isNull());
  auto* bareNote = bare.findChild<QWidget*>("picture.note");
  // The note's widget exists even without words; it is hidden, not left out.
  ASSERT_NE(bareNote, nullptr);
  EXPECT_FALSE(bareNote->isVisible());
  QAbstractButton* close = closeButton(bare);
  ASSERT_NE(close, nullptr);
  // QRect::right() is left + width - 1, so adding one gives the true edge: 720 - 24 = 696.
  EXPECT_EQ(close->geometry().right() + 1, 720 - 24);
  ViewTests::saveGrab(bare, "Library", "picture sheet without picture or note");
}

}  // namespace
