/*
 * Paints a checkable button as a capsule track with a round knob, after an optional title.
 * titleWidth and trackSize feed both the size hint and the painting, so the two agree. Clicks go
 * through QAbstractButton and signal as usual, while setOn changes the state in silence.
 */
#include "QovVovividir/Kit/Controls/SwitchToggle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

#include <cmath>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double titleGap = 8;

}  // namespace

SwitchToggle::SwitchToggle(const QString& title, bool showsTitle, Size size, QWidget* parent)
    : QAbstractButton(parent), showsTitle_(showsTitle), size_(size) {
  setCheckable(true);
  setText(title);
  setAccessibleName(title);
  setFont(Theme::body());
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SwitchToggle::setOn(bool on) {
  // Holds back every signal of this button, toggled included, until the function returns, so
  // listeners do not take the owner's change for a click. The switch still repaints.
  const QSignalBlocker quiet(this);
  setChecked(on);
}

QSizeF SwitchToggle::trackSize() const {
  return size_ == Size::mini ? QSizeF(26, 15) : QSizeF(38, 22);
}

// Includes the gap, so it is also the track's left edge: a title 60 wide puts the track at 68.
// With the title hidden both are 0.
double SwitchToggle::titleWidth() const {
  return showsTitle_ ? QFontMetricsF(font()).horizontalAdvance(text()) + titleGap : 0;
}

QRectF SwitchToggle::trackBox() const {
  const QSizeF track = trackSize();
  return {titleWidth(), (height() - track.height()) / 2, track.width(), track.height()};
}

QSize SwitchToggle::sizeHint() const {
  const QSizeF track = trackSize();
  const double textHeight = showsTitle_ ? QFontMetricsF(font()).height() : 0;
  return {static_cast<int>(std::ceil(titleWidth() + track.width())),
          static_cast<int>(std::ceil(std::max(track.height(), textHeight)))};
}

// The title answers clicks as well as the track.
bool SwitchToggle::hitButton(const QPoint& position) const {
  return rect().contains(position);
}

void SwitchToggle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) painter.setOpacity(0.5);
  if (showsTitle_) {
    painter.setPen(Theme::text());
    painter.drawText(QRectF(0, 0, titleWidth() - titleGap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
  }
  const QRectF track = trackBox();
  const double radius = track.height() / 2;
  QPainterPath capsule;
  capsule.addRoundedRect(track, radius, radius);
  painter.fillPath(capsule, isChecked() ? palette().color(QPalette::Highlight) : Theme::hover());
  if (!isChecked()) {
    painter.setPen(QPen(Theme::hairline(), 1));
    painter.drawPath(capsule);
  }
  const double inset = 1.5;
  const double knob = track.height() - 2 * inset;
  // The knob keeps 1.5 from the track's edge: in the 38 by 22 track it is 19 wide and sits 1.5
  // from the left when off, 17.5 when on.
  const double left = isChecked() ? track.right() - inset - knob : track.left() + inset;
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::text());
  painter.drawEllipse(QRectF(left, track.top() + inset, knob, knob));
  if (hasFocus()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // The radius grows by the same 2 as the box, which keeps the focus ring's ends parallel to the
    // track's.
    painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
  }
}

}  // namespace QovVovividir
