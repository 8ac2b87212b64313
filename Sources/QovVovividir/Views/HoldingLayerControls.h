#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "StreamBase/LayerID.h"

namespace Studio {
class StackEditor;
}

namespace QovVovividir {

// The controls of one Holding slide layer (a slideshow's pictures and timing, or words), given
// the Holding slide's editor, the layer and, when the screen offers one, how to add pictures
// from the library. The Holding slide page brings the real controls; until it does, this
// makes a `HoldingLayerStandIn`.
std::unique_ptr<QWidget> makeHoldingLayerControls(Studio::StackEditor& editor,
                                                  const StreamBase::LayerID& layer,
                                                  std::function<void()> addFromLibrary);

// Stands in for the Holding slide layer controls: one plain line saying they are not built,
// keeping what the real controls are made with. Main queue only; the editor outlives it.
class HoldingLayerStandIn final : public QWidget {
 public:
  HoldingLayerStandIn(Studio::StackEditor& editor, StreamBase::LayerID layer,
                      std::function<void()> addFromLibrary, QWidget* parent = nullptr);

  Studio::StackEditor& editor() const { return editor_; }
  const StreamBase::LayerID& layer() const { return layer_; }
  const std::function<void()>& addFromLibrary() const { return addFromLibrary_; }

  static constexpr const char* line = "This layer's own controls are not built yet.";

 private:
  Studio::StackEditor& editor_;
  const StreamBase::LayerID layer_;
  const std::function<void()> addFromLibrary_;
};

}  // namespace QovVovividir
