/*
 * Shows the glance page in a widget fixed to the size of its paper, drawing it afresh from the
 * stored copy at each paint event.
 */
#include "QovVovividir/ThisSunday/Ready/GlancePreview.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace QovVovividir {

GlancePreview::GlancePreview(GlancePage page, QSizeF paper, QWidget* parent)
    : QWidget(parent), page_(std::move(page)), paper_(paper) {
  // Rounded up, so a fractional size keeps its last partial pixel: a width of 594.2 gives 595.
  setFixedSize(static_cast<int>(std::ceil(paper.width())),
               static_cast<int>(std::ceil(paper.height())));
}

void GlancePreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  page_.paint(painter, paper_);
}

}  // namespace QovVovividir
