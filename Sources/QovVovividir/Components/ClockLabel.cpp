/*
 * Derives both size hints from the number of digits rather than from the digits shown, so a
 * ticking clock does not push its neighbours about.
 */
#include "QovVovividir/Components/ClockLabel.h"

#include <QFontMetrics>

#include <algorithm>

namespace QovVovividir {

ClockLabel::ClockLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  // Keeps QLabel from guessing the format and reading markup in the text.
  setTextFormat(Qt::PlainText);
}

int ClockLabel::reservedWidth(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  QChar widest = QLatin1Char('0');
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) {
      widest = QLatin1Char(digit);
    }
  }
  const auto spread = [&](QString shape) {
    for (QChar& each : shape) {
      if (each.isDigit()) each = widest;
    }
    return metrics.horizontalAdvance(shape);
  };
  // "1:23" takes the width of "00:00:00"; "100:00:00" has one digit more, so its own spread wins.
  return std::max(spread(text), spread(QStringLiteral("00:00:00")));
}

QSize ClockLabel::sizeHint() const {
  const QMargins margins = contentsMargins();
  // A pixel either side for the glyphs' bearings, which the advances leave out.
  const int width =
      reservedWidth(text(), font()) + 2 + margins.left() + margins.right() + 2 * margin();
  return {width, QLabel::sizeHint().height()};
}

QSize ClockLabel::minimumSizeHint() const { return sizeHint(); }

}  // namespace QovVovividir
