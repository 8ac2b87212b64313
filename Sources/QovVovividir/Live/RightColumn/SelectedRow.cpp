/*
 * Returns before asking for the rows when nothing is selected, and moves the matching row into the
 * result.
 */
#include "QovVovividir/Live/RightColumn/SelectedRow.h"

#include "Studio/Session/Rig.h"

namespace QovVovividir {

std::optional<Studio::LayerItem> selectedRow(const Studio::Rig& rig) {
  const std::optional<StreamBase::LayerID> selected = rig.layers().selected();
  if (!selected) return std::nullopt;
  for (Studio::LayerItem& row : rig.rows()) {
    if (row.id == *selected) return std::move(row);
  }
  return std::nullopt;
}

}  // namespace QovVovividir
