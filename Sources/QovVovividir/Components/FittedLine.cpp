/*
 * Measures the text once at full size, then leaves it, shrinks it, or shrinks it to the limit and
 * cuts it.
 */
#include "QovVovividir/Components/FittedLine.h"

#include <QFontMetricsF>

#include <algorithm>

namespace QovVovividir {

FittedLine fitLine(const QString& text, const QFont& font, double width, double smallest) {
  const QFontMetricsF metrics(font);
  const double needed = metrics.horizontalAdvance(text);
  if (needed <= width) return {1, text};
  const double room = std::max(width, 0.0);
  if (room / needed >= smallest) return {room / needed, text};
  // Width 100, text 160, smallest 0.8: 0.625 is too small, so the text is cut to 125, which takes
  // 100 once drawn at 0.8.
  return {smallest, metrics.elidedText(text, Qt::ElideRight, room / smallest)};
}

}  // namespace QovVovividir
