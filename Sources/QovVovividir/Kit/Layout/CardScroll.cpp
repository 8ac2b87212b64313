/*
 * Wraps a widget in a vertical scroll area that takes ownership of it.
 */
#include "QovVovividir/Kit/Layout/CardScroll.h"

#include <QScrollArea>

namespace QovVovividir {

QScrollArea* cardScroll(QWidget* content, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setWidget(content);
  area->viewport()->setAutoFillBackground(false);
  // Must come after setWidget, which turns the content's background filling on.
  content->setAutoFillBackground(false);
  return area;
}

}  // namespace QovVovividir
