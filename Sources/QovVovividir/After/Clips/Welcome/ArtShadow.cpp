/*
 * Hangs a drop shadow on a widget, which takes ownership of the effect and drops any it had
 * before.
 */
#include "QovVovividir/After/Clips/Welcome/ArtShadow.h"

#include <QGraphicsDropShadowEffect>
#include <QWidget>

namespace QovVovividir {

void castArtShadow(QWidget& picture) {
  auto* shadow = new QGraphicsDropShadowEffect(&picture);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 8);
  shadow->setColor(QColor(0, 0, 0, 115));
  picture.setGraphicsEffect(shadow);
}

}  // namespace QovVovividir
