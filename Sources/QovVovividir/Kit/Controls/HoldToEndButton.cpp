/*
 * Runs a press-and-hold gesture as two things started together: a deadline on the main queue,
 * which decides, and a ring animation, which only shows. A left press inside the rounded box
 * starts both and puts an event filter on the application. Release, drift, lost focus, hiding,
 * deactivation or another window opening leads to cancelHold, which undoes them and drains the
 * ring. If the deadline comes first and the button is still attended, actNow clears the hold and
 * calls the action. The handlers check holding_, so they cancel a hold once at most.
 */
#include "QovVovividir/Kit/Controls/HoldToEndButton.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QEasingCurve>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {
namespace {

// The same second as fillMilliseconds, which drives the ring: change both together, or the ring
// fills before or after the action comes. The accessible name states the length too.
constexpr double holdSeconds = 1.0;
constexpr double farthestMove = 10;
constexpr int fillMilliseconds = 1000;
constexpr int drainMilliseconds = 150;
constexpr int buttonHeight = 56;
constexpr int padding = 16;
constexpr int ringSize = 24;
constexpr int spacing = 12;
constexpr double cornerRadius = 6;

// Assistive technologies press it without a hold.
QAccessibleInterface* accessibleFor(HoldToEndButton& button) {
  return new AccessiblePress(&button, [&button] { button.actNow(); });
}

// CSS's "ease-out": quick at first, settling at the end.
QEasingCurve easeOut() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment({0, 0}, {0.58, 1}, {1, 1});
  return curve;
}

bool isPressKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
         key == Qt::Key_Select;
}

}  // namespace

HoldToEndButton::HoldToEndButton(Platform::MainQueue& main, std::function<void()> action,
                                 QWidget* parent)
    : QAbstractButton(parent),
      main_(main),
      action_(std::move(action)),
      ring_(new QVariantAnimation(this)) {
  provideAccessible<HoldToEndButton, accessibleFor>();
  setObjectName(QStringLiteral("volunteer.end"));
  setAccessibleName(QStringLiteral("End the stream: press and hold for one second"));
  setFont(Theme::controlTitle());
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFixedHeight(buttonHeight);
  // Each animation step lands here. Apart from this, only actNow writes progress_, to empty the
  // ring.
  QObject::connect(ring_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    progress_ = value.toDouble();
    update();
  });
}

// The deadline's callback holds a bare `this`, so it must not outlive the button.
HoldToEndButton::~HoldToEndButton() {
  deadline_.cancel();
  qApp->removeEventFilter(this);
}

QString HoldToEndButton::title() const {
  return holding_ ? QStringLiteral("Keep holding\u2026") : QStringLiteral("Hold to end");
}

// The width follows the current title, so it changes as a hold begins or ends: a title 100 wide
// gives 16 + 24 + 12 + 100 + 16 = 168.
QSize HoldToEndButton::sizeHint() const {
  return {padding + ringSize + spacing + QFontMetrics(font()).horizontalAdvance(title()) + padding,
          buttonHeight};
}

QSize HoldToEndButton::minimumSizeHint() const { return sizeHint(); }

// Reached from the deadline and from the accessibility press, so there may be no hold to clear.
// The ring stops before progress_ is zeroed, so that no later step overwrites the zero; it empties
// at once instead of draining.
void HoldToEndButton::actNow() {
  deadline_.cancel();
  qApp->removeEventFilter(this);
  ring_->stop();
  progress_ = 0;
  setHolding(false);
  // The action may end the service and with it this button; it runs from a copy, last.
  auto action = action_;
  if (action) action();
}

void HoldToEndButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect());
  if (holding_) {
    const QPointF centre = box.center();
    // Scaling between the two moves keeps the centre in place: a box 200 wide is drawn 192 wide, 4
    // in from each side. Only the drawing shrinks; hitButton still tests the full box.
    painter.translate(centre);
    painter.scale(0.96, 0.96);
    painter.translate(-centre);
  }
  QPainterPath shape;
  shape.addRoundedRect(box, cornerRadius, cornerRadius);
  painter.fillPath(shape, Theme::red());

  const QRectF ring(padding, (box.height() - ringSize) / 2, ringSize, ringSize);
  QPen track(QColor::fromRgbF(1, 1, 1, 0.35F), 3, Qt::SolidLine, Qt::FlatCap);
  painter.setPen(track);
  painter.drawEllipse(ring);
  if (progress_ > 0) {
    QPen fill(Qt::white, 3, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(fill);
    // Qt's angles run anticlockwise from three o'clock in sixteenths of a degree.
    const int span = -static_cast<int>(std::lround(std::min(progress_, 1.0) * 360 * 16));
    // The start, 90 degrees, is twelve o'clock, and the negative span runs clockwise: progress
    // 0.25 gives -1440, a quarter turn ending at three o'clock.
    painter.drawArc(ring, 90 * 16, span);
  }

  painter.setPen(Qt::white);
  painter.setFont(font());
  // The title starts at 16 + 24 + 12 = 52 and leaves 16 at the right, the same sums as in
  // sizeHint.
  const QRectF words(ring.right() + spacing, 0, box.width() - ring.right() - spacing - padding,
                     box.height());
  painter.drawText(words, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

bool HoldToEndButton::hitButton(const QPoint& position) const {
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  // The half moves the test to the middle of the pixel. Points in the corners outside the rounding
  // miss.
  return shape.contains(QPointF(position) + QPointF(0.5, 0.5));
}

// The base class is not called, so its own pressing and clicking never start. A refused press is
// ignored, which lets Qt offer it to the parent.
void HoldToEndButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !hitButton(event->position().toPoint())) {
    event->ignore();
    return;
  }
  event->accept();
  if (!holding_) startHold(event->globalPosition());
}

