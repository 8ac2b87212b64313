#pragma once

#include <functional>

#include "StreamBase/Coding/Json.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

class Decoder;

// The part of a graphic's full picture that shows, as fractions of the full picture measured
// from its top-left corner. Any numbers can be stored and read back; a region that is not
// valid is drawn as the whole picture. Regions compare as numbers.
struct GraphicRegion {
  double x;
  double y;
  double width;
  double height;

  // Every value finite, x and y at least 0, width and height above 0, and x + width and
  // y + height at most 1, without tolerance.
  bool isValid() const;

  bool operator==(const GraphicRegion&) const = default;
  static constexpr auto description() {
    return describe(field("x", &GraphicRegion::x), field("y", &GraphicRegion::y),
                    field("width", &GraphicRegion::width), field("height", &GraphicRegion::height));
  }

  // Takes the numbers as they are: whether the region is valid is the reader's concern.
};

}  // namespace StreamBase
