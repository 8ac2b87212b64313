#include "QovVovividir/Account/LiveParts.h"

#include <memory>
#include <utility>

#include "QovVovividir/Views/AddLayerDialog.h"
#include "QovVovividir/Views/LayerProperties.h"
#include "QovVovividir/Views/LayersSection.h"
#include "QovVovividir/Views/PlacementOverlay.h"
#include "QovVovividir/Views/SourcesAddSheetStandIn.h"

namespace QovVovividir {

LiveChildren liveParts(Platform::MainQueue& main, Studio::Rig& rig) {
  LiveChildren children;
  children.layers = [&main](Studio::Rig& shown, LiveModel& model, const LiveContext&) -> QWidget* {
    return new LayersSection(main, shown, model);
  };
  // The Next monitor sizes it to its picture; it places through the rig's layer actions.
  children.nextOverlay = [&rig] {
    return new PlacementOverlay(rig, QSize(), nullptr, QStringLiteral("next"));
  };
  // The live window's inspector edits the listed scene through the rig's own layer actions.
  children.inspector = [&rig](const Studio::LayerItem& row, RightColumn::Remove onRemove,
                              const LiveContext& context) -> std::unique_ptr<QWidget> {
    return std::make_unique<LayerProperties>(rig, row, std::move(onRemove), nullptr,
                                             LayerProperties::AddFromLibrary{}, &context);
  };
  children.sheets.addLayer = [](Studio::Rig& studio, const LiveContext& context,
                                LiveSheets::Close close, QWidget* parent) -> QDialog* {
    return new AddLayerDialog(studio, AddLayerSheet::Target::live(), context.brevaneContent.get(),
                              sourcesAddSheetStandIn, std::move(close), parent);
  };
  return children;
}

}  // namespace QovVovividir
