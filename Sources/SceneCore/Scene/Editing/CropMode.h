#pragma once

#include <functional>

#include "SceneCore/Scene/Model/StackID.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/PixelSize.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The layer whose crop is being edited on the canvas.
struct CropMode {
  StreamBase::LayerID layer;
  StackID stack;
  // The size of the layer's whole source picture when crop mode began; finite and above 0.
  StreamBase::PixelSize source;

  bool operator==(const CropMode&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("layer", &CropMode::layer), field("stack", &CropMode::stack),
                                field("source", &CropMode::source));
  }
};

}  // namespace SceneCore
