#pragma once

#include <functional>

#include "Platform/Base/Hash.h"
#include "StreamBase/Crop.h"
#include "StreamBase/PixelRect.h"

namespace SceneCore {

// The crop geometry of a layer in crop mode at the press of one of its handles.
struct CropDrag {
  // The canvas pixels to cover the whole source width and height at the present drawing size.
  struct Scale {
    double x;
    double y;
    bool operator==(const Scale&) const = default;
  };

  // Where on the canvas the layer's picture is seen: its box intersected with the drawn picture.
  StreamBase::PixelRect visible;
  // The fractions of the whole source that lie outside `visible`, per side.
  StreamBase::Crop insets;
  Scale scale;

  bool operator==(const CropDrag&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::CropDrag> {
  std::size_t operator()(const SceneCore::CropDrag& drag) const noexcept {
    return Platform::hashFields(drag.visible, drag.insets, drag.scale.x, drag.scale.y);
  }
};
