#include "QovVovividir/Kit/Look/RoundedBox.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmapCache>

#include "QovVovividir/Support/Pictures.h"

namespace {

struct RepeatedBoxCase {
  const char* name;
  QRectF box;
  double radius;
  QColor fill;
  QColor border;
  double opacity;
};

// The box on a grey ground, painted directly or copied from the cache.
QImage repeatedBoxPicture(const RepeatedBoxCase& each, bool copied) {
  QImage picture(48, 40, QImage::Format_ARGB32_Premultiplied);
  picture.fill(QColor(90, 90, 90));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(each.opacity);
  if (copied) {
    QovVovividir::paintRepeatedRoundedBox(painter, each.box, each.radius, each.fill, each.border);
  } else {
    QovVovividir::paintRoundedBox(painter, each.box, each.radius, each.fill, each.border);
  }
  painter.end();
  return picture;
}

// Boxes of one size in turn, so that a copy made for one look and shown for another shows.
TEST(RoundedBox, ARepeatedBoxLooksAsThePaintedOneForEveryLook) {
  QPixmapCache::clear();
  const RepeatedBoxCase cases[] = {
      {"filled", QRectF(4, 4, 28, 28), 6, QColor(40, 120, 220), Qt::transparent, 1},
      {"other fill", QRectF(4, 4, 28, 28), 6, QColor(220, 60, 40), Qt::transparent, 1},
      {"bordered", QRectF(4, 4, 28, 28), 6, QColor(220, 60, 40), QColor(255, 255, 255, 40), 1},
      {"other border", QRectF(4, 4, 28, 28), 6, QColor(220, 60, 40), QColor(0, 255, 0), 1},
      {"other radius", QRectF(4, 4, 28, 28), 12, QColor(220, 60, 40), QColor(0, 255, 0), 1},
      {"translucent fill", QRectF(4, 4, 28, 28), 6, QColor(255, 255, 255, 30), Qt::transparent, 1},
      {"faded", QRectF(4, 4, 28, 28), 6, QColor(40, 120, 220), QColor(0, 255, 0), 0.4},
      {"elsewhere", QRectF(10, 2, 28, 28), 6, QColor(40, 120, 220), Qt::transparent, 1},
      {"between pixels", QRectF(4.5, 4.25, 28, 28), 6, QColor(40, 120, 220), Qt::transparent, 1},
  };
  for (const RepeatedBoxCase& each : cases) {
    SCOPED_TRACE(each.name);
    // Twice: the first copy is drawn, the second taken from the cache. Composing a copy rounds
    // the antialiased edge once more than painting it, by at most 2 under an opacity.
    for (int time = 0; time < 2; ++time) {
      EXPECT_LE(ViewTests::largestDifference(repeatedBoxPicture(each, true), repeatedBoxPicture(each, false)),
                2);
    }
  }
}

}  // namespace
