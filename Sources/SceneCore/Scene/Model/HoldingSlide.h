#pragma once

#include <functional>

#include "SceneCore/Scene/Model/Layer.h"

namespace SceneCore {

// The layer stack the program shows when it holds, front first. Only slideshow, words and
// image layers stand in it.
struct HoldingSlide {
  StreamBase::SharedList<Layer> layers;

  bool operator==(const HoldingSlide&) const = default;

  StreamBase::Json encode() const;
  static HoldingSlide decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::HoldingSlide> {
  std::size_t operator()(const SceneCore::HoldingSlide& slide) const noexcept {
    return Platform::hashOf(slide.layers);
  }
};
