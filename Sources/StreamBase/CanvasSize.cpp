/*
 * Builds picture sizes from code or from JSON, with both sides at least 1.
 */
#include "StreamBase/CanvasSize.h"

#include "Platform/Base/Precondition.h"
#include "StreamBase/Coding/Codec.h"

namespace StreamBase {

const CanvasSize CanvasSize::hd{1920, 1080};

CanvasSize::CanvasSize(std::int64_t width_, std::int64_t height_) : width(width_), height(height_) {
  TESSARY_PRECONDITION(width_ >= 1 && height_ >= 1, "a canvas has a size");
}

CanvasSize CanvasSize::decode(const Decoder& decoder) {
  const auto [width, height] = decodeMembers<CanvasSize>(decoder);
  // Refused here first, so a width of 0 in a document throws instead of stopping the program in
  // the constructor.
  decoder.require(width > 0 && height > 0, "a canvas has a size");
  return CanvasSize(width, height);
}

}  // namespace StreamBase
