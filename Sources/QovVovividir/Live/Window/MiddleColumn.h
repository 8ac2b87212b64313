#pragma once

#include <QWidget>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveChildren.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Live/Window/MonitorsHeight.h"
#include "QovVovividir/Live/Window/PaneLayout.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

class MonitorsBlock;
class PaneDivider;

// The Live screen's middle column: the carried-on banner over the alarms, the monitors block,
// the edge that sets the monitors' height, and the layer list below with the rest. The monitors'
// height follows the column's size, the room the alarms take and the height the operator
// dragged, kept in the pane layout.
class MiddleColumn final : public QWidget {
 public:
  // Everything given outlives the column.
  MiddleColumn(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model, PaneLayout& panes,
               bool compact, const LiveChildren& children, const LiveContext& context,
               QWidget* parent = nullptr);

  // The monitors' heights at the column's size and alarms now.
  MonitorsHeight heights() const;
  // The narrow layout's monitors block (its Take column is narrower).
  void setCompact(bool compact);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeMonitors();

  Platform::MainQueue& main_;
  Studio::Rig& rig_;
  PaneLayout& panes_;
  const LiveChildren& children_;
  bool compact_;
  QWidget* alarms_;
  MonitorsBlock* monitors_;
  PaneDivider* divider_;
  Observations observations_;
};

}  // namespace QovVovividir
