/*
 * Paints a square tile with the picture its name selects; size and shadow are set once, in the
 * constructor, and each paint covers the whole square.
 */
#include "QovVovividir/After/Clips/Welcome/PostArt.h"

#include <QPainter>

#include <utility>

#include "QovVovividir/After/Clips/Welcome/AfterArt.h"
#include "QovVovividir/After/Clips/Welcome/ArtShadow.h"

namespace QovVovividir {

PostArt::PostArt(QString name, int width, QWidget* parent)
    : QWidget(parent), name_(std::move(name)) {
  setFixedSize(width, width);
  castArtShadow(*this);
}

void PostArt::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  AfterArt::paint(painter, QRectF(rect()), 8, name_);
}

}  // namespace QovVovividir
