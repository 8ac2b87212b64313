#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Cards/CardBox.h"
#include "QovVovividir/Support/Pictures.h"

namespace {

namespace Theme = QovVovividir::Theme;
using ViewTests::largestDifference;

constexpr double radius = 10;

// A page of `size` points at `ratio` in a colour unlike the card's, with `paint` over it.
QImage drawn(QSize size, int ratio, const std::function<void(QPainter&)>& paint) {
  QImage page(size * ratio, QImage::Format_ARGB32_Premultiplied);
  page.setDevicePixelRatio(ratio);
  page.fill(QColor(200, 120, 40));
  QPainter painter(&page);
  paint(painter);
  return page;
}

// Copied corners and filled sides give the pixels of the shapes themselves, wherever the box
// sits and whatever its size: a corner copied one point off, or a side left out, shows at once.
TEST(CardBox, DrawsTheSamePixelsAsTheShapes) {
  const struct {
    QRect box;
    int ratio;
  } cases[] = {
      {{0, 0, 280, 300}, 1},   {{13, 7, 280, 300}, 1}, {{5, 3, 120, 250}, 2},
      {{2, 2, 21, 21}, 1},     {{4, 4, 21, 90}, 2},    {{3, 3, 12, 40}, 1},
  };
  for (const auto& each : cases) {
    const QSize page = each.box.size() + QSize(30, 30);
    const QRectF shape(each.box);
    const QImage shapes = drawn(page, each.ratio, [&](QPainter& painter) {
      painter.setRenderHint(QPainter::Antialiasing);
      QovVovividir::paintRoundedBox(painter, shape, radius, Theme::panel());
      QPainterPath corners;
      corners.addRect(shape);
      QPainterPath inside;
      inside.addRoundedRect(shape, radius, radius);
      painter.fillPath(corners.subtracted(inside), Theme::canvas());
      QovVovividir::paintRoundedBorder(painter, shape, radius, Theme::hairline(), 1);
    });
    // Twice, so that the second draws from the kept corners.
    for (int time = 0; time < 2; ++time) {
      const QImage copied = drawn(page, each.ratio, [&](QPainter& painter) {
        QovVovividir::paintCardFill(painter, each.box, radius, Theme::panel());
        QovVovividir::paintCardEdge(painter, each.box, radius, Theme::canvas(), Theme::hairline());
      });
      EXPECT_LE(largestDifference(shapes, copied), 1)
          << each.box.x() << "," << each.box.y() << " " << each.box.width() << "x"
          << each.box.height() << " at " << each.ratio;
    }
  }
}

// Corners kept for one colour are not copied for another.
TEST(CardBox, KeepsCornersForEachColour) {
  const QRect box(0, 0, 60, 60);
  for (const QColor& fill : {Theme::panel(), Theme::control()}) {
    const QImage page = drawn(box.size(), 1, [&](QPainter& painter) {
      QovVovividir::paintCardFill(painter, box, radius, fill);
    });
    EXPECT_EQ(page.pixelColor(3, 3), fill) << "inside the top left corner's curve";
    EXPECT_EQ(page.pixelColor(56, 56), fill) << "inside the bottom right corner's curve";
  }
}

}  // namespace
