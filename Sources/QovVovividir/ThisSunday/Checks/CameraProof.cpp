/*
 * Visibility drives the cycle here: showEvent picks a layer, asks for its picture and starts the
 * timer that asks again, and hideEvent stops that timer. Each answer goes through receive, which
 * stores the image and requests a repaint, and paintEvent draws whatever is stored. awaiting_
 * links the two halves: ask raises it and receive lowers it.
 */
#include "QovVovividir/ThisSunday/Checks/CameraProof.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/PictureImage.h"
#include "SceneCore/Program/CoreState.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr double radius = 4;

}  // namespace

CameraProof::CameraProof(Studio::Rig& rig, StreamBase::SourceID camera, QWidget* parent)
    : QWidget(parent), rig_(rig), camera_(std::move(camera)) {
  setFixedSize(width, height);
  setObjectName(QString::fromStdString(camera_.rawValue));
}

void CameraProof::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  choose();
  // With no subject there is nothing to ask for, so no timer starts; the next show chooses again.
  if (!subject_) return;
  ask();
  timer_ = rig_.main().repeating(interval, [this] { ask(); });
}

void CameraProof::hideEvent(QHideEvent* event) {
  timer_.cancel();
  QWidget::hideEvent(event);
}

void CameraProof::choose() {
  subject_.reset();
  for (const SceneCore::Scene& part : rig_.runner().controller().state().scenes.setup.scenes) {
    for (const SceneCore::Layer& layer : part.layers) {
      const auto* picture = layer.content.as<SceneCore::LayerContent::PictureCase>();
      if (picture != nullptr && picture->source == camera_) {
        subject_ = Subject{layer.id, part.id};
        return;
      }
    }
  }
}

void CameraProof::ask() {
  // A slow answer makes ticks pass unused instead of queueing requests: if one takes 2.5 seconds,
  // the ticks at 1 and 2 seconds return here.
  if (awaiting_ || !subject_) return;
  awaiting_ = true;
  rig_.monitors().thumbnail(subject_->layer, subject_->scene, pixelWidth, pixelHeight,
                            [shown = QPointer<CameraProof>(this),
                             &main = rig_.main()](Platform::PixelBuffer::Ref answer) {
                              QImage picture = PictureImage::image(answer);
                              answer.reset();
                              // The weak pointer is tested inside the main queue's block, because
                              // the box may be destroyed while the block waits its turn.
                              main.async([shown, picture = std::move(picture)]() mutable {
                                if (shown) shown->receive(std::move(picture));
                              });
                            });
}

void CameraProof::receive(QImage picture) {
  // Lowered before the null test, since an empty answer would otherwise block every later request.
  awaiting_ = false;
  if (picture.isNull()) return;
  image_ = std::move(picture);
  update();
}

void CameraProof::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), radius, radius);
  painter.fillPath(shape, Theme::control());
  if (image_.isNull()) return;
  painter.setClipPath(shape);
  // Scaled to fill: the picture covers the box, its overflow cut evenly on both sides.
  const QSizeF filled =
      QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
  QRectF target(QPointF(), filled);
  // Centring shares the overflow: a 128 × 96 image scales to 64 × 48, so its top lands at -6 and 6
  // units are clipped above and below.
  target.moveCenter(QRectF(rect()).center());
  painter.drawImage(target, image_);
}

}  // namespace QovVovividir
