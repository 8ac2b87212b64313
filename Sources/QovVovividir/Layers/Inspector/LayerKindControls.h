#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "StreamBase/LayerID.h"
#include "Studio/Layers/LayerItem.h"

class QLineEdit;
class QVBoxLayout;

namespace Studio {
class PlacingLayers;
class Rig;
}  // namespace Studio

namespace QovVovividir {

class CountdownControls;

// The part of the selected layer's inspector that depends on what the layer is. It follows its own
// layer's changes (re-reading `layers`) until `setItem` hands it a newer row.
//
// A lower third or a message shows its two texts, each sent to the stack at every keystroke
// that makes it differ from the stored one (so loading the fields sends nothing); a countdown
// its `CountdownControls`; the Holding slide's row the controls of each of its slideshows and
// words; any layer of the Holding slide's own editor that layer's controls; any other layer
// with a source that source's `MediaControls`. It keeps nothing but the texts being typed,
// loaded when it is made and when another layer is handed to it. Main queue only.
class LayerKindControls final : public QWidget {
 public:
  using AddFromLibrary = std::function<void(const StreamBase::LayerID&)>;
  // `context` may be null (no countdown shelf then); rig, layers and context outlive the view.
  LayerKindControls(Studio::Rig& rig, const Studio::LayerItem& item, Studio::PlacingLayers& layers,
                    const LiveContext* context, AddFromLibrary addFromLibrary = {},
                    QWidget* parent = nullptr);
  // The row as read again by the inspector; content is remade only when kind or source changed,
  // or another layer is handed over (a Holding slide layer's controls name their layer).
  void setItem(const Studio::LayerItem& item);

 private:
  // A one-line field showing `binding`, its label as placeholder, sending at each edit.
  QWidget* words(std::string_view label, std::string& binding, std::string_view identifier);
  void remake();
  void makeHoldingSlide(QVBoxLayout& column);
  void load();
  void save();
  bool onAir() const;
  // Whether the stack is the very one the live window lists, or the Holding slide's editor.
  bool editsLiveList() const;
  bool editsHolding() const;

  Studio::Rig& rig_;
  Studio::PlacingLayers& layers_;
  const LiveContext* const context_;
  const AddFromLibrary addFromLibrary_;
  Studio::LayerItem item_;
  std::string name_;
  std::string title_;
  std::string heading_;
  std::string line_;
  // The fields shown and the text each shows.
  std::vector<std::pair<QLineEdit*, std::string*>> bound_;
  QWidget* content_ = nullptr;
  CountdownControls* countdown_ = nullptr;
  // The Holding slide's layers that have controls now, in stack order.
  std::vector<StreamBase::LayerID> holdingLayers_;
  Observations observations_;
};

}  // namespace QovVovividir
