#include "QovVovividir/Kit/Pictures/LivePicture.h"

#include <utility>

#include "QovVovividir/Kit/Pictures/PictureImage.h"

namespace QovVovividir {

namespace {

std::uint64_t pack(QSize size) {
  return (static_cast<std::uint64_t>(size.width()) << 32) | static_cast<std::uint32_t>(size.height());
}

QSize unpack(std::uint64_t packed) {
  return {static_cast<int>(packed >> 32), static_cast<int>(packed & 0xffffffffU)};
}

}  // namespace

LivePicture::LivePicture(QWidget& widget, std::function<void()> wake)
    : widget_(&widget),
      wake_(std::move(wake)),
      courier_("Tessary monitor", 2, [this](Platform::PixelBuffer::Ref& frame) { handle(frame); }) {}

void LivePicture::send(const StreamBase::VideoFrame& frame) {
  // Given as an lvalue, the reference is copied into the courier's slot only when there is
  // one: a refused frame costs nothing to let go of here.
  (void)courier_.send(frame.pixels);
}

void LivePicture::setSize(QSize devicePixels, double ratio) {
  ratio_.store(ratio);
  size_.store(devicePixels.isEmpty() ? 0 : pack(devicePixels));
}

void LivePicture::forgetWidget() {
  widgetGone_.store(true);
  const std::lock_guard guard(widgetLock_);
  widget_.clear();
}

const QImage& LivePicture::take() {
  if ((ready_.load(std::memory_order_acquire) & fresh) != 0) {
    shown_ = ready_.exchange(shown_, std::memory_order_acq_rel) & ~fresh;
    taken_.fetch_add(1);
  }
  return images_[static_cast<std::size_t>(shown_)];
}

void LivePicture::handle(Platform::PixelBuffer::Ref& frame) {
  // Only the newest frame is worth a conversion: an older one waiting is let go.
  const bool newer = courier_.waiting() > 0;
  const bool wanted = !newer && frame && !widgetGone_.load() && size_.load() != 0;
  const bool made = wanted && convert(*frame);
  frame.reset();
  if (made) {
    written_ = ready_.exchange(written_ | fresh, std::memory_order_acq_rel) & ~fresh;
    converted_.fetch_add(1);
    if (!wakePosted_.exchange(true)) wakeWidget();
  }
  received_.fetch_add(1);
}

bool LivePicture::convert(const Platform::PixelBuffer& frame) {
  const QSize size = unpack(size_.load());
  const double ratio = ratio_.load();
  QImage& into = images_[static_cast<std::size_t>(written_)];
  if (into.size() != size) into = QImage(size, QImage::Format_ARGB32_Premultiplied);
  if (into.devicePixelRatio() != ratio) into.setDevicePixelRatio(ratio);
  return PictureImage::convert(frame, into);
}

void LivePicture::wakeWidget() {
  const std::lock_guard guard(widgetLock_);
  if (widget_.isNull()) return;
  // Queued in the widget's context: Qt drops it when the widget goes before it runs.
  QMetaObject::invokeMethod(widget_.data(), wake_, Qt::QueuedConnection);
}

}  // namespace QovVovividir
