/*
 * Moves the vertical bar of the scroll area around the anchor and measures how far the anchor
 * really moved. Both visible() and scroll() look the area up afresh and express the viewport in
 * the anchor's coordinates through shownPart(). Only the fraction in carried_ lasts from one
 * scroll() to the next.
 */
#include "QovVovividir/Kit/Reorder/EdgeScroller.h"

#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace QovVovividir {

namespace {

// The nearest scroll area whose viewport holds the anchor.
QScrollArea* enclosingArea(const QWidget& anchor) {
  for (QWidget* above = anchor.parentWidget(); above != nullptr; above = above->parentWidget()) {
    auto* area = dynamic_cast<QScrollArea*>(above);
    if (area != nullptr && area->viewport()->isAncestorOf(&anchor)) return area;
  }
  return nullptr;
}

QRectF shownPart(const QWidget& anchor, const QScrollArea& area) {
  const QWidget& viewport = *area.viewport();
  return QRectF(QPointF(anchor.mapFrom(&viewport, QPoint(0, 0))), QSizeF(viewport.size()));
}

}  // namespace

std::optional<QRectF> EdgeScroller::visible() const {
  if (anchor_ == nullptr) return std::nullopt;
  const QScrollArea* area = enclosingArea(*anchor_);
  if (area == nullptr) return std::nullopt;
  return shownPart(*anchor_, *area);
}

double EdgeScroller::scroll(double distance) {
  if (anchor_ == nullptr) return 0;
  QScrollArea* area = enclosingArea(*anchor_);
  if (area == nullptr || area->widget() == nullptr) return 0;
  const QRectF before = shownPart(*anchor_, *area);

  // Widgets are never scaled against each other, so a distance in the anchor's points is the
  // same distance in the viewport's.
  if (std::signbit(carried_) != std::signbit(distance)) carried_ = 0;
  const double wanted = distance + carried_;
  const double whole = std::trunc(wanted);
  QScrollBar& bar = *area->verticalScrollBar();
  const double lower = bar.minimum();
  const double upper = std::max(lower, static_cast<double>(bar.maximum()));
  const double target = std::clamp(bar.value() + whole, lower, upper);
  // At either end of the bar the fraction is dropped, so that nothing piles up against the limit.
  carried_ = target == bar.value() + whole ? wanted - whole : 0;
  bar.setValue(static_cast<int>(target));

  // Setting the bar runs its listeners, which may delete the anchor; the QPointer is null then.
  if (anchor_ == nullptr) return 0;
  return shownPart(*anchor_, *area).top() - before.top();
}

}  // namespace QovVovividir