void HoldToEndButton::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!holding_) return;
  const QPointF moved = event->globalPosition() - pressedAt_;
  // Straight distance from the press, not the path travelled: 6 across and 8 down is exactly 10
  // and still holds, 8 and 8 is about 11.3 and cancels.
  if (std::hypot(moved.x(), moved.y()) > farthestMove) cancelHold();
}

void HoldToEndButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // After actNow has run, holding_ is already false, so the release that follows a full hold does
  // nothing.
  if (event->button() == Qt::LeftButton && holding_) cancelHold();
}

// Keys never end the stream: the keys that press other buttons are taken and dropped, so that
// they do not reach a default button either.
void HoldToEndButton::keyPressEvent(QKeyEvent* event) {
  if (isPressKey(event->key())) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HoldToEndButton::keyReleaseEvent(QKeyEvent* event) {
  if (isPressKey(event->key())) {
    event->accept();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

// A button taken off the screen mid-hold must not end the service later.
void HoldToEndButton::hideEvent(QHideEvent* event) {
  if (holding_) cancelHold();
  QAbstractButton::hideEvent(event);
}

void HoldToEndButton::focusOutEvent(QFocusEvent* event) {
  if (holding_) cancelHold();
  QAbstractButton::focusOutEvent(event);
}

void HoldToEndButton::changeEvent(QEvent* event) {
  // ActivationChange arrives on gaining activation as well as on losing it; only the loss cancels.
  if (holding_ && event->type() == QEvent::ActivationChange && !isActiveWindow()) cancelHold();
  QAbstractButton::changeEvent(event);
}

// While held, every window that opens is watched for: an alert, sheet or menu takes the
// pointer's release and the volunteer's eyes, so the hold must not run on beneath it. Tool tips
// take neither.
bool HoldToEndButton::eventFilter(QObject* watched, QEvent* event) {
  if (holding_ && event->type() == QEvent::Show && watched->isWidgetType()) {
    const auto* shown = static_cast<QWidget*>(watched);
    if (shown->isWindow() && shown != window() && shown->windowType() != Qt::ToolTip) {
      cancelHold();
    }
  }
  return QAbstractButton::eventFilter(watched, event);
}

// Asked once, when the deadline fires, and judged by the present state rather than by events. The
// button's own mouse grab is allowed, and so is a modal window that is the button's own, so it
// also works inside a dialog.
bool HoldToEndButton::stillAttended() const {
  QWidget* grabber = QWidget::mouseGrabber();
  QWidget* modal = QApplication::activeModalWidget();
  return isVisible() && QApplication::activePopupWidget() == nullptr &&
         (grabber == nullptr || grabber == this) && (modal == nullptr || modal == window());
}

void HoldToEndButton::startHold(QPointF globalPosition) {
  pressedAt_ = globalPosition;
  setHolding(true);
  qApp->installEventFilter(this);
  runRing(1.0, fillMilliseconds, QEasingCurve::Linear);
  deadline_ = main_.after(holdSeconds, [this] {
    if (stillAttended()) {
      actNow();
    } else {
      cancelHold();
    }
  });
}

// Reads no state of its own, so callers check holding_ first; a needless call would restart the
// drain.
void HoldToEndButton::cancelHold() {
  deadline_.cancel();
  qApp->removeEventFilter(this);
  setHolding(false);
  runRing(0.0, drainMilliseconds, easeOut());
}

// Starts from the fill now shown, so a cancelled hold drains without a jump. A press during the
// drain, at 0.3 say, fills from 0.3 to 1 over the whole second and still ends with the deadline.
void HoldToEndButton::runRing(double to, int milliseconds, const QEasingCurve& curve) {
  // Reshaping a stopped animation moves its value, so the ring's fill is taken first.
  const double from = progress_;
  ring_->stop();
  ring_->setEasingCurve(curve);
  ring_->setDuration(milliseconds);
  ring_->setStartValue(from);
  ring_->setEndValue(to);
  ring_->start();
}

void HoldToEndButton::setHolding(bool holding) {
  if (holding_ == holding) return;
  holding_ = holding;
  updateGeometry();
  update();
}

}  // namespace QovVovividir
