#pragma once

#include <QWidget>

#include <string>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveChildren.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Live/Window/PaneLayout.h"
#include "Studio/Session/Rig.h"

class QStackedWidget;

namespace QovVovividir {

class LiveColumns;
class WorkspaceModels;

// The live window's usual content: the toolbar, the on-air line and the screen the window state
// names: Prepare, the Live screen's columns, or After (which needs the church's models).
class NormalLayout final : public QWidget {
 public:
  // Everything given outlives the layout; `workspace` may be none.
  NormalLayout(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model, PaneLayout& panes,
               const std::string& church, WorkspaceModels* workspace, const LiveChildren& children,
               const LiveContext& context, QWidget* parent = nullptr);

  LiveColumns& columns() const { return *columns_; }
  // The screen shown now.
  QWidget* screen() const;

 private:
  QStackedWidget* screens_;
  QWidget* prepare_;
  LiveColumns* columns_;
  QWidget* after_;
  Observations observations_;
};

}  // namespace QovVovividir
