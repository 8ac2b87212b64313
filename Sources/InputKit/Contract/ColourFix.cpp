#include "InputKit/Contract/ColourFix.h"

#include "InputKit/Contract/Pictures.h"

namespace InputKit {

namespace {

Platform::ColourTags completed(Platform::ColourTags tags, std::int64_t height) {
  if (!tags.primaries && !tags.transferFunction && !tags.matrix) {
    return height > ColourFix::standardDefinitionLines ? Pictures::tags : ColourFix::rec601;
  }
  if (!tags.primaries) tags.primaries = Pictures::tags.primaries;
  if (!tags.transferFunction) tags.transferFunction = Pictures::tags.transferFunction;
  if (!tags.matrix) tags.matrix = Pictures::tags.matrix;
  return tags;
}

}  // namespace

bool ColourFix::isRec709(const Platform::PixelBuffer& buffer) {
  return buffer.colourTags() == Pictures::tags;
}

Platform::PixelBuffer::Ref ColourFix::rec709(const Platform::PixelBuffer::Ref& buffer) {
  if (!buffer) return nullptr;
  buffer->setColourTags(completed(buffer->colourTags(), buffer->height()));
  if (buffer->format() == Platform::PixelFormat::yuv420VideoRange && isRec709(*buffer)) {
    return buffer;
  }
  return convert(*buffer);
}

Platform::PixelBuffer::Ref ColourFix::convert(const Platform::PixelBuffer& picture) {
  if (!transfer_) transfer_ = std::make_unique<Platform::PixelTransfer>();
  if (!pool_ || picture.width() != poolWidth_ || picture.height() != poolHeight_) {
    pool_ = Pictures::pool(picture.width(), picture.height(),
                           Platform::PixelFormat::yuv420VideoRange, poolMinimum);
    poolWidth_ = picture.width();
    poolHeight_ = picture.height();
    if (pool_) ++poolsMade_;
  }
  if (!pool_) return nullptr;
  Platform::PixelBuffer::Ref copy = Pictures::buffer(*pool_);
  if (!copy) return nullptr;
  if (!transfer_->transfer(picture, *copy)) return nullptr;
  copy->setColourTags(Pictures::tags);
  return copy;
}

}  // namespace InputKit
