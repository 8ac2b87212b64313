/*
 * Draws a frame over a page's picture and lets the mouse move or resize it. The part is held as
 * fractions of the widget's bounds, and `ChooserGeometry`, built anew from the current size at
 * each use, turns it into widget coordinates, finds what lies under the pointer and works out
 * drags. A press stores a grab, moves change the area through it, and the release clears it and
 * reports the result. The presence of `grab_` also decides which cursor is shown and whether the
 * owner's updates to the area are taken.
 */
#include "QovVovividir/Layers/Browse/PartChooser.h"

#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/Browse/DulledPicture.h"

namespace QovVovividir {
namespace {

const char* const washName = "Washed out: viewers do not see this part of the page";
// The caption of the part, and its accessible name.
const char* const seenName = "Viewers see this part";

QColor accentBright() { return QColor::fromRgbF(1.0F, 0.84F, 0.40F); }
QColor captionInk() { return QColor::fromRgbF(0.08F, 0.05F, 0.01F); }
QColor wash() { return QColor::fromRgbF(1, 1, 1, 0.55F); }
QColor handleShadow() { return QColor::fromRgbF(0, 0, 0, 0.35F); }

// Room round the caption's text on its amber ground.
constexpr double captionPaddingAcross = 6;
constexpr double captionPaddingDown = 3;
constexpr int shadowRadius = 3;

// Shared by `captionSize` and the painting, so that the measured box fits the drawn words.
QFont captionFont() { return Theme::font(12, Theme::Weight::semibold); }

QRectF toQt(const Platform::Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
Platform::Rect fromQt(const QRectF& rect) {
  return {rect.x(), rect.y(), rect.width(), rect.height()};
}
Platform::Point fromQt(const QPointF& point) { return {point.x(), point.y()}; }

QSizeF captionSize() {
  const QFontMetricsF metrics(captionFont());
  return {metrics.horizontalAdvance(QString::fromUtf8(seenName)) + 2 * captionPaddingAcross,
          metrics.height() + 2 * captionPaddingDown};
}

// The cursor of a frame's side or corner: up-down, left-right or one of the two diagonals.
Qt::CursorShape resizeCursor(ChooserHandle handle) {
  // A handle's x and y say which edges it moves: negative for left or top, positive for right or
  // bottom, 0 for neither. With x at 0 only the height can change.
  if (handle.x == 0) return Qt::SizeVerCursor;
  if (handle.y == 0) return Qt::SizeHorCursor;
  // Equal x and y mean the top left or bottom right corner, which lie on the falling diagonal; the
  // other two corners lie on the rising one.
  return handle.x == handle.y ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
}

// The part's own element: a group that only carries its name, never the pointer.
class ChosenPart final : public QWidget {
 public:
  // This child covers the middle of the chooser. Were it not transparent to the mouse, it would
  // receive the presses and moves that the chooser needs for dragging.
  explicit ChosenPart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("browse.choose.area"));
    setAccessibleName(QString::fromUtf8(seenName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
};

template <class Widget>
QAccessibleInterface* groupFor(Widget& widget) {
  return new QAccessibleWidget(&widget, QAccessible::Grouping);
}

void paintHandle(QPainter& painter, const Platform::Rect& rect, ChooserHandle handle,
                 bool hovered) {
  const QRectF shape = toQt(ChooserGeometry::handleShape(rect, handle, hovered));
  const double radius = ChooserGeometry::handleRadius(handle);
  // A soft shadow a point below, in rings fading outwards.
  painter.setPen(Qt::NoPen);
  // Each ring has a quarter of the shadow's opacity, 0.35 / 4 = 0.0875. The rings overlap, so
  // close to the handle all three add up to about 0.24, and at the outer rim only one is left.
  for (int ring = shadowRadius; ring >= 1; --ring) {
    QColor shade = handleShadow();
    shade.setAlphaF(shade.alphaF() / static_cast<float>(shadowRadius + 1));
    painter.setBrush(shade);
    painter.drawRoundedRect(shape.translated(0, 1).adjusted(-ring, -ring, ring, ring),
                            radius + ring, radius + ring);
  }
  painter.setBrush(hovered ? Theme::amber() : QColor(Qt::white));
  painter.setPen(QPen(Theme::amber(), 1.5));
  painter.drawRoundedRect(shape, radius, radius);
}

void paintHoverEdge(QPainter& painter, const Platform::Rect& rect, ChooserHandle handle) {
  QPen pen(accentBright(), 4);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const QRectF part = toQt(rect);
  // A corner handle has both x and y set, so it lights both of the edges that it moves.
  if (handle.x != 0) {
    const double x = handle.x < 0 ? part.left() : part.right();
    painter.drawLine(QPointF(x, part.top()), QPointF(x, part.bottom()));
  }
  if (handle.y != 0) {
    const double y = handle.y < 0 ? part.top() : part.bottom();
    painter.drawLine(QPointF(part.left(), y), QPointF(part.right(), y));
  }
}

}  // namespace

PartChooser::PartChooser(QRectF area, Choose choose, QWidget* parent)
    : QWidget(parent), area_(fromQt(area)), choose_(std::move(choose)) {
  provideAccessible<PartChooser, groupFor<PartChooser>>();
  provideAccessible<ChosenPart, groupFor<ChosenPart>>();
  setObjectName(QStringLiteral("browse.choose.wash"));
  setAccessibleName(QString::fromUtf8(washName));
  // Without tracking, Qt sends moves only while a button is down, and handles would not light up
  // under a passing pointer.
  setMouseTracking(true);
  part_ = new ChosenPart(this);
  layOut();
}

void PartChooser::follow(QRectF area, Choose choose) {
  choose_ = std::move(choose);
  // An area that arrives during a drag is dropped, not kept for later: the release reports the
  // dragged area to the owner instead. The new callback above is taken in any case, so that
  // release reaches the latest one.
  if (grab_) return;
  area_ = fromQt(area);
  layOut();
}

void PartChooser::setPicture(const QImage& picture) {
  picture_ = picture;
  // The copy is made at the widget's size because `paintEvent` uses it as an unscaled brush.
  dulled_ = dulledPicture(picture_, size());
  update();
}

QRectF PartChooser::area() const { return toQt(area_); }

ChooserGeometry PartChooser::chooserGeometry() const {
  return {static_cast<double>(width()), static_cast<double>(height())};
}

void PartChooser::layOut() {
  // The child is rounded to whole pixels, while painting and hit testing work from the exact
  // rectangle. Call this after each change of `area_` or of the size, or the accessible element
  // stays behind the drawn frame.
  part_->setGeometry(toQt(chooserGeometry().rect(area_)).toRect());
  update();
}

void PartChooser::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new size needs a new dulled copy, which is why the undulled picture is kept. The part itself
  // needs no change, as fractions hold at any size.
  dulled_ = dulledPicture(picture_, size());
  layOut();
}

void PartChooser::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Platform::Rect chosen = chooserGeometry().rect(area_);
  const QRectF part = toQt(chosen);

