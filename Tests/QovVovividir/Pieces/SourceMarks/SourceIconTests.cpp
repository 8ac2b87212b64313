/*
 * Paints source marks into a 100 by 100 image and reads single pixels back to check where a mark's
 * picture, letters or cluster cells land. Most tests go through drawn, which calls paintSourceIcon
 * without a widget, and then use isCanvas and drawnPixels to tell painted pixels from background.
 * Programs are looked up either through a StandInPrograms object, whose icons are plain coloured
 * squares, or through the default lookup, where the tests count on Keynote and PowerPoint being
 * absent. The last two tests build real SourceIcon widgets to check their size, mouse behaviour
 * and refusal of bad sizes.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/MarkStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Pieces/Destinations/PlatformMark.h"
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"
#include "QovVovividir/Pieces/SourceMarks/StandInPrograms.h"

namespace {

using KitTests::describe;
using KitTests::near;
using QovVovividir::AppMark;
using QovVovividir::BrandMark;
using QovVovividir::ClusterMark;
using QovVovividir::FileMark;
using QovVovividir::SourceIcon;
using QovVovividir::SourceMark;
using QovVovividir::SymbolMark;
namespace Theme = QovVovividir::Theme;

// At 100 a fraction of the side reads directly as pixels: 0.46 is 46 and 0.8 is 80. The
// coordinates in the tests are worked out for this value, so changing it means changing them too.
constexpr int side = 100;
// These two must equal the colours the tests hand to install, since they are compared exactly:
// #ff8000 is 255, 128, 0.
const QColor keynoteBlue(0, 0, 255);
const QColor powerPointOrange(255, 128, 0);
const QColor slidesYellow(0xf4, 0xb4, 0x00);  // the shipped slides picture's page

// The background is the theme's canvas colour, which is what lets the helpers below recognise
// untouched pixels. Without a second argument the computer's own programs are looked up.
QImage drawn(const SourceMark& mark, const SourceMark::AppAt& appAt = SourceMark::installedApp) {
  QImage picture(side, side, QImage::Format_RGB32);
  picture.fill(Theme::canvas());
  QPainter painter(&picture);
  QovVovividir::paintSourceIcon(painter, QRectF(0, 0, side, side), mark, appAt);
  return picture;
}

// The match is exact, so a softened edge pixel that is only slightly tinted already counts as
// drawn.
bool isCanvas(const QImage& picture, int x, int y) {
  return picture.pixelColor(x, y).rgb() == Theme::canvas().rgb();
}

// QRect's right and bottom are the last pixels inside the area, hence the <= in both loops: {47,
// 0, 6, side} covers columns 47 to 52.
int drawnPixels(const QImage& picture, QRect area = QRect(0, 0, side, side)) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += isCanvas(picture, x, y) ? 0 : 1;
  }
  return count;
}

// Cells of 46 with 8 between them: the centres of a full grid's cells lie at 23 and 77.
TEST(SourceIcon, ClustersAreGridsOfTheMembersWithPictures) {
  MarkTests::StandInPrograms programs;
  programs.install("com.apple.Keynote", "#0000ff");
  programs.install("com.microsoft.Powerpoint", "#ff8000");

  // The four members of slides fill the grid row by row: document, Keynote, then PowerPoint and
  // Google Slides below.
  const QImage full = drawn(SourceMark::slides(), programs.appAt());
  // The document icon comes from the desktop theme, so its colour is unknown here and only its
  // presence is checked.
  EXPECT_FALSE(isCanvas(full, 23, 23)) << "the document icon";
  EXPECT_EQ(full.pixelColor(77, 23), keynoteBlue);
  EXPECT_EQ(full.pixelColor(23, 77), powerPointOrange);
  EXPECT_TRUE(near(full.pixelColor(77, 77), slidesYellow)) << describe(full.pixelColor(77, 77));
  // The gap runs from 46 to 54; columns 47 to 52 leave a little room for softened cell edges.
  EXPECT_EQ(drawnPixels(full, {47, 0, 6, side}), 0) << "the gap between the columns";
  EXPECT_EQ(drawnPixels(full, {0, 47, side, 6}), 0) << "the gap between the rows";
  // The Keynote cell spans rows 0 to 46, so row 1 must already be blue and row 47 must be canvas
  // again. Together the two checks pin the cell's height.
  EXPECT_GE(full.pixelColor(76, 1).blue(), 250) << "a cell is 0.46 of the side";
  EXPECT_TRUE(isCanvas(full, 76, 47));

  // Neither program here: the document icon and the shipped picture in one centred row; the
  // programs' letters are never drawn inside a cluster.
  const QImage row = drawn(SourceMark::slides());
  // With one row left, the cells are centred on the height: (100 - 46) / 2 = 27, so they span rows
  // 27 to 73 and their middle is at 50.
  EXPECT_FALSE(isCanvas(row, 23, 50));
  EXPECT_TRUE(near(row.pixelColor(77, 50), slidesYellow)) << describe(row.pixelColor(77, 50));
  EXPECT_EQ(drawnPixels(row, {0, 0, side, 26}), 0) << "nothing above the row";
  EXPECT_EQ(drawnPixels(row, {0, 74, side, 26}), 0) << "nothing below the row";

  // Three members: a row of two over a row of one, centred.
  const SourceMark three = ClusterMark{{SourceMark::keynote(), SymbolMark{"mic"},
                                        SourceMark::powerPoint(), SourceMark::googleSlides()}};
  const QImage triangle = drawn(three, programs.appAt());
  EXPECT_EQ(triangle.pixelColor(23, 23), keynoteBlue);
  EXPECT_EQ(triangle.pixelColor(77, 23), powerPointOrange);
  EXPECT_TRUE(near(triangle.pixelColor(50, 77), slidesYellow));
  EXPECT_TRUE(isCanvas(triangle, 10, 77) && isCanvas(triangle, 90, 77));
}

TEST(SourceIcon, AClusterShowsItsFirstFourAndNothingWhenAllDropOut) {
  MarkTests::StandInPrograms programs;
  const char* colours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff"};
  std::vector<SourceMark> members;
  for (int i = 0; i < 5; ++i) {
    const std::string id = "org.example.program" + std::to_string(i);
    programs.install(id, colours[i]);
    members.push_back(AppMark{{id}, "P" + std::to_string(i)});
  }
  // All five programs have icons, so only the limit of four can keep the fifth out. The fourth,
  // yellow, takes the last cell, and the fifth's magenta must not appear at any pixel.
  const QImage five = drawn(ClusterMark{members}, programs.appAt());
  EXPECT_EQ(five.pixelColor(23, 23), QColor(255, 0, 0));
  EXPECT_EQ(five.pixelColor(77, 77), QColor(255, 255, 0));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) ASSERT_NE(five.pixelColor(x, y), QColor(255, 0, 255));
  }

  // The second cluster has one member for each way of having no picture: a symbol, a program that
  // is not installed, an unknown own picture, an unknown file type and a cluster inside a cluster.
  const SourceMark gone[] = {
      ClusterMark{{}},
      ClusterMark{{SymbolMark{"mic"}, SourceMark::powerPoint(), BrandMark{"no-such-picture"},
                   FileMark{"x-no/such-type"}, SourceMark::slides()}},
  };
  for (const auto& mark : gone) EXPECT_EQ(drawnPixels(drawn(mark)), 0);
}

// Without its program an application mark is its letters, bold, in an outlined box 0.8 of the
// side wide and the side high; with the program, its icon and no letters.
TEST(SourceIcon, AProgramThatIsNotInstalledShowsItsLettersInABox) {
  const QImage letters = drawn(SourceMark::powerPoint());
  const QColor outline = Theme::secondaryText();
  // The box is 80 wide and centred, so its outline lies on columns 10 and 89 and on rows 0 and 99.
  // The four points are the middles of its sides.
  for (const auto& [x, y] : {std::pair{10, 50}, {89, 50}, {50, 0}, {50, 99}}) {
    EXPECT_TRUE(near(letters.pixelColor(x, y), outline, 6))
        << x << "," << y << " " << describe(letters.pixelColor(x, y));
  }
  EXPECT_EQ(drawnPixels(letters, {0, 0, 10, side}), 0) << "0.8 of the side: 10 free each side";
  EXPECT_EQ(drawnPixels(letters, {90, 0, 10, side}), 0);
  // These start values are inverted so that the first text pixel replaces both of them.
  int textTop = side, textBottom = -1, textPixels = 0;
  for (int y = 0; y < side; ++y) {
    // Columns 12 to 87 skip the box's upright lines. Rows 0 and 99 are still scanned, so the
    // measured height holds only while the outline's colour is not within 10 of the text colour.
    for (int x = 12; x < 88; ++x) {
      if (!near(letters.pixelColor(x, y), Theme::text(), 10)) continue;
      ++textPixels;
      textTop = std::min(textTop, y);
      textBottom = std::max(textBottom, y);
    }
  }
  EXPECT_GT(textPixels, 150) << "bold letters";
  EXPECT_NEAR((textTop + textBottom) / 2.0, 50, 3) << "centred";
  // 0.32 * 100 * 0.73 is 23.36, so with the tolerance of 4 the letters may be 20 to 27 rows high.
  EXPECT_NEAR(textBottom - textTop + 1, 0.32 * side * 0.73, 4) << "capitals of a 0.32 font";

  MarkTests::StandInPrograms programs;
  programs.install("com.microsoft.Powerpoint", "#ff8000");
  const QImage icon = drawn(SourceMark::powerPoint(), programs.appAt());
  EXPECT_EQ(icon.pixelColor(50, 50), powerPointOrange);
  EXPECT_EQ(icon.pixelColor(1, 1), powerPointOrange) << "the picture fills the square";
}

TEST(SourceIcon, SymbolsPicturesAndMarksWithoutOne) {
  const QImage symbol = drawn(SymbolMark{"mic"});
  EXPECT_GT(drawnPixels(symbol, {9, 9, 82, 82}), 300);
  // A square of 0.82 of the side runs from 9 to 91. Equal counts for the whole image and for 8 to
  // 91 mean that nothing is painted outside it, with a pixel to spare for soft edges.
  EXPECT_EQ(drawnPixels(symbol), drawnPixels(symbol, {8, 8, 84, 84})) << "within 0.82";

  const QImage brand = drawn(SourceMark::googleSlides());
  EXPECT_TRUE(near(brand.pixelColor(50, 50), slidesYellow));

  // A mark without a picture leaves the canvas untouched instead of painting a placeholder. The
  // last name is a path to a symbol, and it must not be followed even though "mic" alone is drawn.
  for (const SourceMark& nothing :
       {SourceMark(FileMark{"x-no/such-type"}), SourceMark(BrandMark{"no-such-picture"}),
        SourceMark(SymbolMark{"no.such.symbol"}), SourceMark(SymbolMark{"../Symbols/mic"})}) {
    EXPECT_EQ(drawnPixels(drawn(nothing)), 0);
  }
}

TEST(SourceIcon, WidgetsKeepAFixedSquare) {
  // Declared before the stage so that it is destroyed after it: the lookup handed to the first
  // icon points back into this object.
  MarkTests::StandInPrograms programs;
  programs.install("com.apple.Keynote", "#0000ff");
  programs.install("com.microsoft.Powerpoint", "#ff8000");
  KitTests::Stage stage;
  // The checks below pick icons by position (0, 3, 8 and 9), so a new one belongs at the end.
  std::vector<SourceIcon*> icons{
      stage.add(new SourceIcon(SourceMark::slides(), 48, programs.appAt())),
      stage.add(new SourceIcon(SourceMark::slides(), 48)),
      stage.add(new SourceIcon(SourceMark::powerPoint(), 48)),
      stage.add(new SourceIcon(SourceMark::keynote(), 24)),
      stage.add(new SourceIcon(SourceMark::pdf(), 48)),
      stage.add(new SourceIcon(SourceMark::vistrelApp(), 48)),
      stage.add(new SourceIcon(SourceMark::quilloryApp(), 48)),
      stage.add(new SourceIcon(SourceMark::easelryApp(), 48)),
      stage.add(new SourceIcon(SymbolMark{"video"}, 24.5)),
      stage.add(new SourceIcon(ClusterMark{{}}, 48)),
  };
  stage.present();
  const QImage picture = MarkTests::grab(stage, "source-icons");
  EXPECT_EQ(icons[0]->size(), QSize(48, 48));
  EXPECT_EQ(icons[3]->size(), QSize(24, 24));
  // A size of 24.5 gives a widget of 25, so the fraction is not cut off.
  EXPECT_EQ(icons[8]->size(), QSize(25, 25));
  EXPECT_EQ(icons[9]->size(), QSize(48, 48)) << "an empty cluster keeps its square";
  // At 48 a cell is 22.08 wide and the gap 3.84, so the second column starts at 25.92 and (35, 10)
  // lies in the Keynote cell.
  EXPECT_EQ(KitTests::sample(picture, *icons[0], {35, 10}), keynoteBlue);
  // A click on the icon has to reach whatever widget lies beneath it.
  for (auto* icon : icons) EXPECT_TRUE(icon->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// Sizes come from our own screens; one that is not a positive number is a fault of the caller.
TEST(SourceIconDeathTest, ASizeThatIsNotPositiveStopsTheProgram) {
  // NaN needs its own case because each ordered comparison with it is false, so a plain size <= 0
  // test would let it through.
  for (const double size : {0.0, -4.0, std::nan("")}) {
    // The statement runs in a child process, so its death does not end the loop.
    EXPECT_DEATH(SourceIcon(SymbolMark{"mic"}, size), "positive finite size");
    EXPECT_DEATH(QovVovividir::PlatformMark(Studio::SavedDestination::Kind::youTube, size),
                 "positive finite size");
  }
}

}  // namespace
