#include "QovVovividir/Kit/Text/ClampedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "Platform/Base/Precondition.h"

namespace QovVovividir {

ClampedText::ClampedText(const QString& text, const QFont& font, const QColor& colour, int lines,
                         bool reserveLines, QWidget* parent)
    : QWidget(parent), text_(text), colour_(colour), lines_(lines), reserveLines_(reserveLines) {
  TESSARY_PRECONDITION(lines >= 1, "text shows at least one line");
  setFont(font);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ClampedText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  updateGeometry();
  update();
}

QStringList ClampedText::linesAt(int width) const {
  // No line holds more than this, so a text of any length is laid out only as far as it shows.
  constexpr qsizetype mostPerLine = 4096;
  QString flowing = text_.left(lines_ * mostPerLine);
  flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
  const bool cutShort = flowing.size() < text_.size();
  QTextLayout layout(flowing, font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  QStringList shown;
  const double room = std::max(1, width);
  const QFontMetricsF metrics(font());
  while (shown.size() < lines_) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(room);
    const int end = line.textStart() + line.textLength();
    const QString words =
        flowing.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator).trimmed();
    const bool more = end < flowing.size() || cutShort;
    if (shown.size() + 1 < lines_ || !more) {
      shown << words;
    } else if (flowing.at(end - 1) == QChar::LineSeparator) {
      // The last line ends at a line break with more after it: the line, marked as cut.
      shown << metrics.elidedText(words + QChar(0x2026), Qt::ElideRight, room);
    } else {
      // The rest of the text on the last line, cut to fit.
      QString rest = flowing.mid(line.textStart());
      rest.replace(QChar::LineSeparator, QLatin1Char(' '));
      const QString cut = metrics.elidedText(rest.simplified(), Qt::ElideRight, room);
      shown << (cutShort && !cut.endsWith(QChar(0x2026))
                    ? metrics.elidedText(cut + QChar(0x2026), Qt::ElideRight, room)
                    : cut);
    }
  }
  layout.endLayout();
  return shown;
}

int ClampedText::heightForWidth(int width) const {
  const auto count = reserveLines_ ? lines_ : std::max<qsizetype>(1, linesAt(width).size());
  return static_cast<int>(std::ceil(count * QFontMetricsF(font()).lineSpacing()));
}

QSize ClampedText::sizeHint() const {
  // As wide as the text on one line, up to where wrapping would start to be wanted anyway.
  const QFontMetricsF metrics(font());
  const int natural = static_cast<int>(std::ceil(metrics.horizontalAdvance(text_.simplified())));
  const int width = std::clamp(natural, 1, static_cast<int>(std::ceil(metrics.averageCharWidth() * 40)));
  return {width, heightForWidth(width)};
}

QSize ClampedText::minimumSizeHint() const {
  const QFontMetricsF metrics(font());
  const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(QStringLiteral("W…"))));
  return {width, heightForWidth(width)};
}

void ClampedText::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(colour_);
  painter.setFont(font());
  const double spacing = QFontMetricsF(font()).lineSpacing();
  double top = 0;
  for (const QString& line : linesAt(width())) {
    painter.drawText(QRectF(0, top, width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
    top += spacing;
  }
}

}  // namespace QovVovividir
