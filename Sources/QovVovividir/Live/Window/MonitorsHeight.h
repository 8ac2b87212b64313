#pragma once

#include <optional>

namespace QovVovividir {

// The heights of the Live screen's monitors block in points, for a middle column `width` wide
// and `height` high whose banner and alarms above the monitors take `alarms`: `standard` is the
// height with nothing saved (a 16:9 picture half as wide as the room beside the Take column, plus
// its header), `most` the tallest that leaves room for the layer list, `shown` the saved height
// (or the standard one) kept between the least and the most.
struct MonitorsHeight {
  static constexpr double least = 178;

  double standard = 0;
  double most = 0;
  double shown = 0;

  // Sizes that are no number are taken as 0; a saved height that is no number as none saved.
  static MonitorsHeight of(double width, double height, double alarms, bool compact,
                           std::optional<double> saved);
};

}  // namespace QovVovividir
