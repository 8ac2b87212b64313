/*
 * Serves looks and drawings under one mutex, with one condition variable announcing starts,
 * releases and finished drawings. A drawing counts itself as started, waits while drawings are
 * held, makes its pixels unlocked and then records the request with its result. To catch one
 * midway, a test calls `hold`, draws on another thread, calls `waitForStarted` and finally
 * `release`.
 */
#include "FakeGraphicDrawer.h"

#include <cstring>

namespace RenderKitTesting {

StreamBase::GraphicLook FakeGraphicDrawer::look(const StreamBase::Graphic& graphic,
                                                const StreamBase::FrameTime& time) {
  const std::lock_guard guard(mutex_);
  // The rule runs with the mutex held, so it must not call back into this drawer.
  return looks_ ? looks_(graphic, time) : StreamBase::GraphicLook{0, std::nullopt};
}

void FakeGraphicDrawer::prepare(const std::vector<StreamBase::Graphic>&, StreamBase::CanvasSize) {
  const std::lock_guard guard(mutex_);
  ++preparations_;
}

Platform::PixelBuffer::Ref FakeGraphicDrawer::draw(const StreamBase::Graphic& graphic,
                                                   std::int64_t variant, std::int64_t width,
                                                   std::int64_t height, StreamBase::CanvasSize) {
  std::unique_lock lock(mutex_);
  // Counted before the wait, so `waitForStarted` can return while this drawing is still held.
  ++started_;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !holding_; });
  const auto* content = std::get_if<StreamBase::GraphicContent::LowerThird>(&graphic.content.value);
  // Read after the wait, so a variant marked as failing during a hold still fails.
  const bool fails = failing_.contains(variant) || width < 1 || height < 1;
  lock.unlock();
  Platform::PixelBuffer::Ref picture;
  if (!fails) {
    picture = Platform::PixelBuffer::make(width, height, Platform::PixelFormat::bgra);
    const auto& plane = picture->plane(0);
    std::memset(plane.data, 0, plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
    // The variant's eight bytes span the first two BGRA pixels; `variantOf` copies them back the
    // same way.
    std::memcpy(plane.data, &variant, sizeof variant);
    picture->setColourTags(Platform::ColourTags::bt709());
  }
  lock.lock();
  // Both lists grow under one lock, so their indexes match. The order is that of finishing, not
  // starting.
  drawings_.push_back({content != nullptr ? content->name : std::string(), variant, width, height});
  pictures_.push_back(picture);
  changed_.notify_all();
  return picture;
}

void FakeGraphicDrawer::setLooks(LookRule rule) {
  const std::lock_guard guard(mutex_);
  looks_ = std::move(rule);
}

void FakeGraphicDrawer::failVariant(std::int64_t variant) {
  const std::lock_guard guard(mutex_);
  failing_.insert(variant);
}

void FakeGraphicDrawer::hold() {
  const std::lock_guard guard(mutex_);
  holding_ = true;
}

void FakeGraphicDrawer::release() {
  const std::lock_guard guard(mutex_);
  holding_ = false;
  // Wakes every waiter, because held drawings and `waitForStarted` share this condition variable.
  changed_.notify_all();
}

void FakeGraphicDrawer::waitForStarted(std::size_t count) {
  std::unique_lock lock(mutex_);
  // The count runs over the drawer's whole life and includes failed drawings.
  changed_.wait(lock, [&] { return started_ >= count; });
}

std::vector<FakeGraphicDrawer::Drawing> FakeGraphicDrawer::drawings() const {
  const std::lock_guard guard(mutex_);
  return drawings_;
}

std::vector<std::weak_ptr<Platform::PixelBuffer>> FakeGraphicDrawer::pictures() const {
  const std::lock_guard guard(mutex_);
  return pictures_;
}

std::size_t FakeGraphicDrawer::preparations() const {
  const std::lock_guard guard(mutex_);
  return preparations_;
}

StreamBase::Graphic lowerThird(const std::string& name, double width, double height) {
  return StreamBase::Graphic(StreamBase::GraphicContent::LowerThird{name, "Title", std::nullopt},
                             {width, height});
}

std::int64_t variantOf(const Platform::PixelBuffer& picture) {
  std::int64_t variant = 0;
  std::memcpy(&variant, picture.plane(0).data, sizeof variant);
  return variant;
}

}  // namespace RenderKitTesting
