#pragma once

#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

#include "StreamBase/LayerID.h"

namespace QovVovividir {

class ReorderState;

// What the rows of a reorderable list need to drag themselves: the list's state, the name of
// its coordinate space, the rows' identities in shown order and the owner's move. A row's
// handle drives it with positions in the list's coordinates.
struct ReorderContext {
  using Move = std::function<void(const StreamBase::LayerID& id, int slot)>;

  ReorderState* state = nullptr;
  QString space;
  std::vector<StreamBase::LayerID> ids;
  Move move;

  // Every pointer move of a drag of row `id` that began at `start`.
  void changed(const StreamBase::LayerID& id, QPointF start, QPointF location) const;
  // The release: when the drop lands in a slot, the owner's move gets the row and the slot.
  void ended(const StreamBase::LayerID& id, QPointF location) const;
};

}  // namespace QovVovividir
