#pragma once

#include <functional>

#include "Platform/Base/Hash.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/PixelSize.h"

namespace SceneCore {

// The layer whose crop is being edited on the canvas.
struct CropMode {
  StreamBase::LayerID layer;
  StackID stack;
  // The size of the layer's whole source picture when crop mode began; finite and above 0.
  StreamBase::PixelSize source;

  bool operator==(const CropMode&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::CropMode> {
  std::size_t operator()(const SceneCore::CropMode& mode) const noexcept {
    return Platform::hashFields(mode.layer, mode.stack, mode.source);
  }
};
