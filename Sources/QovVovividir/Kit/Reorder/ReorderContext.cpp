#include "QovVovividir/Kit/Reorder/ReorderContext.h"

#include "QovVovividir/Kit/Reorder/ReorderState.h"

namespace QovVovividir {

void ReorderContext::changed(const StreamBase::LayerID& id, QPointF start,
                             QPointF location) const {
  state->changed(id, ids, start, location);
}

void ReorderContext::ended(const StreamBase::LayerID& id, QPointF location) const {
  const std::optional<int> slot = state->ended(id, location);
  if (!slot) return;
  // The owner's move usually gives the list new rows, and with them a new context: the move
  // and the row's identity are kept aside first.
  const Move owner = move;
  const StreamBase::LayerID moved = id;
  if (owner) owner(moved, *slot);
}

}  // namespace QovVovividir
