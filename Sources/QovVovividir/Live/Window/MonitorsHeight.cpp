/*
 * Works out the standard, tallest and shown heights from plain numbers, with no widget involved.
 */
#include "QovVovividir/Live/Window/MonitorsHeight.h"

#include <algorithm>
#include <cmath>

namespace QovVovividir {

namespace {

constexpr double takeColumn = 160;
constexpr double compactTakeColumn = 132;
constexpr double leastStandard = 330;
// The room the layer list keeps below the monitors, the divider and the column's margins.
constexpr double belowAndAround = 220 + 60 + 9;

double number(double value) { return std::isnan(value) ? 0 : value; }

}  // namespace

MonitorsHeight MonitorsHeight::of(double width, double height, double alarms, bool compact,
                                  std::optional<double> saved) {
  const double take = compact ? compactTakeColumn : takeColumn;
  MonitorsHeight heights;
  // A width of 1400, not compact, gives 1176 * 0.5 * 9 / 16 + 28 = 358.75; at 1000 the sum is
  // 246.25, so 330 is used.
  heights.standard = std::max((number(width) - 32 - take - 32) * 0.5 * 9 / 16 + 28, leastStandard);
  heights.most = std::max(number(height) - number(alarms) - belowAndAround, least);
  const double wanted = saved && !std::isnan(*saved) ? *saved : heights.standard;
  // most is never below least, so the result stays within both.
  heights.shown = std::min(std::max(wanted, least), heights.most);
  return heights;
}

}  // namespace QovVovividir
