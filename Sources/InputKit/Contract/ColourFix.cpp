/*
 * Brings each picture to '420v' BT.709 by one of three paths: an HDR picture with a usable plan is
 * tone mapped, one whose completed tags already fit goes back as the same buffer, and the rest
 * take a plain transfer. Both converting paths draw their target from one shared pool and label it
 * only once the conversion has succeeded. The transfer, the HDR converter and the pool are made on
 * first need and kept for later pictures.
 */
#include "InputKit/Contract/ColourFix.h"

#include "InputKit/Contract/Pictures.h"
#include "SupportKit/SupportLog.h"

namespace InputKit {

namespace {

// Height counts only when all three tags are absent: 576 lines gives `rec601`, 577 gives BT.709.
// With even one tag present, just the gaps are filled.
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
  // Reads the tags as they arrived, before any gap is filled. A bgra picture skips this path
  // whatever its tags say.
  if (buffer->format() != Platform::PixelFormat::bgra &&
      Platform::HdrPlan::isWanted(buffer->colourTags())) {
    const auto plan = Platform::HdrPlan::of(buffer->colourTags(), buffer->lightLevels(),
                                            buffer->width(), buffer->height());
    if (plan) return toneMap(*buffer, *plan);
    if (!toldUnplanned_) {
      static const Platform::Logger log = SupportKit::SupportLog::logger("InputKit");
      log.notice("A wide-gamut or HDR picture is shown as SDR BT.709, its colour unconverted: " +
                 plan.error().sentence + ".");
      toldUnplanned_ = true;
    }
    // Only 8-bit pictures are converted by their matrix alone.
    if (buffer->format() == Platform::PixelFormat::yuv420TenBitVideoRange) return nullptr;
  }
  // Must precede the check below, which compares all three tags: an untagged '420v' picture of
  // 1080 lines becomes BT.709 here and is returned uncopied, while one of 480 lines gets `rec601`
  // and is converted.
  buffer->setColourTags(completed(buffer->colourTags(), buffer->height()));
  if (buffer->format() == Platform::PixelFormat::yuv420VideoRange && isRec709(*buffer)) {
    return buffer;
  }
  return convert(*buffer);
}

Platform::PixelBuffer::Ref ColourFix::pooledCopy(const Platform::PixelBuffer& picture) {
  // One pool serves one size, so a change of size replaces it. After a failed attempt `pool_` is
  // empty and the next picture tries again.
  if (!pool_ || picture.width() != poolWidth_ || picture.height() != poolHeight_) {
    pool_ = Pictures::pool(picture.width(), picture.height(),
                           Platform::PixelFormat::yuv420VideoRange, poolMinimum);
    poolWidth_ = picture.width();
    poolHeight_ = picture.height();
    if (pool_) ++poolsMade_;
  }
  if (!pool_) return nullptr;
  return Pictures::buffer(*pool_);
}

Platform::PixelBuffer::Ref ColourFix::convert(const Platform::PixelBuffer& picture) {
  if (!transfer_) transfer_ = std::make_unique<Platform::PixelTransfer>();
  Platform::PixelBuffer::Ref copy = pooledCopy(picture);
  if (!copy) return nullptr;
  if (!transfer_->transfer(picture, *copy)) return nullptr;
  copy->setColourTags(Pictures::tags);
  return copy;
}

Platform::PixelBuffer::Ref ColourFix::toneMap(const Platform::PixelBuffer& picture,
                                              const Platform::HdrPlan& plan) {
  if (!hdr_ || !hdr_->fits(picture.width(), picture.height(), picture.format(), plan)) {
    // The old converter goes before the new one is made, so a failure leaves none behind and the
    // next HDR picture starts afresh.
    hdr_.reset();
    auto made = Platform::HdrToSdr::make(picture.width(), picture.height(), picture.format(), plan);
    if (!made) return nullptr;
    hdr_ = std::move(*made);
  }
  Platform::PixelBuffer::Ref copy = pooledCopy(picture);
  if (!copy) return nullptr;
  if (!hdr_->convert(picture, *copy)) return nullptr;
  copy->setColourTags(Pictures::tags);
  return copy;
}

}  // namespace InputKit
