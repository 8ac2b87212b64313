#include "StreamBase/Crop.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Precondition.h"
#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

namespace {

constexpr const char* refusal = "a crop keeps a tenth of the picture or more";

// 0.9 plus the tolerance, written out so that the sums are compared with exactly this double.
constexpr double largestSum = 0.900000001;

bool isSide(double value) { return std::isfinite(value) && value >= 0; }

// Cuts this small are kept as none: a rectangle dragged to the picture's edge lands a little
// short of it.
constexpr double leastCut = 0.0005;

double dropped(double cut) { return cut < leastCut ? 0 : cut; }

}  // namespace

Crop::Crop(double left_, double top_, double right_, double bottom_)
    : left(left_), top(top_), right(right_), bottom(bottom_) {
  TESSARY_PRECONDITION(holds(left_, top_, right_, bottom_), refusal);
}

bool Crop::holds(double left, double top, double right, double bottom) {
  if (!isSide(left) || !isSide(top) || !isSide(right) || !isSide(bottom)) return false;
  return left + right <= largestSum && top + bottom <= largestSum;
}

std::optional<Crop> Crop::keeping(double x, double y, double width, double height) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height))
    return std::nullopt;
  const double farthest = 1 - leastKept;
  // The edges of a rectangle given with a negative size are taken as they lie. Left and top are
  // held first, since right and bottom can only give way down to 0.
  const double left = dropped(std::clamp(std::min(x, x + width), 0.0, farthest));
  const double top = dropped(std::clamp(std::min(y, y + height), 0.0, farthest));
  double right = dropped(1 - std::max(x, x + width));
  double bottom = dropped(1 - std::max(y, y + height));
  if (left == 0 && top == 0 && right == 0 && bottom == 0) return std::nullopt;
  right = std::max(0.0, std::min(right, farthest - left));
  bottom = std::max(0.0, std::min(bottom, farthest - top));
  return Crop(left, top, right, bottom);
}

Crop Crop::decode(const Decoder& decoder) {
  const auto [left, top, right, bottom] = decodeMembers<Crop>(decoder);
  decoder.require(holds(left, top, right, bottom), refusal);
  return Crop(left, top, right, bottom);
}

}  // namespace StreamBase
