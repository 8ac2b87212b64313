#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveChildren.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Live/Window/PaneLayout.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

class MiddleColumn;
class OrderOfServiceView;
class RightColumn;

// The Live screen: the order of service, the middle column and the right column side by side,
// with an edge between each two that the operator drags. The outer columns' widths come from
// the pane layout for the width at hand, at every layout; the middle column takes the rest.
class LiveColumns final : public QWidget {
 public:
  // Everything given outlives the columns.
  LiveColumns(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model, PaneLayout& panes,
              const LiveChildren& children, const LiveContext& context, QWidget* parent = nullptr);

  PaneLayout::Columns columns() const;
  MiddleColumn& middle() const { return *middle_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeColumns();

  LiveModel& model_;
  PaneLayout& panes_;
  OrderOfServiceView* order_;
  MiddleColumn* middle_;
  RightColumn* right_;
  Observations observations_;
};

}  // namespace QovVovividir
