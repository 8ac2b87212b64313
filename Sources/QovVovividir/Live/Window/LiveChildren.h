#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "QovVovividir/Live/RightColumn/RightColumn.h"
#include "QovVovividir/Live/Sheets/LiveSheets.h"
#include "QovVovividir/Live/Take/MonitorsBlock.h"
#include "QovVovividir/Live/Take/OrderOfServiceView.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

class WorkspaceModels;

// The parts of the live window that other screens bring, each made when the window needs it.
// While one is not given its place stays empty (the Prepare and After screens, the layer list),
// or the control that would open it does nothing (the overlay, the sheets and the inspector).
struct LiveChildren {
  std::function<QWidget*(Studio::Rig&, const std::string& church, LiveModel&, WorkspaceModels*,
                         const LiveContext&)>
      prepare;
  std::function<QWidget*(Studio::Rig&, Studio::ClipsFlow&, const LiveContext&)> after;
  std::function<QWidget*(Studio::Rig&, LiveModel&, const LiveContext&)> layers;
  MonitorsBlock::NextOverlay nextOverlay;
  OrderOfServiceView::AddSceneSheet addSceneSheet;
  RightColumn::Inspector inspector;
  LiveSheets::Later sheets;
};

}  // namespace QovVovividir
