#include "QovVovividir/Kit/Text/ScaledText.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTransform>

namespace QovVovividir {

ScaledText scaledText(const QString& text, QFont::Weight weight, double size) {
  // Made at a large whole size, where the outline is exact, then scaled to the asked size.
  constexpr int drawnAt = 200;
  QFont face = QApplication::font();
  face.setPixelSize(drawnAt);
  face.setWeight(weight);
  const QFontMetricsF metrics(face);
  QPainterPath outline;
  outline.addText(0, 0, face, text);
  const double scale = size / drawnAt;
  return {QTransform::fromScale(scale, scale).map(outline),
          metrics.horizontalAdvance(text) * scale, metrics.ascent() * scale,
          metrics.descent() * scale};
}

}  // namespace QovVovividir
