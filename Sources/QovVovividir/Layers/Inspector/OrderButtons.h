#pragma once

#include <QWidget>

#include <functional>

#include "Studio/Layers/LayerItem.h"

namespace Studio {
class PlacingLayers;
}

namespace QovVovividir {

class QovButton;

// The order section's buttons in three rows: Up and Down, To front and To back, Copy and
// Remove. The first five are operations of the target on the layer; Remove hands the row to
// `onRemove`, whose host decides what removing means, and is not offered for the Holding slide's
// row. They stay usable for a locked layer. Main queue only; `target` outlives the buttons.
class OrderButtons final : public QWidget {
 public:
  using Remove = std::function<void(const Studio::LayerItem&)>;

  OrderButtons(Studio::PlacingLayers& target, const Studio::LayerItem& item, Remove onRemove,
               QWidget* parent = nullptr);

  void setItem(const Studio::LayerItem& item);

 private:
  Studio::PlacingLayers& target_;
  Studio::LayerItem item_;
  Remove onRemove_;
  QovButton* remove_;
};

}  // namespace QovVovividir
