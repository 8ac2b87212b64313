/*
 * Renders a widget onto a transparent picture, blends colours and compares pictures, so that tests
 * can check drawn colours by number.
 */
#include "QovVovividir/Support/Pictures.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace ViewTests {

QImage drawnAlone(QWidget& widget) {
  widget.ensurePolished();
  QImage drawn(widget.size(), QImage::Format_ARGB32);
  // A new QImage starts with undefined pixels, so it has to be cleared before drawing.
  drawn.fill(Qt::transparent);
  widget.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
  return drawn;
}

// The result is opaque: white at opacity 0.25 over black gives 0.25 in each channel.
QColor over(const QColor& top, const QColor& under) {
  const float a = top.alphaF();
  return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a),
                          top.greenF() * a + under.greenF() * (1 - a),
                          top.blueF() * a + under.blueF() * (1 - a));
}

// Pixels (10, 20, 30) and (10, 26, 27) of equal alpha give 6.
int largestDifference(const QImage& one, const QImage& other) {
  int largest = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      const QRgb a = one.pixel(x, y);
      const QRgb b = other.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
    }
  }
  return largest;
}

}  // namespace ViewTests
