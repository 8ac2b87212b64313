#pragma once

#include <functional>

#include "StreamBase/Crop.h"
#include "StreamBase/PixelRect.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The crop geometry of a layer in crop mode at the press of one of its handles.
struct CropDrag {
  // The canvas pixels to cover the whole source width and height at the present drawing size.
  struct Scale {
    double x;
    double y;
    bool operator==(const Scale&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("x", &Scale::x), field("y", &Scale::y));
    }
  };

  // Where on the canvas the layer's picture is seen: its box intersected with the drawn picture.
  StreamBase::PixelRect visible;
  // The fractions of the whole source that lie outside `visible`, per side.
  StreamBase::Crop insets;
  Scale scale;

  bool operator==(const CropDrag&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("visible", &CropDrag::visible),
                                field("insets", &CropDrag::insets),
                                field("scale", &CropDrag::scale));
  }
};

}  // namespace SceneCore
