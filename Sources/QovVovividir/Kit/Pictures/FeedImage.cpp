/*
 * Runs a widget that shows frames delivered on other threads but redraws at its own pace. Showing
 * it calls `start`, which makes a mailbox, attaches a sink that fills it and sets a repeating
 * timer; each tick runs `pass`, which converts the newest frame into `image_` for `paintEvent` to
 * draw. Hiding or destroying it calls `stop`. The mailbox is the state shared between threads.
 */
#include "QovVovividir/Kit/Pictures/FeedImage.h"

#include <cmath>
#include <mutex>
#include <utility>

#include <QPainter>

#include "Platform/Base/Precondition.h"
#include "Platform/RealTime/RealTimeCourier.h"
#include "QovVovividir/Kit/Pictures/PictureFit.h"
#include "QovVovividir/Kit/Pictures/PictureImage.h"

namespace QovVovividir {

// The newest frame delivered, with how many came: the sink on the drawing thread only hands
// the buffer to the courier, whose thread swaps it into the slot; the lock is held for the swap
// or the read alone.
class FeedImage::Mailbox {
 public:
  Mailbox()
      : courier_("Tessary monitor", 2, [this](Platform::PixelBuffer::Ref& frame) { put(frame); }) {}

  void send(const StreamBase::VideoFrame& frame) { (void)courier_.send(frame.pixels); }

  struct Newest {
    Platform::PixelBuffer::Ref frame;
    std::int64_t count = 0;
  };
  Newest newest() const {
    const std::lock_guard guard(lock_);
    return {frame_, count_};
  }
  std::int64_t count() const {
    const std::lock_guard guard(lock_);
    return count_;
  }

 private:
  void put(Platform::PixelBuffer::Ref& frame) {
    // Declared outside the locked block, so the replaced frame's reference is let go after the
    // lock is released and a reader never waits for that.
    Platform::PixelBuffer::Ref older;
    {
      const std::lock_guard guard(lock_);
      older = std::exchange(frame_, std::move(frame));
      ++count_;
    }
  }

  mutable std::mutex lock_;
  Platform::PixelBuffer::Ref frame_;
  std::int64_t count_ = 0;
  Platform::RealTimeCourier<Platform::PixelBuffer::Ref> courier_;  // last: it starts a thread
};

FeedImage::FeedImage(Platform::MainQueue& main, Attach attach, Detach detach, double every,
                     QWidget* parent)
    : QWidget(parent),
      main_(main),
      attach_(std::move(attach)),
      detach_(std::move(detach)),
      every_(every) {
  TESSARY_PRECONDITION(std::isfinite(every) && every > 0, "a polled picture's interval is above 0");
  // Qt does not clear the background under this attribute, so `paintEvent` has to fill the whole
  // widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

FeedImage::~FeedImage() { stop(); }

std::int64_t FeedImage::framesReceived() const { return mailbox_ ? mailbox_->count() : 0; }

void FeedImage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  start();
}

void FeedImage::hideEvent(QHideEvent* event) {
  stop();
  QWidget::hideEvent(event);
}

// The sink shares ownership of the mailbox, so a frame still on its way after `stop` lands in a
// live object that the widget no longer reads. A second call while attached does nothing.
void FeedImage::start() {
  if (mailbox_) return;
  mailbox_ = std::make_shared<Mailbox>();
  // The new mailbox counts from 0. With 7 left from an earlier showing, its seventh frame at the
  // same size would pass for one already drawn.
  drawnFrame_ = 0;
  token_ = attach_([mailbox = mailbox_](const StreamBase::VideoFrame& frame) {
    mailbox->send(frame);
  });
  pass();
  ticks_ = main_.repeating(every_, [this] { pass(); });
}

void FeedImage::stop() {
  ticks_.cancel();
  // The token is emptied before the call, so the destructor running after a hide does not detach
  // twice.
  if (token_) detach_(*std::exchange(token_, std::nullopt));
  mailbox_.reset();
}

void FeedImage::pass() {
  if (!mailbox_) return;
  const Mailbox::Newest newest = mailbox_->newest();
  if (!newest.frame) return;
  const double ratio = devicePixelRatioF();
  // Worked out in device pixels: a 400 × 300 widget at ratio 2 gives an 800 × 600 box, in which a
  // 1920 × 1080 frame becomes 800 × 450.
  const QSize into =
      fitPicture(QRectF(QPointF(0, 0), QSizeF(size()) * ratio),
                 static_cast<double>(newest.frame->width()) /
                     static_cast<double>(newest.frame->height()))
          .toRect()
          .size();
  if (into.isEmpty()) return;
  if (newest.count == drawnFrame_ && into == drawnSize_) return;
  // Noted before converting, so a frame that fails is not tried again at this size; the widget
  // stays black until another frame or size comes.
  drawnFrame_ = newest.count;
  drawnSize_ = into;
  if (image_.size() != into) image_ = QImage(into, QImage::Format_ARGB32_Premultiplied);
  image_.setDevicePixelRatio(ratio);
  if (!PictureImage::convert(*newest.frame, image_)) image_ = QImage();
  update();
}

void FeedImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  if (image_.isNull()) return;
  // In points, not pixels: 800 × 450 at ratio 2 covers 400 × 225, so the pixels are drawn one to
  // one.
  const QSizeF shown = image_.deviceIndependentSize();
  QRectF at(QPointF(0, 0), shown);
  at.moveCenter(QRectF(rect()).center());
  painter.drawImage(at.topLeft(), image_);
}

}  // namespace QovVovividir
