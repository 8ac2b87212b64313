/*
 * Checks the geometry of the hatch and the checkerboard apart from their painting: the lists of
 * lines and squares are compared as numbers, then a few pixels of a small picture show the colours
 * and the cut at the area's edge. A spacing, cell or area that makes no sense has to end the
 * program with a message naming it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Look/Checkerboard.h"
#include "QovVovividir/Kit/Look/Hatch.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace {

using namespace QovVovividir;

TEST(Hatch, LinesRiseAt45DegreesFromOneHeightLeftUntilTheWidth) {
  // x starts at −40, one height left of the area, and steps by 8 while below 100: −40, −32 and so
  // on to 96 makes 18 lines.
  const std::vector<QLineF> lines = hatchLines(100, 40, 8);
  ASSERT_EQ(lines.size(), 18U);
  EXPECT_EQ(lines.front(), QLineF(-40, 40, 0, 0));
  EXPECT_EQ(lines.back(), QLineF(96, 40, 136, 0));
  for (const QLineF& line : lines) EXPECT_DOUBLE_EQ(line.dx(), -line.dy());

  struct Case {
    double width;
    double height;
    double spacing;
    std::size_t count;
  };
  // 64 × 36 at 5 (a thumbnail): x from −36 while below 64; an empty area: no line.
  for (const Case& each : {Case{64, 36, 5, 20}, Case{0, 0, 8, 0}, Case{8, 0, 8, 1}}) {
    EXPECT_EQ(hatchLines(each.width, each.height, each.spacing).size(), each.count)
        << each.width << " × " << each.height << " at " << each.spacing;
  }
}

TEST(Hatch, PaintsThePanelWithLinesCutAtTheArea) {
  QImage picture(40, 20, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::red);
  {
    QPainter painter(&picture);
    paintHatch(painter, QRectF(10, 0, 20, 20), 8, Qt::white);
  }
  EXPECT_EQ(picture.pixelColor(5, 10), QColor(Qt::red)) << "outside the area";
  EXPECT_EQ(picture.pixelColor(35, 10), QColor(Qt::red)) << "outside the area";
  // The line from (−4, 20) to (16, 0) in the area's own coordinates runs through the pixel
  // centred at (8.5, 7.5); halfway between it and the next, the panel shows.
  EXPECT_GT(picture.pixelColor(18, 7).red(), 120);
  // In the area's coordinates this pixel's centre is (10.5, 9.5), whose sum 20 lies halfway
  // between the lines x + y = 16 and x + y = 24.
  EXPECT_EQ(picture.pixelColor(20, 9), Theme::panel());
}

TEST(Hatch, NoSpacingIsRefused) {
  // The threadsafe style starts the test program anew for the child process instead of going on
  // from a bare fork, which matters once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(hatchLines(100, 40, 0), "hatch spacing");
  EXPECT_DEATH(hatchLines(100, 40, -2), "hatch spacing");
}

TEST(Checkerboard, ElevenColumnsBySevenRowsLightWhereRowAndColumnAddUpEven) {
  const std::vector<QRectF> squares = checkerSquares(64, 36, 6);
  std::set<std::pair<int, int>> light;
  for (const QRectF& square : squares) {
    EXPECT_EQ(square.size(), QSizeF(6, 6));
    light.emplace(static_cast<int>(square.y() / 6), static_cast<int>(square.x() / 6));
  }
  EXPECT_EQ(light.size(), squares.size()) << "no square twice";
  std::set<std::pair<int, int>> wanted;
  // 36 / 6 is exactly 6, yet a row 6 that starts on the lower edge is listed too; 64 / 6 gives
  // columns 0 to 10.
  for (int row = 0; row <= 6; ++row) {
    for (int column = 0; column <= 10; ++column) {
      if ((row + column) % 2 == 0) wanted.emplace(row, column);
    }
  }
  EXPECT_EQ(light, wanted);
  EXPECT_EQ(squares.front(), QRectF(0, 0, 6, 6)) << "the top-left square is light";
}

TEST(Checkerboard, PaintsDarkAndLightGreysInsideTheAreaOnly) {
  QImage picture(30, 12, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    paintCheckerboard(painter, QRectF(0, 0, 24, 12), 6);
  }
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(58, 58, 64));
  EXPECT_EQ(picture.pixelColor(8, 2), QColor(42, 42, 46));
  EXPECT_EQ(picture.pixelColor(8, 8), QColor(58, 58, 64));
  // A fifth column would start at x = 24 with a light square, so only the cut at the area keeps
  // this pixel clear.
  EXPECT_EQ(picture.pixelColor(27, 2).alpha(), 0) << "past the area";
}

TEST(Checkerboard, NoCellIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(checkerSquares(64, 36, 0), "checkerboard cell");
  EXPECT_DEATH(checkerSquares(-1, 36, 6), "checkerboard area");
}

}  // namespace
