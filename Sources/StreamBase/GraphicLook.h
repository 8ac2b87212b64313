#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Platform/Base/ContainerHash.h"
#include "StreamBase/FrameTime.h"
#include "StreamBase/Graphic.h"

namespace StreamBase {

// Which rendering (variant) of a graphic shows at a frame, possibly with a second rendering
// faded in over it. The same graphic with the same variant always draws the same picture, so
// the compositor draws each (graphic, variant, pixel size) once and reuses it.
struct GraphicLook {
  // A rendering drawn on top of `variant`; its opacity, 0 to 1, is multiplied into the draw's.
  struct Over {
    std::int64_t variant;
    double opacity;

    bool operator==(const Over&) const = default;
  };

  std::int64_t variant;
  std::optional<Over> over;

  bool operator==(const GraphicLook&) const = default;

  // The program's numbering of variants, which depends only on the graphic and the time:
  // a countdown's variant is the whole seconds left to its end; a slideshow's is the picture
  // whose turn it is, with the next one fading in during the first second of its turn when the
  // slideshow fades (opacity in steps of 1/30); every other graphic has the single variant 0.
  // Constant work without allocation: it runs on the frame thread for every drawn graphic.
  static GraphicLook of(const Graphic& graphic, const FrameTime& time);
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::GraphicLook::Over> {
  std::size_t operator()(const StreamBase::GraphicLook::Over& over) const noexcept {
    return Platform::hashFields(over.variant, over.opacity);
  }
};

template <>
struct std::hash<StreamBase::GraphicLook> {
  std::size_t operator()(const StreamBase::GraphicLook& look) const noexcept {
    return Platform::hashFields(look.variant, Platform::hashOptional(look.over));
  }
};
