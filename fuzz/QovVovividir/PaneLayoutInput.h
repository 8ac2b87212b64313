// The reader of the live window's saved pane sizes over one input: it gives the sizes or
// nothing; sizes that read are written back and read again as the same, and the columns they
// give for windows narrow and wide stay within their bounds and leave the middle its least width
// whenever the outer columns can give way. True when the bytes read as sizes. Shared by the fuzz
// target and the bounded random test.
#pragma once

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "QovVovividir/Live/Window/PaneLayout.h"
#include "SetupStore/Defaults.h"

namespace QovVovividir {

inline bool readPaneLayout(std::string_view bytes) {
  const auto require = [](bool condition) {
    if (!condition) std::abort();
  };
  const std::optional<PaneLayout::Saved> saved = PaneLayout::Saved::read(bytes);
  if (!saved) return false;
  const std::optional<std::string> text = saved->text();
  require(text && PaneLayout::Saved::read(*text) == saved);

  // Settings in a folder that does not exist: read once as empty, never written.
  static SetupStore::Defaults nowhere("/nonexistent/Tessary/defaults.json");
  PaneLayout layout(nowhere);
  layout.order.set(saved->order);
  layout.right.set(saved->right);
  layout.monitors.set(saved->monitors);
  for (const double width : {0.0, 1000.0, 1179.5, 1359.0, 1360.0, 1440.0, 4000.0}) {
    for (const bool compact : {true, false}) {
      const PaneLayout::Columns columns = layout.columns(width, compact);
      require(columns.order >= PaneLayout::orderBounds.lower &&
              columns.order <= PaneLayout::orderBounds.upper);
      require(columns.right >= PaneLayout::rightBounds.lower &&
              columns.right <= PaneLayout::rightBounds.upper);
      const bool leastBoth = columns.order == PaneLayout::orderBounds.lower &&
                             columns.right == PaneLayout::rightBounds.lower;
      require(leastBoth || width - columns.order - columns.right >= PaneLayout::leastMiddle - 1e-9);
    }
  }
  return true;
}

}  // namespace QovVovividir
