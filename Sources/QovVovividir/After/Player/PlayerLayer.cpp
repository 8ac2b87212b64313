#include "QovVovividir/After/Player/PlayerLayer.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/Kit/Pictures/PictureFit.h"
#include "QovVovividir/Kit/Pictures/PictureImage.h"

namespace QovVovividir {

PlayerLayer::PlayerLayer(Platform::MediaPlayer& player, double radius, QWidget* parent)
    : QWidget(parent), player_(player), radius_(std::max(0.0, radius)) {
  setAttribute(Qt::WA_TranslucentBackground);
  // The player tells of a new picture on its own thread; the view is drawn again on the main
  // queue, where an update posted to a view that has gone is dropped.
  player_.onPicture([this] {
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::QueuedConnection);
  });
}

PlayerLayer::~PlayerLayer() { player_.onPicture({}); }

void PlayerLayer::paintEvent(QPaintEvent*) {
  const QImage picture = PictureImage::image(player_.picture());
  if (picture.isNull() || picture.height() == 0) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath corners;
  corners.addRoundedRect(QRectF(rect()), radius_, radius_);
  painter.setClipPath(corners);
  const double aspect = static_cast<double>(picture.width()) / picture.height();
  painter.drawImage(fitPicture(QRectF(rect()), aspect), picture);
}

}  // namespace QovVovividir
