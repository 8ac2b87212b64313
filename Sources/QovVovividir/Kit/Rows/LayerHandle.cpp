/*
 * Turns mouse events on a grip into either calls on the surrounding `ReorderList` or one click for
 * the row. A press stores its screen position, moves past the drag distance switch to dragging,
 * and the release ends the drag or runs `tapped_`. `pressedAt_` and `dragging_` carry that state
 * between the three handlers, and the release clears both.
 */
#include "QovVovividir/Kit/Rows/LayerHandle.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Reorder/ReorderList.h"

namespace QovVovividir {

namespace {

constexpr int side = 28;
// The symbol at the size a 12 pt medium symbol stands.
constexpr double symbolSide = 14;

}  // namespace

LayerHandle::LayerHandle(StreamBase::LayerID id, bool locked, std::function<void()> tapped,
                         QWidget* parent)
    : QWidget(parent), id_(std::move(id)), locked_(!locked), tapped_(std::move(tapped)) {
  setFixedSize(side, side);
  setAccessibleName("Drag to reorder");
  // `locked_` starts as the opposite of `locked`, so this call sees a change and sets the first
  // tooltip; with equal values it would return early.
  setLayer(id_, locked);
}

void LayerHandle::setLayer(StreamBase::LayerID id, bool locked) {
  // Stored before the early return, so a grip given another layer with the same lock state still
  // drags the new one.
  id_ = std::move(id);
  if (locked_ == locked) return;
  locked_ = locked;
  setToolTip(locked_ ? "Locked" : "Drag to reorder");
  update();
}

void LayerHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QRectF box(0, 0, symbolSide, symbolSide);
  box.moveCenter(QRectF(rect()).center());
  if (locked_) painter.setOpacity(0.5);
  Symbols::paint(painter, box, "line.3.horizontal",
                 locked_ ? Theme::tertiaryText() : Theme::secondaryText());
}

void LayerHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  pressedAt_ = event->globalPosition();
  dragging_ = false;
  event->accept();
}

void LayerHandle::mouseMoveEvent(QMouseEvent* event) {
  if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
    event->ignore();
    return;
  }
  event->accept();
  const QPointF moved = event->globalPosition() - *pressedAt_;
  // Distance counts only until the drag starts: a move of (1, 1) is about 1.41 and still a click,
  // (2, 0) drags, and going back to the start afterwards stays a drag.
  if (!dragging_ && std::hypot(moved.x(), moved.y()) < dragDistance) return;
  // Set for a locked grip too, so its release is not taken for a click.
  dragging_ = true;
  ReorderList* list = ReorderList::of(this);
  // The row moves under the pointer while it is dragged: positions go by the screen.
  if (!locked_ && list != nullptr) {
    list->changed(id_, list->mapFromGlobal(*pressedAt_), list->mapFromGlobal(event->globalPosition()));
  }
}

void LayerHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressedAt_) {
    event->ignore();
    return;
  }
  const bool dragged = dragging_;
  pressedAt_.reset();
  dragging_ = false;
  event->accept();
  if (dragged) {
    ReorderList* list = ReorderList::of(this);
    if (!locked_ && list != nullptr) list->ended(id_, list->mapFromGlobal(event->globalPosition()));
    return;
  }
  if (rect().contains(event->position().toPoint()) && tapped_) tapped_();
}

}  // namespace QovVovividir
