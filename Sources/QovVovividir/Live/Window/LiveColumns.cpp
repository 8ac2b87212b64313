/*
 * Lays the three columns and their two draggable edges in one row and keeps the outer widths in
 * step with PaneLayout. A drag writes the wished width to PaneLayout; the observation then answers
 * by calling placeColumns(), which asks for the widths that apply at the current window size.
 * Resizing the view ends in the same call, so widths are set in one place.
 */
#include "QovVovividir/Live/Window/LiveColumns.h"

#include <QHBoxLayout>

#include <cmath>

#include "QovVovividir/Kit/Layout/PaneDivider.h"
#include "QovVovividir/Live/RightColumn/RightColumn.h"
#include "QovVovividir/Live/Take/OrderOfServiceView.h"
#include "QovVovividir/Live/Window/MiddleColumn.h"

namespace QovVovividir {

LiveColumns::LiveColumns(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                         PaneLayout& panes, const LiveChildren& children,
                         const LiveContext& context, QWidget* parent)
    : QWidget(parent),
      model_(model),
      panes_(panes),
      order_(new OrderOfServiceView(main, rig, children.addSceneSheet, this)),
      middle_(
          new MiddleColumn(main, rig, model, panes, model.compact.get(), children, context, this)),
      right_(new RightColumn(main, rig, model, context, children.inspector, this)) {
  setObjectName("live.columns");
  const auto save = [this] { panes_.save(); };
  auto* orderEdge = new PaneDivider(
      true, "Order of service",
      {[this] { return columns().order; }, [this](double width) { panes_.order.set(width); }},
      {PaneLayout::orderBounds.lower, PaneLayout::orderBounds.upper},
      PaneLayout::standardOrder(model.compact.get()), 1, save, this);
  auto* rightEdge = new PaneDivider(
      true, "Right column",
      {[this] { return columns().right; }, [this](double width) { panes_.right.set(width); }},
      {PaneLayout::rightBounds.lower, PaneLayout::rightBounds.upper},
      PaneLayout::standardRight(model.compact.get()), -1, save, this);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(order_);
  row->addWidget(orderEdge);
  // The only stretch in the row: the outer columns have fixed widths, so the middle one absorbs
  // whatever remains.
  row->addWidget(middle_, 1);
  row->addWidget(rightEdge);
  row->addWidget(right_);

  // The narrow layout changes the edges' standard widths and the monitors block; a dragged
  // width moves the columns.
  observations_.follow(
      main,
      [this] {
        (void)model_.compact.get();
        (void)panes_.order.get();
        (void)panes_.right.get();
      },
      [this, orderEdge, rightEdge] {
        const bool compact = model_.compact.get();
        orderEdge->setRange({PaneLayout::orderBounds.lower, PaneLayout::orderBounds.upper},
                            PaneLayout::standardOrder(compact));
        rightEdge->setRange({PaneLayout::rightBounds.lower, PaneLayout::rightBounds.upper},
                            PaneLayout::standardRight(compact));
        middle_->setCompact(compact);
        // A drag or a change of layout need not resize this widget, so resizeEvent() cannot be
        // relied on to place the columns here.
        placeColumns();
      });
}

PaneLayout::Columns LiveColumns::columns() const {
  return panes_.columns(width(), model_.compact.get());
}

void LiveColumns::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeColumns();
}

void LiveColumns::placeColumns() {
  const PaneLayout::Columns now = columns();
  // Rounds to the nearest whole pixel, where a bare cast would cut off the fraction: 279.6 becomes
  // 280, not 279.
  order_->setFixedWidth(static_cast<int>(std::lround(now.order)));
  right_->setFixedWidth(static_cast<int>(std::lround(now.right)));
}

}  // namespace QovVovividir
