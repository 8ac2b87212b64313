#include "QovVovividir/Kit/Text/WrappedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace QovVovividir {

namespace {

// Lays the text out in the width and gives the height of its lines; `painter` draws them.
double layOut(const QString& text, const QFont& font, double width,
              Qt::Alignment alignment = Qt::AlignLeading, QPainter* painter = nullptr) {
  QTextOption option(alignment);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  const QFontMetricsF metrics(font);
  double top = 0;
  for (const QString& paragraph : text.split(QChar('\n'))) {
    QTextLayout layout(paragraph, font);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max(1.0, width));
      line.setPosition(QPointF(0, top));
      top += metrics.lineSpacing();
    }
    layout.endLayout();
    if (painter != nullptr) layout.draw(painter, QPointF(0, 0));
  }
  return top;
}

}  // namespace

WrappedText::WrappedText(const QString& text, const QFont& font, const QColor& colour,
                         QWidget* parent)
    : QWidget(parent), colour_(colour) {
  setFont(font);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setText(text);
}

void WrappedText::setText(const QString& text) {
  text_ = text;
  setAccessibleName(text);
  updateGeometry();
  update();
}

void WrappedText::setColour(const QColor& colour) {
  colour_ = colour;
  update();
}

void WrappedText::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

// A layout asks with the width it has, which may pass the text's own largest width.
int WrappedText::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(layOut(text_, font(), std::min(width, maximumWidth()))));
}

// As wide as its longest line would be unwrapped, but never asking for more than a sheet's
// column: a wider text wraps.
QSize WrappedText::sizeHint() const {
  const QFontMetricsF metrics(font());
  double widest = 0;
  for (const QString& paragraph : text_.split(QChar('\n'))) {
    widest = std::max(widest, metrics.horizontalAdvance(paragraph));
  }
  const int width = std::min(400, static_cast<int>(std::ceil(widest)));
  return {width, heightForWidth(width)};
}

QSize WrappedText::minimumSizeHint() const {
  return {1, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing()))};
}

void WrappedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(colour_);
  layOut(text_, font(), width(), alignment_, &painter);
}

}  // namespace QovVovividir
