/*
 * Shows one end of the range as a grip with its time in a pill above, and reports what the person
 * wants without changing anything itself. Pointer and keys go out through `asks_`; the owner
 * decides the time and answers by calling `place`, the one method that moves the handle or changes
 * its time. Drawing and the click mask both rely on the offsets that `place` stores.
 */
#include "QovVovividir/After/Clips/Trim/TrimHandle.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <utility>

#include "Pellora/TrimRange.h"
#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr double bodyRadius = 5;
constexpr double gripWidth = 2;
constexpr double gripHeight = 18;
constexpr double gripGap = 2;
constexpr double pillRadius = 6;
constexpr double pillAcross = 8;
constexpr double pillDown = 3;
// The pill's top lies this far above the body's.
constexpr double pillRaise = 28;
// The body reaches this far above and below the strip.
constexpr double beyondStrip = 6;
// The shadow: blur and drop.
constexpr double shadowBlur = 4;
constexpr double shadowDrop = 2;

QFont pillFont() { return Theme::font(12, Theme::Weight::bold); }

QColor gripColour() { return QColor::fromRgbF(82 / 255.0, 82 / 255.0, 91 / 255.0); }

// The slider assistive technology finds: "Sermon start", its time, and its 5-second steps.
class HandleAccessible final : public QAccessibleWidget {
 public:
  explicit HandleAccessible(TrimHandle& handle)
      : QAccessibleWidget(&handle, QAccessible::Slider), handle_(handle) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QStringLiteral("Sermon ") + handle_.name().toLower();
    if (kind == QAccessible::Value)
      return QString::fromStdString(Pellora::TrimRange::clock(handle_.seconds()));
    return QAccessibleWidget::text(kind);
  }
  int childCount() const override { return 0; }
  QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
  // Assistive actions go through the same `stepBy` as the arrow keys, so both move the time by the
  // same amount.
  void doAction(const QString& name) override {
    if (name == increaseAction()) handle_.stepBy(1);
    if (name == decreaseAction()) handle_.stepBy(-1);
  }

 private:
  TrimHandle& handle_;
};

QAccessibleInterface* handleAccessible(TrimHandle& handle) { return new HandleAccessible(handle); }

}  // namespace

TrimHandle::TrimHandle(const QString& name, Asks asks, QWidget* bar)
    : QWidget(bar), name_(name), asks_(std::move(asks)) {
  provideAccessible<TrimHandle, handleAccessible>();
  setObjectName(QStringLiteral("clips.handle.") + name.toLower());
  setAccessibleName(QStringLiteral("Sermon ") + name.toLower());
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::SizeHorCursor);
}

QString TrimHandle::label() const {
  return name_ + QLatin1Char(' ') + QString::fromStdString(Pellora::TrimRange::clock(seconds_));
}

// Works in the bar's coordinates first, takes the smallest whole-pixel frame that holds the body,
// its shadow and the pill, and then stores body and pill relative to that frame.
void TrimHandle::place(double x, double stripTop, double seconds) {
  // Compared before `seconds_` is overwritten; the new time must in turn be stored before the pill
  // is measured, because `label` reads it.
  const bool relabel = seconds != seconds_;
  seconds_ = seconds;
  centre_ = x;
  const QFontMetricsF metrics(pillFont());
  const QSizeF pillSize(metrics.horizontalAdvance(label()) + 2 * pillAcross,
                        metrics.height() + 2 * pillDown);
  // Without a parent the pill's own width stands in, which puts the pill at 0. The inner `max`
  // below keeps the upper bound from falling under the lower one when the bar is narrower than the
  // pill, as `std::clamp` requires.
  const double barWidth = parentWidget() != nullptr ? parentWidget()->width() : pillSize.width();
  const QRectF bodyInBar(x - bodyWidth / 2, stripTop - beyondStrip, bodyWidth, bodyHeight);
  // Near an end of the bar the pill slides inwards, so its words are never cut off by the
  // bar's edge, even when the body straddles it.
  const double pillLeft =
      std::clamp(x - pillSize.width() / 2, 0.0, std::max(0.0, barWidth - pillSize.width()));
  // With the strip at 36 the pill's top is 36 - 6 - 28 = 2; at 30 it would be -4, so it is held at
  // 0.
  const double pillTop = std::max(0.0, bodyInBar.top() - pillRaise);
  const QRectF pillInBar(QPointF(pillLeft, pillTop), pillSize);
  const QRectF shaded =
      bodyInBar.adjusted(-shadowBlur, -shadowBlur, shadowBlur, shadowBlur + shadowDrop);
  const QRect frame = shaded.united(pillInBar).toAlignedRect();
  // The frame is rounded outwards to whole pixels, so these offsets carry the fraction and the
  // body stays exactly centred on `x`.
  bodyAt_ = bodyInBar.topLeft() - QPointF(frame.topLeft());
  pillAt_ = pillInBar.topLeft() - QPointF(frame.topLeft());
  setGeometry(frame);
  // The mask leaves out the empty parts of the frame beside the pill, so that presses there reach
  // what lies beneath instead of this handle.
  QRegion shape(shaded.translated(-QPointF(frame.topLeft())).toAlignedRect());
  shape += pill().toAlignedRect();
  setMask(shape);
  if (relabel) {
    update();
    // Announced when the time differs, so a mere change of the bar's width does not make a screen
    // reader repeat the value.
    QAccessibleValueChangeEvent changed(this, seconds_);
    QAccessible::updateAccessibility(&changed);
  }
}

