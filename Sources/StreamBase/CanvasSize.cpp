#include "StreamBase/CanvasSize.h"

#include "Platform/Base/Precondition.h"
#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

const CanvasSize CanvasSize::hd{1920, 1080};

CanvasSize::CanvasSize(std::int64_t width_, std::int64_t height_) : width(width_), height(height_) {
  TESSARY_PRECONDITION(width_ >= 1 && height_ >= 1, "a canvas has a size");
}

Json CanvasSize::encode() const {
  Json object = Json::object();
  object["width"] = width;
  object["height"] = height;
  return object;
}

CanvasSize CanvasSize::decode(const Decoder& decoder) {
  const auto width = decoder.decode<std::int64_t>("width");
  const auto height = decoder.decode<std::int64_t>("height");
  decoder.require(width > 0 && height > 0, "a canvas has a size");
  return CanvasSize(width, height);
}

}  // namespace StreamBase
