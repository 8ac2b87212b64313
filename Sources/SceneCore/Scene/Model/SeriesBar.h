#pragma once

#include <functional>

#include "Platform/Files/Url.h"
#include "StreamBase/Coding/UrlCodec.h"
#include "StreamBase/Graphic.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// A scene's Series bar: a part of a picture file whose whole counts as a 1920 x 1080 design.
// The bar shows at the place on the design canvas that it has in the picture.
struct SeriesBar {
  Platform::Url file;
  // The part of the picture that forms the bar, as fractions of its width and height.
  StreamBase::Graphic::Region region;

  // The usual place of a Series bar: the rectangle at 144, 749 of 1632 x 250 pixels.
  static constexpr StreamBase::Graphic::Region broadcast{0.075, 749.0 / 1080, 0.85, 250.0 / 1080};

  bool operator==(const SeriesBar&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("file", &SeriesBar::file),
                                field("region", &SeriesBar::region));
  }
};

}  // namespace SceneCore