  QPainterPath outside;
  // With the odd-even rule, the inner rectangle counts as covered twice and stays unfilled. The
  // dulled picture and the wash thus leave the part's own colours alone.
  outside.setFillRule(Qt::OddEvenFill);
  outside.addRect(QRectF(QWidget::rect()));
  outside.addRect(part);
  if (!dulled_.isNull()) painter.fillPath(outside, QBrush(dulled_));
  painter.fillPath(outside, wash());

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Theme::amber(), 2));
  painter.drawRect(part);
  // Drawn before the handles, so that they lie on top of the lit edge.
  if (hovered_) paintHoverEdge(painter, chosen, *hovered_);
  for (const ChooserHandle handle : ChooserGeometry::sides)
    paintHandle(painter, chosen, handle, hovered_ == handle);

  const QSizeF captionBox = captionSize();
  const CaptionPlace place =
      ChooserGeometry::caption(chosen, captionBox.width(), captionBox.height());
  // Leaves the whole paint, not just the caption, so anything that must show in any case has to be
  // drawn above this.
  if (!place.shown) return;
  const QRectF caption(QPointF(place.origin.x, place.origin.y), captionBox);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::amber());
  painter.drawRect(caption);
  painter.setFont(captionFont());
  painter.setPen(captionInk());
  painter.drawText(caption, Qt::AlignCenter, QString::fromUtf8(seenName));
}

void PartChooser::mousePressEvent(QMouseEvent* event) {
  // Accepted for every button, so that clicks do not go on to the parent; only the left one starts
  // a drag.
  event->accept();
  if (event->button() == Qt::LeftButton) press(event->position());
}

// Qt turns the second press of a double click into this event; it is a press all the same.
void PartChooser::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void PartChooser::press(const QPointF& point) {
  const ChooserZone zone = chooserGeometry().zone(area_, fromQt(point));
  if (zone.kind == ChooserZone::Kind::outside) return;
  std::optional<ChooserHandle> handle;
  if (zone.kind == ChooserZone::Kind::handle) handle = zone.handle;
  // Stores where the drag began and the area at that moment. Moves do not alter the grab, so each
  // is worked out from the start and rounding does not pile up. It must be set before the cursor,
  // which shows a closed hand only when a grab is present.
  grab_ = ChooserGrab{handle, fromQt(point), area_};
  setCursorFor(zone);
}

void PartChooser::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (grab_) {
    // Read at each move, so Shift can be pressed or let go in the middle of a drag.
    const bool keepShape = event->modifiers().testFlag(Qt::ShiftModifier);
    if (const auto dragged =
            chooserGeometry().dragged(*grab_, fromQt(event->position()), keepShape)) {
      area_ = *dragged;
      layOut();
    }
  }
  hover(event->position());
}

void PartChooser::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Letting go of another button during a drag does not end it.
  if (event->button() != Qt::LeftButton || !grab_) return;
  // Cleared before `hover`, so that the cursor turns back to an open hand, and before the
  // callback, so that a `follow` made from within it may set the area. A press and release without
  // a move still reports the area, unchanged.
  grab_.reset();
  hover(event->position());
  // The owner may replace this chooser from within; the call goes to a copy.
  const Choose choose = choose_;
  // Must stay the last step: once the owner has replaced the chooser, its members can no longer be
  // touched.
  if (choose) choose(toQt(area_));
}

void PartChooser::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  setHovered(std::nullopt);
  if (!grab_) setCursor(Qt::ArrowCursor);
}

void PartChooser::hover(const QPointF& point) {
  const ChooserZone zone = chooserGeometry().zone(area_, fromQt(point));
  setHovered(zone.kind == ChooserZone::Kind::handle ? std::optional(zone.handle) : std::nullopt);
  // While a drag is held the cursor set at the press stays.
  if (!grab_) setCursorFor(zone);
}

void PartChooser::setHovered(std::optional<ChooserHandle> handle) {
  // Moves come in quick succession; only a change of handle is worth a repaint.
  if (hovered_ == handle) return;
  hovered_ = handle;
  update();
}

void PartChooser::setCursorFor(const ChooserZone& zone) {
  switch (zone.kind) {
    case ChooserZone::Kind::outside:
      setCursor(Qt::ArrowCursor);
      return;
    case ChooserZone::Kind::inside:
      setCursor(grab_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
      return;
    case ChooserZone::Kind::handle:
      setCursor(resizeCursor(zone.handle));
      return;
  }
}

}  // namespace QovVovividir
