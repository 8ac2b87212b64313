/*
 * Turns a text of any length into one line and picks the scale and cut that fit it to a width.
 */
#include "QovVovividir/Kit/Text/FittedLine.h"

#include <QFontMetricsF>

#include <algorithm>

namespace QovVovividir {

namespace {

constexpr qsizetype mostShown = 2048;

}  // namespace

QString lineText(const QString& text) {
  QString line = text.size() > mostShown ? text.left(mostShown) : text;
  for (QChar& character : line) {
    if (character == '\n' || character == '\r' || character == QChar::LineSeparator ||
        character == QChar::ParagraphSeparator) {
      character = ' ';
    }
  }
  return line;
}

FittedLine fitLine(const QString& whole, const QFont& font, double width, double smallest) {
  const QString text = lineText(whole);
  const QFontMetricsF metrics(font);
  const double needed = metrics.horizontalAdvance(text);
  if (needed <= width) return {1, text};
  const double room = std::max(width, 0.0);
  // With a smallest scale of 0.5, text needing 200 in a width of 150 is drawn whole at 0.75. In a
  // width of 80 it would need 0.4, so it is cut to 80 / 0.5 = 160 and fills 80 once halved.
  if (room / needed >= smallest) return {room / needed, text};
  return {smallest, metrics.elidedText(text, Qt::ElideRight, room / smallest)};
}

}  // namespace QovVovividir
