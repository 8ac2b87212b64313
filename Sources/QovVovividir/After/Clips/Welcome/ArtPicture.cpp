/*
 * Draws a fixed-size tile by handing its whole rectangle to AfterArt::paint() at each paint event,
 * keeping the name and radius but no image.
 */
#include "QovVovividir/After/Clips/Welcome/ArtPicture.h"

#include <QPainter>

#include <utility>

#include "QovVovividir/After/Clips/Welcome/AfterArt.h"

namespace QovVovividir {

ArtPicture::ArtPicture(QString name, int width, int height, double radius, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), radius_(radius) {
  setFixedSize(width, height);
}

void ArtPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  AfterArt::paint(painter, QRectF(rect()), radius_, name_);
}

}  // namespace QovVovividir
