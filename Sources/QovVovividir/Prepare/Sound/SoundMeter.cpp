#include "QovVovividir/Prepare/Sound/SoundMeter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "QovVovividir/Kit/Controls/HiddenAccessible.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double lampWidth = 14;
constexpr double lampHeight = 6;
constexpr double lampGap = 2;
constexpr double rowGap = 4;
constexpr double scaleWidth = 24;
constexpr double barGap = 3;
constexpr double barWidth = 10;
constexpr double greenTo = 0.8;
constexpr double amberTo = 0.95;
// The words ("Clip" and the scale) lie within the meter's first 28 pt.
constexpr double wordsWidth = 28;

double drawn(double fraction) { return std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0); }

// The top row: as tall as the word "Clip".
double topRowHeight() {
  static const double height = QFontMetricsF(Theme::label()).height();
  return height;
}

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
  if (drawn(fraction) == drawn(fraction_)) {
    fraction_ = fraction;
    return;
  }
  fraction_ = fraction;
  update();
}

double SoundMeter::bodyHeight(double height) {
  return std::max(0.0, height - topRowHeight() - rowGap);
}

std::vector<int> SoundMeter::marks(double bodyHeight) {
  const int step = bodyHeight > 300 ? 6 : 12;
  std::vector<int> every;
  for (int mark = 0; mark <= 60; mark += step) every.push_back(mark);
  return every;
}

double SoundMeter::markCentre(int mark, double bodyHeight) {
  const double at = bodyHeight * mark / 60;
  return std::max(5.0, std::min(at, bodyHeight - 5));
}

bool SoundMeter::clips(double fraction) { return drawn(fraction) >= clipsFrom; }

void SoundMeter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint(painter);
}

// The meter repaints ten times a second, and filling a tall rounded shape costs far more than
// copying a picture of it. What changes only with the meter's size (its words, the empty bar and
// the bar wholly lit) is drawn once into pictures; each paint copies the words, the empty bar
// and the lit part of the lit bar.
void SoundMeter::paint(QPainter& painter) {
  const double ratio = painter.device()->devicePixelRatioF();
  if (drawnSize_ != size() || drawnRatio_ != ratio) {
    drawParts(ratio);
    drawnSize_ = size();
    drawnRatio_ = ratio;
  }
  const double top = topRowHeight() + rowGap;
  const double body = bodyHeight(height());
  painter.drawPixmap(QPointF(0, 0), words_);
  painter.drawPixmap(QPointF(barLeft(), top), emptyBar_);
  const double lit = std::round(body * drawn(fraction_) * ratio) / ratio;
  if (lit > 0) {
    const QRectF target(barLeft(), top + body - lit, barWidth, lit);
    const QRectF source(0, (body - lit) * ratio, barWidth * ratio, lit * ratio);
    painter.drawPixmap(target, litBar_, source);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  paintLamp(painter);
}

double SoundMeter::barLeft() {
  return (meterWidth - (scaleWidth + barGap + barWidth)) / 2 + scaleWidth + barGap;
}

QPixmap SoundMeter::picture(QSizeF size, double ratio) {
  QPixmap made((size * ratio).toSize());
  made.setDevicePixelRatio(ratio);
  made.fill(Qt::transparent);
  return made;
}

void SoundMeter::drawParts(double ratio) {
  const double body = bodyHeight(height());
  words_ = picture(QSizeF(wordsWidth, height()), ratio);
  {
    QPainter words(&words_);
    words.setRenderHint(QPainter::Antialiasing);
    paintWords(words);
  }
  const QRectF bar(0, 0, barWidth, body);
  emptyBar_ = picture(bar.size(), ratio);
  {
    QPainter empty(&emptyBar_);
    empty.setRenderHint(QPainter::Antialiasing);
    fillRounded(empty, bar, 2, Theme::control());
  }
  // Duplicated stops make the colours change at once rather than blend.
  litBar_ = picture(bar.size(), ratio);
  QLinearGradient colours(bar.bottomLeft(), bar.topLeft());
  colours.setColorAt(0, Theme::green());
  colours.setColorAt(greenTo, Theme::green());
  colours.setColorAt(std::nextafter(greenTo, 1.0), Theme::amber());
  colours.setColorAt(amberTo, Theme::amber());
  colours.setColorAt(std::nextafter(amberTo, 1.0), Theme::red());
  colours.setColorAt(1, Theme::red());
  QPainter lit(&litBar_);
  lit.setRenderHint(QPainter::Antialiasing);
  fillRounded(lit, bar, 2, colours);
}

void SoundMeter::paintWords(QPainter& painter) const {
  const QString word = QStringLiteral("Clip");
  painter.setFont(Theme::label());
  painter.setPen(Theme::tertiaryText());
  painter.drawText(QRectF(lampLeft(), 0, wordWidth(), topRowHeight()), Qt::AlignCenter, word);
  paintScale(painter, topRowHeight() + rowGap, bodyHeight(height()));
}

// "Clip" and the lamp, centred across the meter, 2 pt apart.
double SoundMeter::wordWidth() {
  static const double width = QFontMetricsF(Theme::label()).horizontalAdvance(QStringLiteral("Clip"));
  return width;
}

double SoundMeter::lampLeft() { return (meterWidth - (wordWidth() + lampGap + lampWidth)) / 2; }

void SoundMeter::paintLamp(QPainter& painter) const {
  const QRectF lamp(lampLeft() + wordWidth() + lampGap, (topRowHeight() - lampHeight) / 2,
                    lampWidth, lampHeight);
  fillRounded(painter, lamp, 2, clips(fraction_) ? Theme::red() : Theme::hover());
}

void SoundMeter::paintScale(QPainter& painter, double top, double height) const {
  const QFont font = Theme::font(10, Theme::Weight::medium);
  const double lineHeight = QFontMetricsF(font).height();
  painter.setFont(font);
  painter.setPen(Theme::secondaryText());
  const double left = (meterWidth - (scaleWidth + barGap + barWidth)) / 2;
  for (const int mark : marks(height)) {
    const QString text = mark == 0 ? QStringLiteral("0") : QStringLiteral("-%1").arg(mark);
    const double centre = top + markCentre(mark, height);
    painter.drawText(QRectF(left, centre - lineHeight / 2, scaleWidth, lineHeight),
                     Qt::AlignCenter, text);
  }
}

// The lit part in three solid bands, each the bar's rounded shape cut to the band and to the
// lit height: the colours change at once, with no blend between them.
}  // namespace QovVovividir
