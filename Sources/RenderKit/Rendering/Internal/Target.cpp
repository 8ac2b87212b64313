#include "RenderKit/Rendering/Internal/Target.h"

#include <utility>

namespace RenderKit {

Target::Target(StreamBase::RenderTarget id_, std::int64_t width_)
    : id(std::move(id_)), width(width_) {
  // The tick composes on the render thread, which leaves asking for missing graphics to the
  // graphic requests' thread.
  if (isLive()) drawn.composeScratch.asksCache = false;
}

}  // namespace RenderKit
