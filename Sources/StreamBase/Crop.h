#pragma once

#include <functional>
#include <optional>

#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// The margins cut off a source picture, each a fraction of the whole source: `left` and `right`
// of its width, `top` and `bottom` of its height. Of a W × H source the part from left·W to
// (1 − right)·W across and from top·H to (1 − bottom)·H down remains. Every crop keeps at least
// a tenth of each axis (see `holds`).
struct Crop {
  double left;
  double top;
  double right;
  double bottom;

  // The largest cut of a single side that the crop editor derives from what is seen of a
  // picture; the rule itself does not test it.
  static constexpr double most = 0.45;
  // The least fraction of each axis that remains.
  static constexpr double leastKept = 0.1;

  // The four values must hold the crop rule (the program stops otherwise); values from a
  // person or a gesture are tested with `holds` or clamped first.
  Crop(double left, double top, double right, double bottom);

  // The crop rule: every value finite and not negative (−0 counts as 0), and left + right and
  // top + bottom each at most 1 − leastKept, with a tolerance of 1e-9.
  static bool holds(double left, double top, double right, double bottom);

  // The crop that keeps the rectangle (x, y, width, height) of fractions of the picture, from
  // its top-left corner; none when it keeps the whole picture. Cuts below 0.0005 are dropped;
  // left and top are held within 0…0.9, and right and bottom give way to keep a tenth of each
  // axis, so any rectangle gives a crop that holds the rule. A value that is not finite gives
  // none.
  static std::optional<Crop> keeping(double x, double y, double width, double height);

  bool operator==(const Crop&) const = default;

  static constexpr auto description() {
    return describe(field("left", &Crop::left), field("top", &Crop::top),
                    field("right", &Crop::right), field("bottom", &Crop::bottom));
  }
  // Refuses values that break the crop rule.
  static Crop decode(const Decoder& decoder);
};

}  // namespace StreamBase
