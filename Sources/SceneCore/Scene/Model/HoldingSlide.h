#pragma once

#include <functional>

#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The layer stack the program shows when it holds, front first. Only slideshow, words and
// image layers stand in it.
struct HoldingSlide {
  StreamBase::SharedList<Layer> layers;

  bool operator==(const HoldingSlide&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("layers", &HoldingSlide::layers));
  }
};

}  // namespace SceneCore
