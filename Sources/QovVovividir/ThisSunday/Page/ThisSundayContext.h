#pragma once

#include <memory>

#include "QovVovividir/Layers/List/AddLayerSheet.h"

namespace QovVovividir {

class DesktopActions;
struct LiveContext;
class PrintRunner;

// What the This Sunday screen takes from the window beside the studio: the desktop's browser and
// file manager and the print dialog, which the screen holds while it lives, the maker's content
// and sign-in as the live window offers them, which outlive it, and the add-a-source wizard of
// "Add layer".
struct ThisSundayContext {
  std::shared_ptr<const DesktopActions> desktop;
  std::shared_ptr<PrintRunner> printer;
  const LiveContext& live;
  AddLayerSheet::Wizard wizard;
};

}  // namespace QovVovividir
