#pragma once

#include <optional>

#include "QovVovividir/Kit/Pictures/PolledPicture.h"
#include "StreamBase/SceneID.h"
#include "Studio/Layers/LayerItem.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// The 64 × 36 thumbnail beside a layer row: the layer drawn alone by the engine, polled twice a
// second, over a checkerboard for its transparent parts, with a badge of the layer's kind at the
// bottom-left. Without a picture: the hatch for a layer that shows an input, the control colour
// for a graphic. Hidden from assistive technology, as the row speaks for it.
class InputThumbnail : public PolledPicture {
 public:
  // `fetch` replaces asking the studio's monitors for the layer in `scene`; without a scene
  // nothing is asked and the empty look stays.
  InputThumbnail(Studio::Rig& rig, const Studio::LayerItem& layer,
                 std::optional<StreamBase::SceneID> scene, Fetch fetch = {},
                 QWidget* parent = nullptr);

  // Follows a new listing: the row's layer or scene may have changed.
  void setLayer(const Studio::LayerItem& layer, std::optional<StreamBase::SceneID> scene);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ask(std::int64_t width, std::int64_t height, Done done) const;
  void paintEmpty(QPainter& painter, const QRectF& frame) const;
  void paintBadge(QPainter& painter) const;

  Studio::Rig& rig_;
  StreamBase::LayerID layer_;
  Studio::LayerRowKind kind_;
  bool showsInput_;
  std::optional<StreamBase::SceneID> scene_;
  Fetch given_;
};

}  // namespace QovVovividir
