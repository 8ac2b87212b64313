/*
 * Loads a picture on worker queues and paints it cropped to fill the view, or a symbol while there
 * is none. Loading starts only for a visible view, from `setPicture` or `showEvent`, and hiding
 * gives it up. `load` picks the route, and each route ends in `loaded` back on the main queue.
 * `generation_` ties an answer to its request: an answer bearing an older number is dropped, so a
 * late one can't replace a newer picture.
 */
#include "QovVovividir/Library/Previews/PreviewImage.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Previews/PreviewDecode.h"
#include "QovVovividir/Library/Previews/PreviewFile.h"

namespace QovVovividir {

namespace {

constexpr double placeholderSide = 24;

// The rectangle of the picture's proportions that covers the box, centred on it.
QRectF covering(const QRectF& box, const QSizeF& picture) {
  // The larger scale wins, so the box is filled and the rest spills over: a 400 x 300 picture in a
  // 160 x 90 box is scaled by 0.4 to 160 x 120, with 15 cut off above and below. The picture must
  // not be empty, since its sides are divisors.
  const double scale = std::max(box.width() / picture.width(), box.height() / picture.height());
  const QSizeF size = picture * scale;
  return {box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(),
          size.height()};
}

}  // namespace

PreviewImage::PreviewImage(PreviewSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {}

PreviewImage::~PreviewImage() = default;

void PreviewImage::setPicture(std::optional<std::string> address, std::string version,
                              std::optional<std::filesystem::path> file) {
  version_ = std::move(version);
  // A new version alone starts no load; it is kept for the next ask to the store.
  if (address == address_ && file == file_) return;
  address_ = std::move(address);
  file_ = std::move(file);
  current_ = false;
  // `image_` is left alone, so the earlier picture stays painted until an answer replaces it.
  giveUp();
  if (isVisible()) load();
}

void PreviewImage::setAspect(double widthOverHeight) {
  // Written as a negation so that NaN is refused too; a refused value leaves the earlier aspect in
  // place.
  if (!(widthOverHeight > 0) || !std::isfinite(widthOverHeight)) return;
  aspect_ = widthOverHeight;
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  updateGeometry();
}

void PreviewImage::setCornerRadius(double radius) {
  radius_ = std::max(0.0, radius);
  update();
}

void PreviewImage::setSeeThrough(bool seeThrough) {
  seeThrough_ = seeThrough;
  update();
}

std::string PreviewImage::key() const {
  return address_.value_or("") + "|" + (file_ ? file_->string() : std::string());
}

bool PreviewImage::hasHeightForWidth() const { return aspect_ > 0; }

int PreviewImage::heightForWidth(int width) const {
  if (aspect_ <= 0) return QWidget::heightForWidth(width);
  return static_cast<int>(std::lround(width / aspect_));
}

QSize PreviewImage::sizeHint() const {
  constexpr int width = 160;
  return {width, aspect_ > 0 ? heightForWidth(width) : 90};
}

void PreviewImage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Tries again on each showing until a picture has been decoded, unless a load is already under
  // way.
  if (!loading_ && !current_) load();
}

void PreviewImage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  giveUp();
}

void PreviewImage::giveUp() {
  // Moving the number on disowns the answer still to come; the work itself is not stopped.
  if (loading_) ++generation_;
  loading_ = false;
}

void PreviewImage::load() {
  if (!file_ && !address_) return;
  const std::uint64_t generation = ++generation_;
  loading_ = true;
  // Runs on a worker: the view may be gone by the time the main queue runs the answer.
  auto answer = [main = source_.main, view = QPointer<PreviewImage>(this),
                 generation](std::optional<QImage> picture) {
    main->async([view, generation, picture = std::move(picture)]() mutable {
      if (view) view->loaded(generation, std::move(picture));
    });
  };
  // A given file takes precedence over the address. The jobs capture copies of what they need, so
  // they never read the view's fields off the main queue.
  if (file_) {
    source_.decoding->async([file = *file_, answer] { answer(decodePreview(file)); });
  } else if (isFileAddress(*address_)) {
    source_.decoding->async([address = *address_, folder = source_.libraryFolder, answer] {
      const std::optional<std::filesystem::path> file = fileOfAddress(address, folder);
      // A file that is refused answers with a null image, not with none: `loaded` then clears the
      // old picture.
      answer(file ? decodePreview(*file) : QImage());
    });
  } else {
    // The worker only hands the ask to the store, which answers once its fetch ends: the load
    // waits there, bounded by the store, without holding up the loads asked after it.
    source_.fetching->async([store = source_.store, decoding = source_.decoding,
                             address = *address_, version = version_, answer] {
      if (!store) {
        answer(std::nullopt);
        return;
      }
      store->picture(address, version,
                     [decoding, answer](std::optional<std::filesystem::path> file) {
                       if (!file) {
                         answer(std::nullopt);
                         return;
                       }
                       // Decoding is sent to its own queue, so it doesn't run wherever the store
                       // happens to call back.
                       decoding->async([file = *file, answer] { answer(decodePreview(file)); });
                     });
    });
  }
}

void PreviewImage::loaded(std::uint64_t generation, std::optional<QImage> picture) {
  if (generation != generation_) return;
  loading_ = false;
  // None means the store gave no file: the old picture stays, and `current_` stays false so that
  // the next showing asks again.
  if (!picture) return;
  image_ = std::move(*picture);
  // A null image brings the symbol back and also leaves the load to be retried.
  current_ = !image_.isNull();
  update();
}

void PreviewImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QRectF box = rect();
  if (radius_ > 0) {
    QPainterPath shape;
    shape.addRoundedRect(box, radius_, radius_);
    painter.setClipPath(shape);
  }
  // Black lies behind the symbol and shows through a picture's transparent parts, unless the view
  // is see-through.
  if (!seeThrough_) painter.fillRect(box, Qt::black);
  if (!image_.isNull()) {
    painter.drawImage(covering(box, image_.size()), image_);
    return;
  }
  const QRectF symbol(box.center().x() - placeholderSide / 2,
                      box.center().y() - placeholderSide / 2, placeholderSide, placeholderSide);
  Symbols::paint(painter, symbol, "photo", Theme::tertiaryText());
}

}  // namespace QovVovividir
