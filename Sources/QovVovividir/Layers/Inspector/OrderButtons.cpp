/*
 * Lays the buttons out in pairs and wires each to the layer held in `item_`. The handlers read
 * `item_` when clicked, not when built, so `setItem` redirects every button to another layer
 * without reconnecting anything.
 */
#include "QovVovividir/Layers/Inspector/OrderButtons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Layers/Inspector/InspectorButton.h"
#include "Studio/Layers/PlacingLayers.h"

namespace QovVovividir {

OrderButtons::OrderButtons(Studio::PlacingLayers& target, const Studio::LayerItem& item,
                           Remove onRemove, QWidget* parent)
    : QWidget(parent), target_(target), item_(item), onRemove_(std::move(onRemove)) {
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(8);
  // Makes a click handler for one move. The inner lambda copies `this` and `move`, so it outlives
  // this local helper; `target_` and `item_` are reached through `this` at the click.
  const auto reorder = [this](SceneCore::Reorder move) {
    return [this, move] { target_.reorder(item_.id, move); };
  };
  const auto pair = [&](QWidget* first, QWidget* second) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(first);
    row->addWidget(second);
    rows->addLayout(row);
  };
  pair(inspectorButton("Up", "arrow.up", "layers.selected.up", reorder(SceneCore::Reorder::up()),
                       this),
       inspectorButton("Down", "arrow.down", "layers.selected.down",
                       reorder(SceneCore::Reorder::down()), this));
  pair(inspectorButton("To front", "square.3.layers.3d.top.filled", "layers.selected.front",
                       reorder(SceneCore::Reorder::front()), this),
       inspectorButton("To back", "square.3.layers.3d.bottom.filled", "layers.selected.back",
                       reorder(SceneCore::Reorder::back()), this));
  // Kept in a field because `setItem` shows or hides it. The click passes the whole row, not just
  // its id, and calls `onRemove_` untested, so the host must supply a function.
  remove_ = inspectorButton("Remove", "trash", "layers.selected.remove",
                            [this] { onRemove_(item_); }, this);
  pair(inspectorButton("Copy", "plus.square.on.square", "layers.selected.duplicate",
                       [this] { target_.duplicate(item_.id); }, this),
       remove_);
  // Last, since `setItem` uses `remove_`; `item_` is already set, and the call is here to settle
  // that button's visibility.
  setItem(item);
}

void OrderButtons::setItem(const Studio::LayerItem& item) {
  item_ = item;
  // A hidden button leaves its row to Copy.
  remove_->setVisible(item_.kind != Studio::LayerRowKind::holdingSlide);
}

}  // namespace QovVovividir
