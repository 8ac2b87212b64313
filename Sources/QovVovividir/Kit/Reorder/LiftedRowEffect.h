#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QSizeF>

namespace QovVovividir {

// The look of a row while it is dragged, drawn over the row's own widget so that the widget
// keeps the pointer: shrunk about its centre and, while lifted, raised on a rounded panel with a
// soft shadow below it and a faint selection border. A row springing back after a drop is only
// scaled, back to its full size.
class LiftedRowEffect final : public QGraphicsEffect {
 public:
  explicit LiftedRowEffect(QObject* parent = nullptr);

  void setLook(bool lifted, double scale);
  bool lifted() const { return lifted_; }
  double scale() const { return scale_; }

 protected:
  QRectF boundingRectFor(const QRectF& rect) const override;
  void draw(QPainter* painter) override;

 private:
  const QImage& shadowFor(QSizeF size);

  bool lifted_ = false;
  double scale_ = 1;
  QImage shadow_;
  QSizeF shadowSize_;
};

}  // namespace QovVovividir
