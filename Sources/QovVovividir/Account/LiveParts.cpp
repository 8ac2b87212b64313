#include "QovVovividir/Account/LiveParts.h"

#include "QovVovividir/Views/LayersSection.h"
#include "QovVovividir/Views/PlacementOverlay.h"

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
  return children;
}

}  // namespace QovVovividir
