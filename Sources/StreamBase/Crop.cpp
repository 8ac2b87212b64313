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

Json Crop::encode() const {
  Json object = Json::object();
  object["left"] = encodeJson(left);
  object["top"] = encodeJson(top);
  object["right"] = encodeJson(right);
  object["bottom"] = encodeJson(bottom);
  return object;
}

Crop Crop::decode(const Decoder& decoder) {
  const auto left = decoder.decode<double>("left");
  const auto top = decoder.decode<double>("top");
  const auto right = decoder.decode<double>("right");
  const auto bottom = decoder.decode<double>("bottom");
  decoder.require(holds(left, top, right, bottom), refusal);
  return Crop(left, top, right, bottom);
}

}  // namespace StreamBase
