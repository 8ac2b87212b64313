/*
 * Makes a plain widget one unit thick and colours it through its palette.
 */
#include "QovVovividir/Kit/Look/Hairline.h"

#include <QPalette>
#include <QWidget>

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

QWidget* hairline(Qt::Orientation orientation, QWidget* parent) {
  auto* line = new QWidget(parent);
  if (orientation == Qt::Horizontal) {
    line->setFixedHeight(1);
  } else {
    line->setFixedWidth(1);
  }
  // A plain child QWidget paints no background by itself; with this set it fills itself with the
  // Window colour chosen below.
  line->setAutoFillBackground(true);
  QPalette colours = line->palette();
  colours.setColor(QPalette::Window, Theme::hairline());
  line->setPalette(colours);
  return line;
}

}  // namespace QovVovividir
