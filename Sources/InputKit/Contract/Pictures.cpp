/*
 * Makes the buffers and pictures that inputs hand on, and works out their size on the canvas.
 * Buffers come from a caller's PicturePool, which itself builds its pool here, or are made singly.
 * Failures come back as null, so callers must check each result.
 */
#include "InputKit/Contract/Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "InputKit/Contract/PicturePool.h"
#include "Platform/Draw/ImageFile.h"

namespace InputKit {

std::unique_ptr<Platform::PixelBufferPool> Pictures::pool(std::int64_t width, std::int64_t height,
                                                          Platform::PixelFormat format,
                                                          int minimum) {
  if (width < 1 || height < 1 || width > largestSide || height > largestSide || minimum < 1) {
    return nullptr;
  }
  return std::make_unique<Platform::PixelBufferPool>(width, height, format, minimum);
}

Platform::PixelBuffer::Ref Pictures::buffer(const Platform::PixelBufferPool& pool) {
  Platform::PixelBuffer::Ref taken = pool.take();
  if (taken) taken->setColourTags(tags);
  return taken;
}

Platform::Image::Ref Pictures::image(const Platform::Url& url, int longest) {
  const auto path = url.filePath();
  if (!path) return nullptr;
  auto read = Platform::readImageFile(*path, longest);
  return read ? *read : nullptr;
}

Platform::PixelBuffer::Ref Pictures::drawn(
    int width, int height, PicturePool* from,
    const std::function<void(Platform::DrawContext&)>& draw) {
  if (width < 1 || height < 1) return nullptr;
  Platform::PixelBuffer::Ref picture;
  // The size limit is checked here only for a single buffer; PicturePool meets the same limit in
  // Pictures::pool.
  if (from != nullptr) {
    picture = from->buffer(width, height);
  } else if (width <= largestSide && height <= largestSide) {
    picture = Platform::PixelBuffer::make(width, height, Platform::PixelFormat::bgra);
  }
  if (!picture) return nullptr;
  // A pooled buffer is tagged already, but one made singly is not.
  picture->setColourTags(tags);
  const Platform::PixelPlane& rows = picture->plane(0);
  // A reused buffer may still hold an earlier picture. Clearing goes by bytesPerRow, since a row
  // can be longer than its pixels.
  std::memset(rows.data, 0, rows.bytesPerRow * static_cast<std::size_t>(rows.rows));
  auto context = Platform::DrawContext::over(picture);
  if (!context) return nullptr;
  draw(*context);
  return picture;
}

Platform::PixelBuffer::Ref Pictures::drawn(const Platform::Image& image) {
  return drawn(image.width(), image.height(), nullptr, [&image](Platform::DrawContext& context) {
    const Platform::Rect whole{0, 0, static_cast<double>(image.width()),
                               static_cast<double>(image.height())};
    // Copy replaces the cleared pixels instead of blending with them, so the picture's own
    // transparency is kept.
    context.drawImage(image, whole, Platform::DrawContext::Blend::copy, true);
  });
}

Pictures::Fitted Pictures::fit(const StreamBase::PixelSize& size,
                               const StreamBase::CanvasSize& canvas) {
  const auto usable = [](double side) { return std::isfinite(side) && side > 0; };
  // Turned away before the division below, where a zero or NaN side would spoil the scale.
  if (!usable(size.width) || !usable(size.height)) return {canvas.width, canvas.height};
  // The smaller ratio makes both sides fit: 4000 x 3000 on a 1920 x 1080 canvas has ratios 0.48
  // and 0.36, giving 1440 x 1080.
  const double scale = std::min(static_cast<double>(canvas.width) / size.width,
                                static_cast<double>(canvas.height) / size.height);
  const auto side = [scale](double length) {
    // A 10000 x 1 picture on a canvas 1920 wide scales by 0.192; its height would round to 0 and
    // is raised to 1.
    return std::max<std::int64_t>(1, std::llround(length * scale));
  };
  return {side(size.width), side(size.height)};
}

}  // namespace InputKit
