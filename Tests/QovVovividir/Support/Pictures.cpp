#include "QovVovividir/Support/Pictures.h"

#include <QWidget>

namespace ViewTests {

QImage drawnAlone(QWidget& widget) {
  widget.ensurePolished();
  QImage drawn(widget.size(), QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  widget.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
  return drawn;
}

QColor over(const QColor& top, const QColor& under) {
  const float a = top.alphaF();
  return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a),
                          top.greenF() * a + under.greenF() * (1 - a),
                          top.blueF() * a + under.blueF() * (1 - a));
}

}  // namespace ViewTests
