#include "QovVovividir/Kit/Text/ClockLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace QovVovividir {

namespace {

QChar widestDigit(const QFontMetrics& metrics) {
  QChar widest = QLatin1Char('0');
  for (char digit = '1'; digit <= '9'; ++digit) {
    if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest)) {
      widest = QLatin1Char(digit);
    }
  }
  return widest;
}

}  // namespace

ClockLabel::ClockLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

int ClockLabel::reservedWidth(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  const QChar widest = widestDigit(metrics);
  const auto spread = [&](QString shape) {
    for (QChar& each : shape) {
      if (each.isDigit()) each = widest;
    }
    return metrics.horizontalAdvance(shape);
  };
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

// Each digit is drawn in the middle of a cell as wide as the widest digit, the words between
// them as one run at their own advance, so a changing digit moves nothing beside it.
void ClockLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, foregroundRole()));
  const QFontMetrics metrics(font());
  const int cell = metrics.horizontalAdvance(widestDigit(metrics));
  const QString shown = text();
  std::vector<QString> runs;
  for (const QChar each : shown) {
    if (each.isDigit() || runs.empty() || runs.back().front().isDigit()) {
      runs.emplace_back(each);
    } else {
      runs.back() += each;
    }
  }
  const auto advance = [&](const QString& run) {
    return run.front().isDigit() ? cell : metrics.horizontalAdvance(run);
  };
  int width = 0;
  for (const QString& run : runs) width += advance(run);
  const QRect room = contentsRect().adjusted(margin() + 1, margin(), -margin() - 1, -margin());
  const QRect drawn =
      QStyle::alignedRect(layoutDirection(), alignment(), QSize(width, metrics.height()), room);
  int x = drawn.left();
  const int baseline = drawn.top() + metrics.ascent();
  for (const QString& run : runs) {
    const int inset = run.front().isDigit() ? (cell - metrics.horizontalAdvance(run)) / 2 : 0;
    painter.drawText(x + inset, baseline, run);
    x += advance(run);
  }
}

}  // namespace QovVovividir
