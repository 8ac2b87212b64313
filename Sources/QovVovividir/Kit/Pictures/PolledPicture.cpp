/*
 * Keeps a thumbnail fresh by asking a callback for pictures on a timer that runs while the widget
 * is visible. `poll` sends a request, the answer is turned into an image on whichever thread
 * brings it, and a queued call carries it to `receive` on the main thread, which stores it and
 * repaints. `awaiting_` limits requests to one per key, and `generation_` ties each answer to the
 * key it was asked for.
 */
#include "QovVovividir/Kit/Pictures/PolledPicture.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

#include <cmath>
#include <utility>

#include "Platform/Base/Precondition.h"
#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/Checkerboard.h"
#include "QovVovividir/Kit/Pictures/PictureImage.h"

namespace QovVovividir {

// What assistive technology sees of a polled picture: a graphic whose value says whether a
// picture has come, or nothing for one its owner speaks for.
class PolledPictureAccessible final : public QAccessibleWidget {
 public:
  explicit PolledPictureAccessible(PolledPicture* picture)
      : QAccessibleWidget(picture, QAccessible::Graphic) {}

  static QAccessibleInterface* make(PolledPicture& picture) {
    return new PolledPictureAccessible(&picture);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Read at each query, so `hideFromAccessibility` takes effect even after this interface was
    // made.
    state.invisible = state.invisible || shown().spokenFor_;
    return state;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) {
      return shown().image_.isNull() ? QStringLiteral("No picture") : QStringLiteral("Picture");
    }
    return QAccessibleWidget::text(kind);
  }

 private:
  const PolledPicture& shown() const { return *static_cast<const PolledPicture*>(widget()); }
};

PolledPicture::PolledPicture(QSizeF size, std::string key, Fetch fetch, bool checkerboard,
                             Empty empty, QWidget* parent)
    : QWidget(parent),
      size_(size),
      key_(std::move(key)),
      fetch_(std::move(fetch)),
      checkerboard_(checkerboard),
      empty_(std::move(empty)) {
  TESSARY_PRECONDITION(std::isfinite(size.width()) && std::isfinite(size.height()) &&
                           size.width() >= 0 && size.height() >= 0,
                       "a polled picture's size must be finite and not negative");
  // Widgets have whole-number sizes, so a side of 35.5 becomes 36 and `frame` centres the exact
  // size in it, 0.25 from each edge.
  setFixedSize(static_cast<int>(std::ceil(size.width())),
               static_cast<int>(std::ceil(size.height())));
  timer_.setInterval(pollMilliseconds);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
  provideAccessible<PolledPicture, &PolledPictureAccessible::make>();
}

// Truncated before doubling: a side of 35.5 asks for 70 pixels, not 71.
QSize PolledPicture::requestSize(QSizeF size) {
  return {static_cast<int>(std::trunc(size.width())) * 2,
          static_cast<int>(std::trunc(size.height())) * 2};
}

void PolledPicture::setKey(std::string key) {
  if (key == key_) return;
  key_ = std::move(key);
  ++generation_;
  // The request for the old key may still be out; unless this is cleared, the poll below would be
  // skipped. A hidden widget waits for `showEvent` to ask.
  awaiting_ = false;
  if (isVisible()) {
    timer_.start();
    poll();
  }
}

void PolledPicture::poll() {
  if (awaiting_ || !fetch_) return;
  // Set before the call, and cleared only by `receive` or a new key, so a fetch that never answers
  // holds back further polls for this key.
  awaiting_ = true;
  const QSize pixels = requestSize(size_);
  fetch_(pixels.width(), pixels.height(),
         [shown = QPointer<PolledPicture>(this),
          generation = generation_](Platform::PixelBuffer::Ref answer) {
           QImage picture = PictureImage::image(answer);
           answer.reset();
           QCoreApplication* application = QCoreApplication::instance();
           if (application == nullptr) return;  // an answer after the application ended
           // Posted to the application rather than the widget, which may be gone by now; the
           // guarded pointer is tested only on the main thread, where widgets are destroyed. Being
           // queued, even an answer given inside `fetch_` arrives after `poll` has returned.
           QMetaObject::invokeMethod(
               application,
               [shown, generation, picture = std::move(picture)]() mutable {
                 if (shown) shown->receive(generation, std::move(picture));
               },
               Qt::QueuedConnection);
         });
}

void PolledPicture::receive(std::uint64_t generation, QImage image) {
  // An outdated answer leaves `awaiting_` alone, since the flag now belongs to the newer key's
  // request.
  if (generation != generation_) return;
  awaiting_ = false;
  // Nothing changes on screen when there was no picture before either; an empty answer after a
  // picture does clear it and brings back the empty look.
  if (image.isNull() && image_.isNull()) return;
  image_ = std::move(image);
  update();
}

void PolledPicture::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  timer_.start();
  poll();
}

void PolledPicture::hideEvent(QHideEvent* event) {
  // Only the timer stops: a request already sent is still received while hidden, and the next
  // showing finds its picture.
  timer_.stop();
  QWidget::hideEvent(event);
}

QRectF PolledPicture::frame() const {
  QRectF frame(QPointF(), size_);
  frame.moveCenter(QRectF(rect()).center());
  return frame;
}

void PolledPicture::paintPicture(QPainter& painter) const {
  const QRectF box = frame();
  if (checkerboard_) paintCheckerboard(painter, box, 6);
  if (image_.isNull()) {
    if (empty_) empty_(painter, box);
    return;
  }
  // The image is twice the frame's size when the request was met exactly, so this usually scales
  // it down; other proportions leave bars where the checkerboard or background shows.
  QRectF fitted(QPointF(), QSizeF(image_.size()).scaled(box.size(), Qt::KeepAspectRatio));
  fitted.moveCenter(box.center());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(fitted, image_);
  painter.restore();
}

void PolledPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintPicture(painter);
}

}  // namespace QovVovividir
