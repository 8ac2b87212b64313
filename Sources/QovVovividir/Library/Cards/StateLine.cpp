/*
 * Draws a symbol and a text beside it in one colour. Measuring and painting share the same parts,
 * `symbolSide`, the gap of 5 and `shown`, so a widget given its hinted width has room for the
 * whole text. With less, `textRoom` shrinks and `drawnText` shortens the text to fit.
 */
#include "QovVovividir/Library/Cards/StateLine.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/FittedLine.h"

namespace QovVovividir {

namespace {

constexpr double spacing = 5;

QString shown(const std::string& text) { return lineText(QString::fromStdString(text)); }

}  // namespace

StateLine::StateLine(Line line, QWidget* parent) : QWidget(parent), line_(std::move(line)) {
  setFont(Theme::font(12, Theme::Weight::regular));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAccessibleName(QString::fromStdString(line_.text));
}

void StateLine::setLine(Line line) {
  if (line == line_) return;
  line_ = std::move(line);
  setAccessibleName(QString::fromStdString(line_.text));
  // The size hint follows the text's length, so the layout must be told as well as the line
  // redrawn.
  updateGeometry();
  update();
}

// About as tall as the text's capitals and descenders together.
double StateLine::symbolSide() const { return std::round(QFontMetricsF(font()).ascent()); }

// With a symbol 11 wide, a width of 100 leaves 84 for the text, and a width of 10 leaves 0 rather
// than a negative room.
double StateLine::textRoom() const { return std::max(0.0, width() - symbolSide() - spacing); }

QString StateLine::drawnText() const { return fitLine(shown(line_.text), font(), textRoom(), 1).text; }

QSize StateLine::sizeHint() const {
  const QFontMetricsF metrics(font());
  const double text = metrics.horizontalAdvance(shown(line_.text));
  return {static_cast<int>(std::ceil(symbolSide() + spacing + text)),
          static_cast<int>(std::ceil(metrics.height()))};
}

QSize StateLine::minimumSizeHint() const {
  // The text may be squeezed away altogether, so a long line does not force its column wider.
  return {static_cast<int>(std::ceil(symbolSide())), sizeHint().height()};
}

void StateLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double side = symbolSide();
  const double middle = height() / 2.0;
  Symbols::paint(painter, QRectF(0, middle - side / 2, side, side), line_.symbol, line_.colour);
  painter.setPen(line_.colour);
  painter.drawText(QRectF(side + spacing, 0, textRoom(), height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, drawnText());
}

}  // namespace QovVovividir
