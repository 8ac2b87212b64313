#include "StreamBase/Crop.h"

#include <cmath>

#include "Platform/Base/Precondition.h"
#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

namespace {

constexpr const char* refusal = "a crop keeps a tenth of the picture or more";

// 0.9 plus the tolerance, written out so that the sums are compared with exactly this double.
constexpr double largestSum = 0.900000001;

bool isSide(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace

Crop::Crop(double left_, double top_, double right_, double bottom_)
    : left(left_), top(top_), right(right_), bottom(bottom_) {
  TESSARY_PRECONDITION(holds(left_, top_, right_, bottom_), refusal);
}

bool Crop::holds(double left, double top, double right, double bottom) {
  if (!isSide(left) || !isSide(top) || !isSide(right) || !isSide(bottom)) return false;
  return left + right <= largestSum && top + bottom <= largestSum;
}

Crop Crop::decode(const Decoder& decoder) {
  const auto [left, top, right, bottom] = decodeMembers<Crop>(decoder);
  decoder.require(holds(left, top, right, bottom), refusal);
  return Crop(left, top, right, bottom);
}

}  // namespace StreamBase
