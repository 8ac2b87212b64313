#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Layers/Inspector/PlaceSection.h"
#include "StreamBase/LayerID.h"
#include "Studio/Layers/LayerItem.h"

class QLabel;

namespace Studio {
class PlacingLayers;
class Rig;
}  // namespace Studio

namespace QovVovividir {

class CollapsibleSection;
class LayerKindControls;
class OneLineText;
class OrderButtons;
struct LiveContext;

// The inspector of one selected layer: its name and lock state with a Deselect button over a
// scrolling body of the controls of its kind, the place section (or the note that the scene must
// be in Next to be placed) and the order section. It keeps nothing of the layer's: everything is
// read from the placing target, and every change is one of the target's operations (Remove is
// the host's, through `onRemove`). The place section is disabled whole while the layer is
// locked; the order section stays usable. The inspector follows its target's changes; over the
// live window's own layer actions it also follows the listed row of its layer. The two sections'
// open states are shared by every inspector and kept in the rig's defaults.
// Main queue only; the rig, the target and the context outlive the inspector.
class LayerProperties final : public QWidget {
 public:
  using Remove = std::function<void(const Studio::LayerItem&)>;
  using AddFromLibrary = std::function<void(const StreamBase::LayerID&)>;

  // `target` none: the rig's own layer actions. `addFromLibrary` goes to the controls of the
  // layer's kind; `context` may be null (no countdown designs offered then).
  LayerProperties(Studio::Rig& rig, const Studio::LayerItem& item, Remove onRemove,
                  Studio::PlacingLayers* target = nullptr, AddFromLibrary addFromLibrary = {},
                  const LiveContext* context = nullptr, QWidget* parent = nullptr);
  ~LayerProperties() override;

  // The row as the host reads it again; another layer's loads its numbers afresh.
  void setItem(const Studio::LayerItem& item);
  const Studio::LayerItem& item() const { return item_; }

  static constexpr const char* placeKey = "layerProperties.place";
  static constexpr const char* orderKey = "layerProperties.order";

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* makeHeader();
  QWidget* makeBody(Remove onRemove, const LiveContext* context, AddFromLibrary addFromLibrary);
  void readPlace();
  void showPlace();

  Studio::Rig& rig_;
  Studio::PlacingLayers& target_;
  Studio::LayerItem item_;
  OneLineText* name_ = nullptr;
  QLabel* locked_ = nullptr;
  LayerKindControls* kind_ = nullptr;
  QLabel* putInNext_ = nullptr;
  PlaceSection* placeContent_ = nullptr;
  CollapsibleSection* place_ = nullptr;
  OrderButtons* order_ = nullptr;
  PlaceSection::Reading reading_;
  bool canPlace_ = false;
  std::optional<Studio::LayerItem> listed_;
  Observations observations_;
};

}  // namespace QovVovividir
