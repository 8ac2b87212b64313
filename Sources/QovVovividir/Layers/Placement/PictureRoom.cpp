/*
 * Fits the picture into the room again on each resize, while a change of the wanted height only
 * tells the layout to ask anew.
 */
#include "QovVovividir/Layers/Placement/PictureRoom.h"

#include "QovVovividir/Kit/Pictures/AspectRoom.h"

namespace QovVovividir {

PictureRoom::PictureRoom(QWidget* picture, double aspect, QWidget* parent)
    : QWidget(parent), picture_(picture), aspect_(aspect) {
  // Ignored across: the hint's width of 0 does not count, and the room takes what the layout
  // gives.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  picture_->setParent(this);
}

void PictureRoom::setWantedHeight(int height) {
  if (height == wanted_) return;
  wanted_ = height;
  updateGeometry();
}

void PictureRoom::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  picture_->setGeometry(AspectRoom::fitted(size(), aspect_));
}

}  // namespace QovVovividir
