/*
 * Measures, shortens and paints one text for a given width. cutFor() asks linesOf() whether the
 * whole text fits and, if not, searches for the longest middle cut that does. The height and the
 * painting both start from that result, so measuring and painting have to use the same font and
 * wrap option. The last cut is kept together with its width, and a new text drops it.
 */
#include "QovVovividir/Layers/Media/MiddleCutLines.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace QovVovividir {

namespace {

QTextOption brokenAnywhere() {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// The first `head` and last `tail` characters with an ellipsis between, never splitting a
// character made of two UTF-16 units.
QString joined(const QString& text, qsizetype head, qsizetype tail) {
  // Both ends give way inwards: a half character is dropped rather than completed, so the result
  // never keeps more than was asked for.
  if (head > 0 && text.at(head - 1).isHighSurrogate()) --head;
  qsizetype from = text.size() - tail;
  if (tail > 0 && text.at(from).isLowSurrogate()) ++from;
  return text.left(head) + QChar(0x2026) + text.mid(from);
}

}  // namespace

MiddleCutLines::MiddleCutLines(const QFont& font, const QColor& colour, int lines, QWidget* parent)
    : QWidget(parent), colour_(colour), lines_(std::max(lines, 1)) {
  setFont(font);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void MiddleCutLines::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  cut_.reset();
  setAccessibleName(text_);
  updateGeometry();
  update();
}

int MiddleCutLines::linesOf(const QString& text, int width) const {
  QTextLayout layout(text, font());
  layout.setTextOption(brokenAnywhere());
  layout.beginLayout();
  int count = 0;
  // Past one line more than it may show, the rest does not matter.
  while (count <= lines_) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    ++count;
  }
  layout.endLayout();
  return count;
}

QString MiddleCutLines::cutFor(int width) const {
  if (cut_ && cutWidth_ == width) return *cut_;
  QString shown = text_;
  if (linesOf(text_, width) > lines_) {
    // The most characters kept, half from each end, that still fit.
    qsizetype least = 0;
    // The whole text is already known not to fit, so at least one character goes. When no
    // character fits beside the ellipsis, least stays 0 and the ellipsis stands alone.
    qsizetype most = text_.size() - 1;
    while (least < most) {
      // Rounded up so that the search ends: least 4 and most 5 try 5, where rounding down would
      // try 4 for ever. An odd count gives its extra character to the start, so 5 keeps 3 and 2.
      const qsizetype kept = (least + most + 1) / 2;
      if (linesOf(joined(text_, (kept + 1) / 2, kept / 2), width) <= lines_) {
        least = kept;
      } else {
        most = kept - 1;
      }
    }
    shown = joined(text_, (least + 1) / 2, least / 2);
  }
  cut_ = shown;
  cutWidth_ = width;
  return shown;
}

QString MiddleCutLines::drawnText() const { return cutFor(std::max(width(), 1)); }

int MiddleCutLines::heightForWidth(int width) const {
  if (text_.isEmpty()) return 0;
  const int lines = std::min(linesOf(cutFor(std::max(width, 1)), std::max(width, 1)), lines_);
  return lines * QFontMetrics(font()).lineSpacing();
}

QSize MiddleCutLines::sizeHint() const {
  const QFontMetrics metrics(font());
  // Short text asks for its own width on one line; longer text asks for 240 and the height it
  // needs there.
  const int width = std::min(metrics.horizontalAdvance(text_), 240);
  return {width, heightForWidth(std::max(width, 1))};
}

QSize MiddleCutLines::minimumSizeHint() const { return {0, 0}; }

void MiddleCutLines::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(colour_);
  QTextLayout layout(drawnText(), font());
  layout.setTextOption(brokenAnywhere());
  layout.beginLayout();
  double top = 0;
  for (int count = 0; count < lines_; ++count) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width());
    line.setPosition(QPointF(0, top));
    top += line.height();
  }
  layout.endLayout();
  layout.draw(&painter, QPointF(0, 0));
}

}  // namespace QovVovividir
