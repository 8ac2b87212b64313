#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "StreamBase/FrameTime.h"
#include "StreamBase/Graphic.h"
#include "StreamBase/Values/Describe.h"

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
    static constexpr auto description() {
      return describe(field("variant", &Over::variant), field("opacity", &Over::opacity));
    }
  };

  std::int64_t variant;
  std::optional<Over> over;

  bool operator==(const GraphicLook&) const = default;
  static constexpr auto description() {
    return describe(field("variant", &GraphicLook::variant), field("over", &GraphicLook::over));
  }

  // The program's numbering of variants, which depends only on the graphic and the time:
  // a countdown's variant is the whole seconds left to its end; a slideshow's is the picture
  // whose turn it is, with the next one fading in during the first second of its turn when the
  // slideshow fades (opacity in steps of 1/30); every other graphic has the single variant 0.
  // Constant work without allocation: it runs on the frame thread for every drawn graphic.
  static GraphicLook of(const Graphic& graphic, const FrameTime& time);
};

}  // namespace StreamBase
