#include "StreamBase/GraphicRegion.h"

#include <cmath>

#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

bool GraphicRegion::isValid() const {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) {
    return false;
  }
  return x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= 1 && y + height <= 1;
}

Json GraphicRegion::encode() const {
  Json object = Json::object();
  object["x"] = encodeJson(x);
  object["y"] = encodeJson(y);
  object["width"] = encodeJson(width);
  object["height"] = encodeJson(height);
  return object;
}

GraphicRegion GraphicRegion::decode(const Decoder& decoder) {
  const auto x = decoder.decode<double>("x");
  const auto y = decoder.decode<double>("y");
  const auto width = decoder.decode<double>("width");
  const auto height = decoder.decode<double>("height");
  return GraphicRegion{x, y, width, height};
}

}  // namespace StreamBase