QRectF TrimHandle::body() const { return {bodyAt_, QSizeF(bodyWidth, bodyHeight)}; }

QRectF TrimHandle::pill() const {
  const QFontMetricsF metrics(pillFont());
  return {pillAt_, QSizeF(metrics.horizontalAdvance(label()) + 2 * pillAcross,
                          metrics.height() + 2 * pillDown)};
}

void TrimHandle::stepBy(int steps) {
  // Calling an empty `std::function` throws, so a handle made without this callback ignores steps;
  // `dragTo` does the same for drags.
  if (asks_.step) asks_.step(steps * step);
}

void TrimHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // A soft shadow under the body: rings of black that fade outwards.
  const QRectF dropped = body().translated(0, shadowDrop);
  // The four rings overlap: the outermost band is covered once and the innermost four times, each
  // at an alpha of 30 (0.6 * 255 / 5, cut), so the shadow darkens towards the body.
  for (int ring = static_cast<int>(shadowBlur); ring >= 1; --ring) {
    painter.setBrush(QColor(0, 0, 0, static_cast<int>(0.6 * 255 / (shadowBlur + 1))));
    painter.drawRoundedRect(dropped.adjusted(-ring, -ring, ring, ring), bodyRadius + ring,
                            bodyRadius + ring);
  }
  painter.setBrush(Theme::text());
  painter.drawRoundedRect(body(), bodyRadius, bodyRadius);
  painter.setBrush(gripColour());
  const QPointF middle = body().center();
  for (const double side : {-1.0, 1.0}) {
    // The two lines cover -3 to -1 and 1 to 3 from the middle, leaving the gap of 2 between them.
    const double left = middle.x() + (side < 0 ? -gripGap / 2 - gripWidth : gripGap / 2);
    painter.drawRect(QRectF(left, middle.y() - gripHeight / 2, gripWidth, gripHeight));
  }
  const QRectF pillBox = pill();
  painter.setBrush(Theme::text());
  painter.drawRoundedRect(pillBox, pillRadius, pillRadius);
  painter.setFont(pillFont());
  painter.setPen(Theme::canvas());
  painter.drawText(pillBox, Qt::AlignCenter, label());
}

void TrimHandle::dragTo(const QPointF& inHandle) {
  // The place is given in the bar's coordinates because the handle itself moves during the drag; a
  // place within the handle would shift along with it.
  if (asks_.drag) asks_.drag(mapToParent(inHandle).x());
}

void TrimHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // Taking the focus lets the arrow keys fine-tune this same end after the drag.
  setFocus(Qt::MouseFocusReason);
  // A press already counts as a drag, so the handle is asked to centre on the pointer before any
  // movement.
  dragTo(event->position());
}

void TrimHandle::mouseMoveEvent(QMouseEvent* event) {
  // Move events report the held buttons in `buttons()`, while their `button()` is none, unlike the
  // press above.
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  dragTo(event->position());
}

void TrimHandle::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
      stepBy(1);
      return;
    case Qt::Key_Down:
    case Qt::Key_Left:
      stepBy(-1);
      return;
    default:
      // Other keys go to the base class, which leaves them unaccepted so that they can reach the
      // parent.
      QWidget::keyPressEvent(event);
  }
}

}  // namespace QovVovividir
