#include "QovVovividir/Prepare/AddSource/Choose/FileThumbnail.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/SharedImage.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Thumbnail/FileThumbnail.h"

namespace QovVovividir {

namespace {

constexpr double corner = 6;
constexpr double symbolShare = 0.3;

// One queue for every thumbnail, so files are read one at a time however many rows ask. Never
// ended: the app's end must not wait for a slow file.
Platform::SerialQueue& thumbnails() {
  static Platform::SerialQueue* const queue =
      new Platform::SerialQueue("Tessary thumbnails", Platform::QualityOfService::userInitiated);
  return *queue;
}

}  // namespace

FileThumbnail::FileThumbnail(std::filesystem::path file, QString symbol, double width,
                             QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)) {
  setObjectName(QStringLiteral("addsource.thumbnail"));
  setFixedSize(qRound(width), qRound(width * 9 / 16));
  const double scale = devicePixelRatioF();
  const int pixelsWide = qRound(width * scale);
  const int pixelsHigh = qRound(width * 9 / 16 * scale);
  thumbnails().async([file = std::move(file), pixelsWide, pixelsHigh, scale,
                      shown = QPointer<FileThumbnail>(this)] {
    // A list made again (an entry removed from a thousand) leaves its old requests queued:
    // those of views already gone are passed over unread. The pointer's count is atomic, so
    // it may be asked here; the view itself is touched only on the main queue.
    if (shown.isNull()) return;
    QImage picture = sharedImage(Platform::fileThumbnail(file, pixelsWide, pixelsHigh));
    picture.setDevicePixelRatio(scale);
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) return;
    QMetaObject::invokeMethod(
        application,
        [shown, picture = std::move(picture)]() mutable {
          if (shown) shown->receive(std::move(picture));
        },
        Qt::QueuedConnection);
  });
}

void FileThumbnail::receive(QImage picture) {
  if (picture.isNull()) return;
  picture_ = std::move(picture);
  update();
}

void FileThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF card(rect());
  QPainterPath clip;
  clip.addRoundedRect(card, corner, corner);
  painter.setClipPath(clip);
  painter.fillPath(clip, QColor::fromRgbF(0, 0, 0, 0.35F));
  if (picture_.isNull()) {
    const double side = card.height() * symbolShare;
    const QRectF box(card.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    Symbols::paint(painter, box, symbol_.toStdString(), Theme::secondaryText());
    return;
  }
  QSizeF fitted = QSizeF(picture_.size()) / picture_.devicePixelRatio();
  fitted.scale(card.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRectF(card.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted),
                    picture_);
}

}  // namespace QovVovividir
