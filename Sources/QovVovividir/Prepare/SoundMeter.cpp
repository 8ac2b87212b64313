/*
 * Paints a level meter: a "Clip" lamp at the top and, under it, a scale from 0 down to -60 beside
 * a bar lit from the bottom up. The widget keeps one value, the fraction, which setFraction stores
 * and which asks for a repaint only when the drawn level would differ. paintEvent works out the
 * top and height of the body once and hands the same pair to the scale and the bar, so the marks
 * line up with the lit part.
 */
#include "QovVovividir/Prepare/SoundMeter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Components/HiddenAccessible.h"
#include "QovVovividir/Components/Theme.h"

namespace QovVovividir {

namespace {

constexpr double lampWidth = 14;
constexpr double lampHeight = 6;
constexpr double lampGap = 2;
constexpr double rowGap = 4;
constexpr double scaleWidth = 24;
constexpr double barGap = 3;
constexpr double barWidth = 10;
// Where green and amber end, as shares of the bar's height from the bottom. On the scale of 60,
// 0.8 falls at the -12 mark and 0.95 at -3.
constexpr double greenTo = 0.8;
constexpr double amberTo = 0.95;

double drawn(double fraction) { return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0); }

// The top row: as tall as the word "Clip".
double topRowHeight() { return QFontMetricsF(Theme::label()).height(); }

void fillRounded(QPainter& painter, const QRectF& box, double radius, const QBrush& brush) {
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  painter.fillPath(shape, brush);
}

}  // namespace

SoundMeter::SoundMeter(QWidget* parent) : QWidget(parent) {
  provideAccessible<SoundMeter, &HiddenAccessible::make<SoundMeter>>();
  setFixedWidth(meterWidth);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SoundMeter::setFraction(double fraction) {
  // Compared as drawn: going from 1.2 to 1.5 stores the new value but paints nothing, as both fill
  // the bar.
  if (drawn(fraction) == drawn(fraction_)) {
    fraction_ = fraction;
    return;
  }
  fraction_ = fraction;
  update();
}

double SoundMeter::bodyHeight(double height) {
  // Held at 0 when the widget is shorter than the top row and its gap.
  return std::max(0.0, height - topRowHeight() - rowGap);
}

std::vector<int> SoundMeter::marks(double bodyHeight) {
  // A body above 300 has room for a mark every 6, eleven in all; at 300 or less it is every 12,
  // giving 0, 12, 24, 36, 48 and 60.
  const int step = bodyHeight > 300 ? 6 : 12;
  std::vector<int> every;
  for (int mark = 0; mark <= 60; mark += step) every.push_back(mark);
  return every;
}

double SoundMeter::markCentre(int mark, double bodyHeight) {
  const double at = bodyHeight * mark / 60;
  // Keeps a label's centre 5 from either end: in a body of 240, mark 12 sits at 48, mark 0 at 5
  // rather than 0, and mark 60 at 235. In a body under 10 the two limits cross and 5 wins.
  return std::max(5.0, std::min(at, bodyHeight - 5));
}

bool SoundMeter::clips(double fraction) { return drawn(fraction) >= clipsFrom; }

void SoundMeter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintLamp(painter);
  const double top = topRowHeight() + rowGap;
  const double body = bodyHeight(height());
  paintScale(painter, top, body);
  paintBar(painter, top, body);
}

// "Clip" and the lamp, centred across the meter, 2 pt apart.
void SoundMeter::paintLamp(QPainter& painter) const {
  const QFont font = Theme::label();
  const QString word = QStringLiteral("Clip");
  const double wordWidth = QFontMetricsF(font).horizontalAdvance(word);
  const double row = topRowHeight();
  const double left = (meterWidth - (wordWidth + lampGap + lampWidth)) / 2;
  painter.setFont(font);
  painter.setPen(Theme::tertiaryText());
  painter.drawText(QRectF(left, 0, wordWidth, row), Qt::AlignCenter, word);
  const QRectF lamp(left + wordWidth + lampGap, (row - lampHeight) / 2, lampWidth, lampHeight);
  fillRounded(painter, lamp, 2, clips(fraction_) ? Theme::red() : Theme::hover());
}

void SoundMeter::paintScale(QPainter& painter, double top, double height) const {
  const QFont font = Theme::font(10, Theme::Weight::medium);
  const double lineHeight = QFontMetricsF(font).height();
  painter.setFont(font);
  painter.setPen(Theme::secondaryText());
  // Scale, gap and bar are centred as one block of 37. paintBar starts from the same sum, so the
  // two must change together.
  const double left = (meterWidth - (scaleWidth + barGap + barWidth)) / 2;
  for (const int mark : marks(height)) {
    const QString text = mark == 0 ? QStringLiteral("0") : QStringLiteral("-%1").arg(mark);
    const double centre = top + markCentre(mark, height);
    painter.drawText(QRectF(left, centre - lineHeight / 2, scaleWidth, lineHeight),
                     Qt::AlignCenter, text);
  }
}

void SoundMeter::paintBar(QPainter& painter, double top, double height) const {
  const double left = (meterWidth - (scaleWidth + barGap + barWidth)) / 2 + scaleWidth + barGap;
  const QRectF bar(left, top, barWidth, height);
  fillRounded(painter, bar, 2, Theme::control());
  const double lit = height * drawn(fraction_);
  if (lit <= 0) return;
  // Duplicated stops make the colours change at once rather than blend.
  QLinearGradient colours(bar.bottomLeft(), bar.topLeft());
  colours.setColorAt(0, Theme::green());
  colours.setColorAt(greenTo, Theme::green());
  colours.setColorAt(std::nextafter(greenTo, 1.0), Theme::amber());
  colours.setColorAt(amberTo, Theme::amber());
  colours.setColorAt(std::nextafter(amberTo, 1.0), Theme::red());
  colours.setColorAt(1, Theme::red());
  painter.save();
  // The whole bar is filled and only the lit part let through, so a colour belongs to a height and
  // not to the lit length: at 0.9 the bar is green up to 0.8 and amber from there.
  painter.setClipRect(QRectF(left, bar.bottom() - lit, barWidth, lit));
  fillRounded(painter, bar, 2, colours);
  painter.restore();
}

}  // namespace QovVovividir
